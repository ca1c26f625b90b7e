/*
 * Composes a 5-Tone special call from the dialog's fields and writes it into the 5-Tone editor's
 * working copy. The target is either a decode entry, whose grid row is then redrawn, or the begin
 * or end PTT ID code. The constructor starts on the editor's current row and the separator held in
 * the working copy. Accept checks the input, builds the code by type and target, and hands it to
 * StoreToneCode or StoreEntry.
 */
#include "editors/call_composer.h"

#include "signalling/five_tone_codes.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {
constexpr std::size_t kDataCallHead = 8;  // "E1", five digits, "E"
}  // namespace

SpecialCallForm::SpecialCallForm(FiveToneEditorForm& editor, SpecialCallTarget target, const Language& language)
    : editor_(editor), target_(target), language_(language) {
  const int row = editor.CurrentRow();
  // Rows are one-based; a row of 0 or below selects entry 0.
  entry = row < 1 ? 0 : row - 1;
  separator = SeparatorOfWorkingCopy();
}

ComboList SpecialCallForm::Types(const Language& language) {
  return {language.Option(OptionKey::DataCall), "ANI", "PTTID"};
}

ComboList SpecialCallForm::Separators(const Language& language) {
  return {language.Option(OptionKey::SeparatorNone), "A", "B", "C", "D", "E", "F"};
}

int SpecialCallForm::SeparatorOfWorkingCopy() const {
  const int s = editor_.Working().FiveTone.Separator;
  // Stored separators 10..15 map to list positions 1..6, so 12 gives 3, the "C"; anything else
  // reads as none.
  return s >= 10 && s <= 15 ? s - 9 : 0;
}

void SpecialCallForm::ChooseType(int position) {
  type = position;
  separator = SeparatorOfWorkingCopy();
}

std::size_t SpecialCallForm::MessageCapacity() const {
  const int digits = target_ == SpecialCallTarget::DecodeEntry ? kFiveToneEntryCapacity : kFiveTonePttIdCapacity;
  // Each message character takes two hex digits after the eight-digit head, so a 24-digit slot
  // leaves (24 − 8) / 2 = 8 characters.
  return (static_cast<std::size_t>(digits) - kDataCallHead) / 2;
}

bool SpecialCallForm::Accept(Prompt& prompt) {
  FiveToneSettings& working = editor_.Working().FiveTone;
  // The separator reaches the working copy before any check, so it is kept even when Accept
  // returns false.
  working.Separator = static_cast<std::int16_t>(separator < 1 ? 0 : separator + 9);
  const std::string sep = separator < 1 ? "" : std::string(1, HexDigitChar(static_cast<unsigned>(separator + 9)));
  const std::string ownId = editor_.Fields().ownId;
  const int row = entry + 1;

  std::string code;
  std::string messageHex;
  std::string codeText;  // what the row's code cell shows
  switch (type) {
    case DataCall: {
      if (!CalledCodeComplete(dataCalledCode)) {
        prompt.Tell(language_.Msg(MsgKey::CodesNeedFiveDigits));
        return false;
      }
      if (message.size() > MessageCapacity()) {
        prompt.Tell(language_.Msg(MsgKey::MessageTooLong));
        return false;
      }
      for (char c : message) messageHex += ByteToHex2(static_cast<std::uint8_t>(c));
      code = "E1" + dataCalledCode + "E";
      if (target_ == SpecialCallTarget::DecodeEntry) {
        // In a decode entry the grid shows the called code and the message as typed; the message's
        // hex goes to StoreEntry, not into the code.
        codeText = dataCalledCode + " " + language_.Option(OptionKey::MessageMark) + message;
      } else {
        code += messageHex;
      }
      break;
    }
    case Ani:
      if (!CalledCodeComplete(aniCalledCode)) {
        prompt.Tell(language_.Msg(MsgKey::CodesNeedFiveDigits));
        return false;
      }
      if (target_ == SpecialCallTarget::DecodeEntry) {
        code = aniCalledCode + sep + std::string(kSelfIdPlaceholder);
        codeText = aniCalledCode + sep;
      } else {
        code = aniCalledCode + sep + ownId;
      }
      break;
    default:
      if (target_ == SpecialCallTarget::DecodeEntry) {
        code = "E6" + std::string(kSelfIdPlaceholder);
      } else {
        code = "E6" + ownId;
      }
      break;
  }

  if (target_ != SpecialCallTarget::DecodeEntry) {
    // A begin code goes to PTT frame 0 and an end code to frame 1.
    const std::size_t frame = target_ == SpecialCallTarget::BeginCode ? 0 : 1;
    editor_.Fields().ptt[frame].code = StoreToneCode(code, ownId);
    return true;
  }
  StoreEntry(code, messageHex);
  editor_.ShowComposedCall(row, codeText);
  return true;
}

void SpecialCallForm::StoreEntry(const std::string& code, const std::string& messageHex) {
  ToneCodeEntry& e = editor_.Working().FiveTone.Entry[static_cast<std::size_t>(entry)];
  std::string stored = StoreToneCode(code, editor_.Fields().ownId);
  // For a data call, RepeatCode is applied to the code, then again with the message hex appended;
  // the result replaces the StoreToneCode text.
  if (type == DataCall) stored = RepeatCode(RepeatCode(code) + messageHex);
  e.Code = FixedText<kFiveToneCodeWidth>::WithNul(stored);
  // Len counts the stored digits; Free false marks the entry as taken.
  e.Len = static_cast<std::uint8_t>(stored.size());
  e.Free = false;
}

}  // namespace tolvaro
