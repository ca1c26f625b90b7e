/*
 * Holds the five-tone editor's logic over a working configuration record built from the live one.
 * This covers the header settings, the two PTT ID frames, the eight info codes shown one at a
 * time, and the grid of tone code entries edited cell by cell. ShowRecord repairs values the lists
 * cannot show and keeps fields_ in shown_; SaveForm, SaveInfoCode and SaveRow write back only what
 * changed or what a special call made. LeaveOwnId moves a changed identity through the codes, and
 * Accept checks the info codes before copying the signalling into the live record.
 */
#include "editors/five_tone_editor.h"

#include <algorithm>
#include <type_traits>

#include "signalling/five_tone_codes.h"
#include "signalling/own_identity.h"
#include "editors/signalling_lists.h"
#include "signalling/signal_references.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

// Maps pause code list positions to stored values. Position 0 (off) stores 0, and positions 1..4,
// shown as B, C, D and F, store those hex digits' values 11, 12, 13 and 15.
constexpr std::array<int, 5> kPauseCodes{0, 11, 12, 13, 15};
// Tone lengths are held in tens of milliseconds, 3..10, and position p is length p + 3.
constexpr int kDefaultToneLengthPosition = 4;  // 70 ms

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

int StandardOfName(std::string_view name) {
  for (std::size_t i = 0; i < kToneStandardCount; ++i)
    if (kToneStandards[i].name == name) return static_cast<int>(i);
  // An unknown name falls back to the first standard.
  return 0;
}

std::string StandardName(int standard) {
  return std::string(kToneStandards[static_cast<std::size_t>(std::clamp(standard, 0, kLastToneStandard))].name);
}

// Example: length 7 (70 ms) is position 4. Lengths 0, 2 or 11 have no position and also show
// position 4.
int ToneLengthPosition(int toneLength) { return toneLength >= 3 && toneLength <= 10 ? toneLength - 3 : kDefaultToneLengthPosition; }

// The text of a key without surrounding blanks and without its last character.
std::string CutLabel(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  // The last character may be a multi-byte UTF-8 sequence: drop it whole.
  if (!text.empty()) {
    // Continuation bytes match 10xxxxxx, so the loop stops on the lead byte of the last character
    // and the cut falls there.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) --cut;
    text.resize(cut);
  }
  return text;
}

template <std::size_t N>
FixedText<N> TextField(std::string_view text) {
  // Text longer than N is cut to N before it becomes a fixed field.
  return FixedText<N>::WithNul(text.substr(0, N));
}

}  // namespace

FiveToneEditorLists MakeFiveToneEditorLists(const Language& language) {
  FiveToneEditorLists l;
  for (const auto& s : kToneStandards) l.standard.emplace_back(s.name);
  l.decodeResponse = {language.Option(OptionKey::ResponseNone), language.Option(OptionKey::ResponseAlert),
                      language.Option(OptionKey::ResponseAlertAndReply)};
  l.toneLength = NumberList(30, 10, 8);
  // The first-digit delay reuses this list, so all three delays store position + 1.
  l.preSendDelay = NumberList(10, 10, 255);
  l.resetTime = TenthsList(0, 251);
  l.postSendDelay = l.preSendDelay;
  l.pauseTime = {language.Text(TextKey::Off)};
  const ComboList pauses = NumberList(5, 1, 71);
  l.pauseTime.insert(l.pauseTime.end(), pauses.begin(), pauses.end());
  l.firstDigitDelay = l.preSendDelay;
  l.pauseLength = NumberList(0, 10, 256);
  // The texts after "off" are the hex digits of kPauseCodes' values, position for position.
  l.pauseCode = {language.Text(TextKey::Off), "B", "C", "D", "F"};
  l.decodeTime = NumberList(0, 10, 201);
  l.infoNumber = NumberList(1, 1, 8);
  // Seven functions at positions 0..6, the range that ChooseInfoFunction clamps to.
  for (const OptionKey key : {OptionKey::FunctionNone, OptionKey::IndividualCall, OptionKey::GroupCall,
                              OptionKey::KillCode, OptionKey::StunCode, OptionKey::WakeUp, OptionKey::Emergency})
    l.infoFunction.push_back(language.Option(key));
  l.infoResponse = l.decodeResponse;
  return l;
}

std::string StandardInfoText(int standard, const Language& language) {
  const ToneStandard& s = kToneStandards[static_cast<std::size_t>(std::clamp(standard, 0, kLastToneStandard))];
  std::string text = std::string(s.name) + "\r\n" + language.Option(OptionKey::ToneFrequencies) + "(Hz)\r\n";
  // One line for each digit 0..F with its frequency text, every line ending in CRLF.
  for (unsigned d = 0; d < 16; ++d) text += std::string(1, HexDigitChar(d)) + " " + std::string(s.tones[d]) + "\r\n";
  text +=
      CutLabel(language.Option(OptionKey::ToneLengthLabel)) + "(ms) " + std::to_string(s.defaultToneLengthMs) + "\r\n";
  text += CutLabel(language.Option(OptionKey::GroupDigit)) + " A\r\n";
  // Only the listed standards get a repeat digit line, matched by exact name.
  for (std::string_view withRepeat : {"ZVEI1", "ZVEI3", "EURO SIGNAL", "NATEL", "MODAT", "CCITT"})
    if (s.name == withRepeat) text += CutLabel(language.Option(OptionKey::RepeatDigit)) + " E\r\n";
  return text;
}

FiveToneEditorForm::FiveToneEditorForm(const ConfigRecord& live, const Language& language)
    : language_(language), working_(live) {
  // Repairs in ShowRecord change only working_. The live record stays as it was until Accept
  // copies the signalling back.
  ShowRecord();
}

std::string FiveToneEditorForm::CodeOf(const ToneCodeEntry& entry) { return FiveToneCodeOf(entry); }

std::string FiveToneEditorForm::KindText(int type) const {
  if (type == 1) return "ANI";
  if (type == 2) return "PTTID";
  // Type 0, and any type other than 1 and 2, is a data call.
  return language_.Option(OptionKey::DataCall);
}

void FiveToneEditorForm::ShowRecord() {
  FiveToneSettings& t = working_.FiveTone;
  auto& f = fields_;
  f.ownId = t.SelfId.Text();
  // previousId_ is the identity the stored codes carry. RowCells and LeaveOwnId use it to find ANI
  // codes until ShowRecord runs again.
  previousId_ = f.ownId;
  // The standard, decode response and a zero tone length are repaired in the record. The delays
  // and reset time below only show position 0 and keep their stored value, which SaveForm leaves
  // unless the user changes the list.
  if (t.Standard > kLastToneStandard) t.Standard = 0;
  f.standard = t.Standard;
  if (t.DecodeResponse > 2) t.DecodeResponse = 0;
  f.decodeResponse = t.DecodeResponse;
  if (t.ToneLength == 0) t.ToneLength = kFiveToneDefaultToneLength;
  f.toneLength = ToneLengthPosition(t.ToneLength);
  f.preSendDelay = t.PreSendDelay >= 1 ? t.PreSendDelay - 1 : 0;
  f.resetTime = t.ResetTime <= 250 ? t.ResetTime : 0;
  f.postSendDelay = t.PostSendDelay >= 1 ? t.PostSendDelay - 1 : 0;
  if (t.PauseTime <= 4) {
    t.PauseTime = 0;
    f.pauseTime = 0;
  } else {
    f.pauseTime = t.PauseTime <= 75 ? t.PauseTime - 4 : 0;
  }
  f.firstDigitDelay = t.FirstDigitDelay >= 1 && t.FirstDigitDelay <= 255 ? t.FirstDigitDelay - 1 : 0;
  f.pauseCode = 0;
  for (std::size_t i = 1; i < kPauseCodes.size(); ++i)
    if (t.PauseCode == kPauseCodes[i]) f.pauseCode = static_cast<int>(i);
  f.pauseLength = t.PauseCodeTime >= 0 && t.PauseCodeTime <= 255 ? t.PauseCodeTime : 0;
  f.decodeTime = working_.DecodeTime <= 200 ? working_.DecodeTime : 0;
  f.sideTone = t.SideTone == 1;
  currentInfo_ = 0;
  // Setting currentInfo_ to 0 stops ChooseInfoCode from saving fields_.info over an entry before
  // one is shown; info code 1 is then loaded.
  ChooseInfoCode(1);
  // Values the grid's lists cannot show are repaired, as for the header.
  for (ToneCodeEntry& e : t.Entry) {
    if (e.Len > kFiveToneCodeWidth) e.Len = 0;
    if (e.Standard > kLastToneStandard) e.Standard = 0;
    if (e.ToneLength < 3 || e.ToneLength > 10) e.ToneLength = kFiveToneDefaultToneLength;
  }
  // The edited and composed marks belong to the record just shown and are dropped with it.
  rowEdits_ = {};
  for (std::size_t i = 0; i < 2; ++i) {
    ToneCodeEntry& e = i == 0 ? t.BeginCode : t.EndCode;
    if (e.Len > kFiveToneCodeWidth) e.Len = 0;
    if (e.Standard > kLastToneStandard) e.Standard = 0;
    // The begin and end frames are repaired like grid entries, except the tone length: an
    // out-of-range length only shows position 4 and stays in the record.
    f.ptt[i] = {e.Standard, ToneLengthPosition(e.ToneLength), CodeOf(e)};
  }
  shown_ = fields_;
}

std::array<std::string, 5> FiveToneEditorForm::RowCells(int row) const {
  const ToneCodeEntry& e = EntryOfRow(row);
  if (e.Free) return {"", "", StandardName(0), "70", ""};
  const std::string code = CodeOf(e);
  std::string kind;
  std::string shown;
  // A data call (E1) shows the part Mid5ToneNoE takes, then the message carried as hex pairs from
  // the ninth character on. A pair with a non-hex character is skipped, and an odd last character
  // is ignored.
  if (StartsWith(code, "E1") && code.size() >= 8) {
    kind = KindText(0);
    std::string message;
    for (std::size_t i = 8; i + 1 < code.size(); i += 2) {
      const auto high = HexDigitValue(code[i]);
      const auto low = HexDigitValue(code[i + 1]);
      if (high && low) message.push_back(static_cast<char>(*high * 16 + *low));
    }
    shown = Mid5ToneNoE(code, 3, 5) + std::string(8, ' ') + language_.Option(OptionKey::MessageMark) + message;
  } else if (StartsWith(code, "E6") && code.size() >= 6) {
    kind = KindText(2);
  } else {
    shown = code;
  }
  // An ANI code is recognised against previousId_, the identity still in the codes, and this
  // overrides the kinds found above.
  if (IsAniCode(code, previousId_)) {
    kind = KindText(1);
    shown = Mid5ToneNoE(code, 1, 5);
    if ((code.size() == 11 || code.size() == 12) && !code.ends_with(kSelfIdPlaceholder)) shown += code[5];
  }
  // A special call composed in this session shows its composed text until SaveRow stores the code.
  if (const auto& composed = rowEdits_[static_cast<std::size_t>(row - 1)].composedCode) shown = *composed;
  // Example: tone length 7 shows "70" in the length column.
  return {kind, shown, StandardName(e.Standard), std::to_string(e.ToneLength * 10), e.Name.Text()};
}

void FiveToneEditorForm::ChooseStandard(int standard) {
  fields_.standard = std::clamp(standard, 0, kLastToneStandard);
  // Choosing a standard resets the tone length to its default. A 70 ms default gives length 7,
  // which is position 4.
  fields_.toneLength = ToneLengthPosition(kToneStandards[static_cast<std::size_t>(fields_.standard)].defaultToneLengthMs / 10);
}

void FiveToneEditorForm::ChoosePttStandard(int frame, int standard) {
  PttIdFrame& p = fields_.ptt[static_cast<std::size_t>(frame)];
  p.standard = std::clamp(standard, 0, kLastToneStandard);
  p.toneLength = ToneLengthPosition(kToneStandards[static_cast<std::size_t>(p.standard)].defaultToneLengthMs / 10);
}

void FiveToneEditorForm::ChooseInfoCode(int number) {
  if (number < 1 || number > 8) return;
  // The info code on show is saved before another is loaded, so switching numbers keeps the user's
  // changes in the working record.
  if (currentInfo_ != 0) SaveInfoCode();
  currentInfo_ = number;
  ShowInfoCode();
}

void FiveToneEditorForm::ShowInfoCode() {
  InfoCodeEntry& e = working_.FiveTone.InfoCode[static_cast<std::size_t>(currentInfo_ - 1)];
  // A function or response outside its list shows, and is kept, as the first item.
  if (e.Function > kLastInfoFunction) e.Function = InfoFunction::None;
  if (e.Response > 2) e.Response = 0;
  ChooseInfoFunction(StoredValue(e.Function));
  auto& info = fields_.info;
  // The stored response is shown only when it lies inside the function's list. Example: stored 2
  // under function 1, whose list has two entries, shows 0.
  info.response = e.Response < info.responseCount ? e.Response : 0;
  info.code = std::string(e.Code.TextView()).substr(0, std::min<std::size_t>(e.Len, kFiveToneInfoCodeWidth));
  info.name = info.nameEnabled ? e.Name.Text() : "";
  // shownInfo_ is the baseline that SaveInfoCode compares against.
  shownInfo_ = info;
}

void FiveToneEditorForm::ChooseInfoFunction(int function) {
  auto& info = fields_.info;
  info.function = std::clamp(function, 0, 6);
  info.responseCount = 3;
  info.responseEnabled = true;
  // Positions follow the info function list. 2 and 6 (group call, emergency) get no response, and
  // 1 (individual call) offers only the first two responses. 3..5 (kill, stun, wake-up) are fixed
  // at the third.
  switch (info.function) {
    case 2:
    case 6:
      info.response = 0;
      info.responseEnabled = false;
      break;
    case 1:
      info.responseCount = 2;
      info.response = 0;
      break;
    case 3:
    case 4:
    case 5:
      info.response = 2;
      info.responseEnabled = false;
      break;
    default:
      break;
  }
  // Only functions 1..5 carry a name. The others clear it, and a cleared name that differs from a
  // shown one is written empty.
  info.nameEnabled = info.function >= 1 && info.function <= 5;
  if (!info.nameEnabled) info.name.clear();
}

void FiveToneEditorForm::SaveInfoCode() {
  InfoCodeEntry& e = working_.FiveTone.InfoCode[static_cast<std::size_t>(currentInfo_ - 1)];
  const auto& info = fields_.info;
  const auto& shown = shownInfo_;
  // Only what the user changed is written: an untouched entry keeps its bytes.
  if (info.function != shown.function) e.Function = FromStoredValue<InfoFunction>(static_cast<std::uint8_t>(info.function));
  // The response is also written when only the function changed, because ChooseInfoFunction may
  // have forced it.
  if (info.function != shown.function || info.response != shown.response)
    e.Response = static_cast<std::uint8_t>(info.response);
  if (info.code != shown.code) {
    // Only hex digits are kept, up to the code width, and Len follows the filtered length.
    const std::string code = FilterText(info.code, HexDigitKey, kFiveToneInfoCodeWidth);
    e.Code = TextField<kFiveToneInfoCodeWidth>(code);
    e.Len = static_cast<std::uint8_t>(code.size());
  }
  if (info.name != shown.name)
    e.Name = TextField<kFiveToneNameWidth>(TrimAtNul(FilterText(info.name, KeptNameKey, kFiveToneNameWidth)));
  shownInfo_ = info;
}

std::string FiveToneEditorForm::Cell(int row, int column) const {
  // Row 0 is the grid header and columns start at 1, so column c reads RowCells index c - 1.
  if (row < 1 || row >= kFiveToneGridRows || column < 1 || column > 5) return {};
  return RowCells(row)[static_cast<std::size_t>(column - 1)];
}

bool FiveToneEditorForm::CellOpens(GridCell cell) const {
  if (cell.row < 1 || cell.row >= kFiveToneGridRows || cell.column < kCodeColumn || cell.column > kNameColumn)
    return false;
  const auto cells = RowCells(cell.row);
  const std::string& kind = cells[kKindColumn - 1];
  // A code cell opens only on a row with no special-call kind. The other cells need a code, or a
  // PTTID row, whose code cell shows empty.
  if (cell.column == kCodeColumn) return kind.empty();
  return !cells[kCodeColumn - 1].empty() || kind == "PTTID";
}

std::optional<GridCell> FiveToneEditorForm::EnterCell(GridCell cell, std::string_view openText) {
  if (cell.row < 1 || cell.row >= kFiveToneGridRows) return std::nullopt;
  // currentRow_ follows any grid row entered, even when no editor opens.
  currentRow_ = cell.row;
  // Special-call codes change only through the special call editor: such a
  // cell leaves the open editor as it is.
  if (cell.column == kCodeColumn && !Cell(cell.row, kKindColumn).empty()) return std::nullopt;
  CloseEditor(openText);
  // The editor closed above commits its text even when the new cell does not open.
  if (!CellOpens(cell)) return std::nullopt;
  open_ = cell;
  return cell;
}

void FiveToneEditorForm::CommitCell(GridCell cell, std::string_view text) {
  if (cell.row < 1 || cell.row >= kFiveToneGridRows) return;
  // A visited cell whose text the user left as shown writes nothing back.
  if (text == Cell(cell.row, cell.column)) return;
  ToneCodeEntry& e = EntryOfRow(cell.row);
  RowEdit& edit = rowEdits_[static_cast<std::size_t>(cell.row - 1)];
  switch (cell.column) {
    case kCodeColumn: {
      // The code is hex-only, cut to the width and brought to its store form with the current
      // identity. An empty result marks the entry free, and a manual code drops any composed
      // special call shown for the row.
      const std::string code = StoreToneCode(FilterText(text, HexDigitKey, kFiveToneCodeWidth), fields_.ownId);
      e.Code = TextField<kFiveToneCodeWidth>(code);
      e.Len = static_cast<std::uint8_t>(code.size());
      e.Free = code.empty();
      edit = {.codeEdited = true, .composedCode = std::nullopt};
      break;
    }
    case kStandardColumn:
      e.Standard = static_cast<std::uint8_t>(StandardOfName(text));
      break;
    case kToneLengthColumn: {
      // Example: "125" gives 12, clamped to 10 (100 ms). Text that is not a number counts as 70
      // ms, length 7.
      const int ms = TextToLongOr(text, 70);
      e.ToneLength = static_cast<std::uint8_t>(std::clamp(ms / 10, 3, 10));
      break;
    }
    case kNameColumn:
      e.Name = TextField<kFiveToneNameWidth>(TrimAtNul(FilterText(text, KeptNameKey, kFiveToneNameWidth)));
      break;
    default:
      break;
  }
}

void FiveToneEditorForm::CloseEditor(std::string_view openText) {
  // Row 0 means no editor is open, since grid rows start at 1.
  if (open_.row != 0) CommitCell(open_, openText);
  open_ = {};
}

std::optional<GridCell> FiveToneEditorForm::EnterKey(std::string_view openText) {
  if (open_.row == 0) return std::nullopt;
  const GridCell at = open_;
  // Rows wrap: Enter past the last row goes back to row 1.
  const int nextRow = at.row + 1 < kFiveToneGridRows ? at.row + 1 : 1;
  // Enter on an empty code cell skips the row's other cells, which would not open without a code.
  if (at.column == kCodeColumn && openText.empty()) return EnterCell({nextRow, kCodeColumn}, openText);
  if (at.column < kNameColumn) return EnterCell({at.row, at.column + 1}, openText);
  return EnterCell({nextRow, kCodeColumn}, openText);
}

void FiveToneEditorForm::ChooseGridStandard(int row, int standard) {
  if (row < 1 || row >= kFiveToneGridRows) return;
  const int s = std::clamp(standard, 0, kLastToneStandard);
  const int defaultMs = kToneStandards[static_cast<std::size_t>(s)].defaultToneLengthMs;
  // Only the row's tone length is written here. The standard itself is stored when its cell is
  // committed.
  EntryOfRow(row).ToneLength = static_cast<std::uint8_t>(defaultMs / 10);
}

void FiveToneEditorForm::ShowComposedCall(int row, std::string codeText) {
  if (row < 1 || row >= kFiveToneGridRows) return;
  // The row counts as edited, so SaveRow brings its code to the store form even without a
  // placeholder.
  rowEdits_[static_cast<std::size_t>(row - 1)] = {.codeEdited = true, .composedCode = std::move(codeText)};
}

bool FiveToneEditorForm::ResetSpecialCall(int row, Prompt& prompt) {
  // Only rows that show a special-call kind can be reset; for any other row nothing is asked.
  if (Cell(row, kKindColumn).empty()) return false;
  const auto answer = prompt.Show({std::string(kResetSpecialCallQuestion), PromptButtons::OkCancel, PromptIcon::Question, ""});
  if (answer != PromptAnswer::Ok) return false;
  ToneCodeEntry& e = EntryOfRow(row);
  // The code is emptied but Free is left as it was.
  e.Len = 0;
  e.Code = TextField<kFiveToneCodeWidth>("");
  rowEdits_[static_cast<std::size_t>(row - 1)] = {.codeEdited = true, .composedCode = std::nullopt};
  return true;
}

void FiveToneEditorForm::SaveForm() {
  FiveToneSettings& t = working_.FiveTone;
  const auto& f = fields_;
  const auto& was = shown_;
  const std::string& id = f.ownId;
  // Each field is written only when the user changed it, so values the lists
  // cannot show (a delay of 0, a decode time above 2000 ms, ...) are kept.
  if (f.ownId != was.ownId) {
    t.SelfId = TextField<kFiveToneSelfIdWidth>(id);
    t.IdLen = static_cast<std::uint8_t>(std::min<std::size_t>(id.size(), kFiveToneSelfIdDigits));
  }
  // The cast converts to the member's own type, whatever its width.
  const auto put = [](auto& member, int field, int shownField, int value) {
    if (field != shownField) member = static_cast<std::remove_reference_t<decltype(member)>>(value);
  };
  put(t.Standard, f.standard, was.standard, f.standard);
  put(t.DecodeResponse, f.decodeResponse, was.decodeResponse, f.decodeResponse);
  // Positions map back by the inverse of ShowRecord: tone length is position + 3, the delays
  // position + 1, and the pause position + 4, or 0 for off.
  put(t.ToneLength, f.toneLength, was.toneLength, f.toneLength + 3);
  put(t.PreSendDelay, f.preSendDelay, was.preSendDelay, f.preSendDelay + 1);
  put(t.ResetTime, f.resetTime, was.resetTime, f.resetTime);
  put(t.PostSendDelay, f.postSendDelay, was.postSendDelay, f.postSendDelay + 1);
  put(t.PauseTime, f.pauseTime, was.pauseTime, f.pauseTime == 0 ? 0 : f.pauseTime + 4);
  put(t.FirstDigitDelay, f.firstDigitDelay, was.firstDigitDelay, f.firstDigitDelay + 1);
  // The position is clamped before it indexes kPauseCodes, so the read stays inside the array.
  put(t.PauseCode, f.pauseCode, was.pauseCode, kPauseCodes[static_cast<std::size_t>(std::clamp(f.pauseCode, 0, 4))]);
  put(t.PauseCodeTime, f.pauseLength, was.pauseLength, f.pauseLength);
  put(working_.DecodeTime, f.decodeTime, was.decodeTime, f.decodeTime);
  if (f.sideTone != was.sideTone) t.SideTone = f.sideTone ? 1 : 0;
  for (std::size_t i = 0; i < 2; ++i) {
    ToneCodeEntry& e = i == 0 ? t.BeginCode : t.EndCode;
    const PttIdFrame& frame = f.ptt[i];
    // A changed PTT ID code goes through StoreToneCode with the identity being saved, like a grid
    // code.
    if (frame.code != was.ptt[i].code) {
      const std::string code = StoreToneCode(frame.code, id);
      e.Code = TextField<kFiveToneCodeWidth>(code);
      e.Len = static_cast<std::uint8_t>(std::min<std::size_t>(code.size(), kFiveToneCodeWidth));
    }
    put(e.Standard, frame.standard, was.ptt[i].standard, frame.standard);
    put(e.ToneLength, frame.toneLength, was.ptt[i].toneLength, frame.toneLength + 3);
  }
  // Every grid row is visited; SaveRow skips rows with nothing to store.
  for (int row = 1; row < kFiveToneGridRows; ++row) SaveRow(row);
}

void FiveToneEditorForm::SaveRow(int row) {
  ToneCodeEntry& e = EntryOfRow(row);
  const std::string& id = fields_.ownId;
  std::string code = CodeOf(e);
  // A special call made in this dialog carries the identity placeholder until
  // it is saved; an edited code is brought to its store form. Codes the user
  // did not touch keep their bytes.
  if (!code.ends_with(kSelfIdPlaceholder) && !rowEdits_[static_cast<std::size_t>(row - 1)].codeEdited) return;
  // Codes of two characters or fewer keep their text and are only cut to the width.
  if (code.size() > 2) {
    // An E2 or E6 code keeps its first two characters and takes the current identity. An ANI code
    // loses its last five characters, or six when it ends in the placeholder, and the identity is
    // appended.
    if (StartsWith(code, "E2") || StartsWith(code, "E6")) {
      code = code.substr(0, 2) + id;
    } else if (IsAniCode(code, id)) {
      const std::size_t idPart = code.ends_with(kSelfIdPlaceholder) ? 6 : 5;
      code = code.substr(0, code.size() - idPart) + id;
    }
    code = StoreToneCode(TrimAtNul(code), id);
  }
  code.resize(std::min<std::size_t>(code.size(), kFiveToneCodeWidth));
  e.Code = TextField<kFiveToneCodeWidth>(code);
  e.Len = static_cast<std::uint8_t>(code.size());
}

bool FiveToneEditorForm::LeaveOwnId(std::string_view openText) {
  // An identity shorter than the digit count is not moved yet: nothing is saved and false is
  // returned.
  if (fields_.ownId.size() < kFiveToneSelfIdDigits) return false;
  const std::string previous = previousId_;
  CloseEditor(openText);
  SaveForm();
  SaveInfoCode();
  // The moves work on what was just saved, from the identity the codes carried to the new one.
  MoveFiveToneIdentityCodes(working_.FiveTone, previous, fields_.ownId);
  const int info = currentInfo_;
  // ShowRecord makes the new identity the previous one and takes a new baseline. The info code the
  // user had open is then shown again.
  ShowRecord();
  ChooseInfoCode(info);
  return true;
}

bool FiveToneEditorForm::Accept(std::string_view openText, Prompt& prompt, ConfigRecord& live, ChannelList& channels) {
  // Only an identity of exactly kFiveToneSelfIdDigits characters passes; otherwise nothing is
  // saved.
  if (fields_.ownId.size() != kFiveToneSelfIdDigits) {
    prompt.Tell(language_.Msg(MsgKey::CodesNeedFiveDigits));
    return false;
  }
  // OK leaves the identity field: a changed identity first moves every code
  // that carries it, as leaving the field by Tab does.
  if (fields_.ownId != previousId_) LeaveOwnId(openText);
  CloseEditor(openText);
  SaveForm();
  SaveInfoCode();
  // A failed check returns before CopySignallingBack, so the live record stays untouched even
  // though working_ already holds the saved fields.
  if (!CheckInfoCodes(working_.FiveTone.InfoCode, prompt, language_)) return false;
  CopySignallingBack(working_, live);
  live.DecodeTime = working_.DecodeTime;
  // These run after the copy, so channel references and the alert code are checked against the new
  // live codes.
  RepairSignalReferences(channels, live.TwoTone, live.FiveTone);
  RevalidateAlertCode(live.Alert, live.FiveTone);
  return true;
}

bool CheckInfoCodes(const std::array<InfoCodeEntry, kFiveToneInfoCodeCount>& codes, Prompt& prompt,
                    const Language& language) {
  auto codeOf = [](const InfoCodeEntry& e) {
    return std::string(e.Code.TextView()).substr(0, std::min<std::size_t>(e.Len, kFiveToneInfoCodeWidth));
  };
  bool killOrStun = false;
  bool wakeUp = false;
  bool clash = false;
  for (const auto& a : codes) {
    killOrStun = killOrStun || a.Function == InfoFunction::Kill || a.Function == InfoFunction::Stun;
    wakeUp = wakeUp || a.Function == InfoFunction::WakeUp;
    // Kill, stun and wake-up codes must differ from each other.
    if (a.Function < InfoFunction::Kill || a.Function > InfoFunction::WakeUp) continue;
    for (const auto& b : codes)
      if (b.Function != a.Function && codeOf(b) == codeOf(a)) clash = true;
  }
  // Kill or stun codes need a wake-up code as well. Both messages can be shown in one check, and
  // either one makes it fail.
  const bool missingWakeUp = killOrStun && !wakeUp;
  if (missingWakeUp) prompt.Tell(language.Option(OptionKey::WakeUpCodeMissing));
  if (clash) prompt.Tell(language.Option(OptionKey::InfoCodesClash));
  return !missingWakeUp && !clash;
}

}  // namespace tolvaro
