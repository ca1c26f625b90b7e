#pragma once
// The DTMF editor's logic: the settings lists, the own identity, the PTT ID
// begin and end codes, the kill and stun codes and the sixteen dial memories
// over the live DTMF record; and the DTMF special call that composes a code
// from a called code, the separator and the own identity.
//
// Code fields show "*" and "#" where the record holds "E" and "F".

#include <array>
#include <string>
#include <string_view>

#include "core/prompt.h"
#include "core/text_helpers.h"
#include "text/language.h"
#include "signalling/dtmf.h"

namespace tolvaro {

// Code fields by index: 0..15 the memories M1..M16, then begin, end, kill, stun.
inline constexpr int kDtmfCodeFieldCount = 20;
inline constexpr int kDtmfBeginField = 16;
inline constexpr int kDtmfEndField = 17;
inline constexpr int kDtmfKillField = 18;
inline constexpr int kDtmfStunField = 19;

// Characters a code field holds: 24 for memories, begin and end, 14 for kill and stun.
std::size_t DtmfCodeFieldWidth(int field);
// A code field's caption: "M1".."M16", then the begin, end, kill and stun
// codes' captions in the language.
std::string DtmfCodeFieldLabel(int field, const Language& language);

struct DtmfEditorLists {
  ComboList ani, sendTime, pttId, separator, groupCode, decodeResponse;
  ComboList firstDigitDelay, preSendDelay, resetTime, postSendDelay, pauseTime;
};
DtmfEditorLists MakeDtmfEditorLists(const Language& language);

// What the editor shows: list positions, the identity text and the code texts.
struct DtmfEditorFields {
  int ani = 0;
  int sendTime = 0;
  int pttId = 0;
  std::string selfId;
  int separator = 0;        // 0..5: A, B, C, D, *, #
  int groupCode = 0;        // 0 off, 1..6: A .. #
  int decodeResponse = 0;
  int firstDigitDelay = 0;  // 0, 10, ... 2500 ms
  int preSendDelay = 0;     // 10, 20, ... 2500 ms
  int resetTime = 0;        // 0.0 ... 25.0 s
  int postSendDelay = 0;
  int pauseTime = 0;        // 0 off, else 5 + position - 1
  bool sideTone = false;
  std::array<std::string, kDtmfCodeFieldCount> codes;
};

class DtmfEditorForm {
 public:
  // Load: shows the record. Out-of-range values are corrected in the live
  // record itself (they stay corrected even when the user cancels).
  explicit DtmfEditorForm(DtmfSettings& live);

  DtmfEditorFields& Fields() { return fields_; }
  const DtmfEditorFields& Fields() const { return fields_; }

  // The code field that last had the focus (0 at load).
  int CurrentCodeField() const { return current_; }
  void EnterCodeField(int field);

  // The separator's text as the list shows it ("A" .. "#").
  std::string SeparatorText() const;

  // Leaving the identity field: completes it to three digits and moves every
  // special-call code of the memories, begin and end code to the new identity.
  void LeaveSelfId();
  // Choosing a separator: every special-call code carrying the identity takes
  // the new separator.
  void ChooseSeparator(int position);

  // The special call dialog writes only the memories, begin and end code.
  bool SpecialCallAllowed() const { return current_ <= kDtmfEndField; }
  void SetCurrentCode(std::string code);

  // OK: refuses equal non-empty kill and stun codes with TextKey::KillEqualsStun (the
  // caller then focuses the kill code); otherwise writes every field to the
  // live record and returns true.
  bool Accept(Prompt& prompt, const Language& language);

 private:
  void Show();
  void WriteRecord();

  DtmfSettings& live_;
  DtmfEditorFields fields_;
  DtmfEditorFields shown_;  // the fields as the record was shown
  int current_ = 0;
};

// The DTMF special call dialog: "ANI" (called code, separator, identity) or
// "PTTID" (separator, identity).
class DtmfSpecialForm {
 public:
  enum Type { Ani = 0, PttId = 1 };
  static ComboList Types() { return {"ANI", "PTTID"}; }

  int type = Ani;
  std::string calledCode = "000";

  // Leaving the called code completes it to three digits.
  void LeaveCalledCode() { calledCode = PadTo3(calledCode); }
  // The code OK writes into the editor's current field.
  std::string Compose(std::string_view separatorText, std::string_view selfId) const;

 private:
  static std::string PadTo3(std::string text);
};

}  // namespace tolvaro
