#pragma once
// The special call editor of the 5-Tone editor: composes a data call, an ANI
// call or a PTT ID announcement and puts it into a decode entry (with its grid
// cells) or into the begin or end code field. It works on what the 5-Tone
// editor holds; nothing reaches the live configuration before that editor's
// OK, which replaces the placeholder "SelfID" by the own identity.

#include <string>

#include "core/prompt.h"
#include "core/text_helpers.h"
#include "editors/five_tone_editor.h"
#include "text/language.h"

namespace tolvaro {

enum class SpecialCallTarget { DecodeEntry = 0, BeginCode = 1, EndCode = 2 };

class SpecialCallForm {
 public:
  enum Type { DataCall = 0, Ani = 1, PttId = 2 };

  SpecialCallForm(FiveToneEditorForm& editor, SpecialCallTarget target, const Language& language);

  static ComboList Types(const Language& language);
  static ComboList Separators(const Language& language);
  SpecialCallTarget Target() const { return target_; }

  int entry = 0;      // decode entry 0..99 (target DecodeEntry)
  int type = DataCall;
  int separator = 0;  // 0 none, 1..6 the digits A..F
  std::string dataCalledCode = "12345";
  std::string message;
  std::string aniCalledCode = "12345";

  // Choosing a type selects the separator of the working copy again.
  void ChooseType(int position);
  // Characters of message the target's code slot has room for: 16 in a decode
  // entry, 8 in the begin or end code (24 digits).
  std::size_t MessageCapacity() const;
  // Whether a called code is complete (5 characters); the dialog shows key
  // MsgKey::CodesNeedFiveDigits when it is not.
  static bool CalledCodeComplete(const std::string& code) { return code.size() >= 5; }

  // OK: stores the separator, then builds the call. False (the dialog stays
  // open) when the called code is short or the message does not fit.
  bool Accept(Prompt& prompt);

 private:
  int SeparatorOfWorkingCopy() const;
  void StoreEntry(const std::string& code, const std::string& messageHex);

  FiveToneEditorForm& editor_;
  SpecialCallTarget target_;
  const Language& language_;
};

}  // namespace tolvaro
