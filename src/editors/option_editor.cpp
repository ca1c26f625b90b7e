#include "editors/option_editor.h"

#include "editors/record_fields.h"
#include "editors/text_filter.h"

namespace tolvaro {

namespace {

constexpr int kOptionChannelList = 2;
constexpr int kAltList = 18;

// Labels of lists 0..18, in the order of the dialog.
constexpr std::array<TextKey, kOptionListCount> kListLabelKeys = {
    TextKey::DisplayMode,      TextKey::DualWatch,       TextKey::PowerOnChannel, TextKey::SquelchLevel,
    TextKey::VoxLevel,         TextKey::BatterySave,     TextKey::VoxDelay,       TextKey::Backlight,
    TextKey::MicrophoneGain,   TextKey::ToneBurst,       TextKey::TimeOutTimer,   TextKey::Vox,
    TextKey::KeypadLock,       TextKey::OptionScrambler, TextKey::KeyBeep,        TextKey::BusyLock,
    TextKey::SquelchTailPhase, TextKey::PowerOnDisplay,  TextKey::Blank};

ComboList Keys(const Language& language, std::initializer_list<TextKey> keys) {
  ComboList list;
  for (const TextKey key : keys) list.push_back(language.Text(key));
  return list;
}

ComboList Numbers(int from, int to) {
  ComboList list;
  for (int n = from; n <= to; ++n) list.push_back(std::to_string(n));
  return list;
}

// The member list i edits (list 2, the channel, is mapped separately).
int Member(const OptionSettings& o, int list) {
  switch (list) {
    case 0: return FieldValue(o.Option1702);
    case 1: return FieldValue(o.Option1703);
    case 2: return FieldValue(o.OptionChannel);
    case 3: return FieldValue(o.Option1705);
    case 4: return FieldValue(o.Option1706);
    case 5: return FieldValue(o.Option1707);
    case 6: return FieldValue(o.Option1708);
    case 7: return FieldValue(o.Option1709);
    case 8: return FieldValue(o.Option1710);
    case 9: return FieldValue(o.ToneFrequency);
    case 10: return FieldValue(o.Option1712);
    case 11: return FieldValue(o.Option1713);
    case 12: return FieldValue(o.Option1714);
    case 13: return FieldValue(o.Option1715);
    case 14: return FieldValue(o.Option1716);
    case 15: return FieldValue(o.Option1717);
    case 16: return FieldValue(o.PhaseShift);
    case 17: return FieldValue(o.Option1719);
    default: return FieldValue(o.Option1702Alt);
  }
}

void SetMember(OptionSettings& o, int list, int v) {
  switch (list) {
    case 0: SetField(o.Option1702, v); break;
    case 1: SetField(o.Option1703, v); break;
    case 2: SetField(o.OptionChannel, v); break;
    case 3: SetField(o.Option1705, v); break;
    case 4: SetField(o.Option1706, v); break;
    case 5: SetField(o.Option1707, v); break;
    case 6: SetField(o.Option1708, v); break;
    case 7: SetField(o.Option1709, v); break;
    case 8: SetField(o.Option1710, v); break;
    case 9: SetField(o.ToneFrequency, v); break;
    case 10: SetField(o.Option1712, v); break;
    case 11: SetField(o.Option1713, v); break;
    case 12: SetField(o.Option1714, v); break;
    case 13: SetField(o.Option1715, v); break;
    case 14: SetField(o.Option1716, v); break;
    case 15: SetField(o.Option1717, v); break;
    case 16: SetField(o.PhaseShift, v); break;
    case 17: SetField(o.Option1719, v); break;
    default: SetField(o.Option1702Alt, v); break;
  }
}

int CheckMember(const OptionSettings& o, int check) {
  switch (check) {
    case 0: return FieldValue(o.FunctionOperation);
    case 1: return FieldValue(o.InternalFunctionOperation);
    case 2: return FieldValue(o.InitializationKey);
    default: return FieldValue(o.TailToneElimination);
  }
}

void SetCheckMember(OptionSettings& o, int check, int v) {
  switch (check) {
    case 0: SetField(o.FunctionOperation, v); break;
    case 1: SetField(o.InternalFunctionOperation, v); break;
    case 2: SetField(o.InitializationKey, v); break;
    default: SetField(o.TailToneElimination, v); break;
  }
}

// "PA" is slot 200, "PB" slot 201, any other label its number.
int ChannelOfLabel(const std::string& label) {
  if (label == "PA") return kSlotPA;
  if (label == "PB") return kSlotPB;
  return TextToLongOr(label, 0);
}

std::string LabelOfChannel(int slot) {
  if (slot == kSlotPA) return "PA";
  if (slot == kSlotPB) return "PB";
  return std::to_string(slot);
}

}  // namespace

TextKey OptionListLabelKey(int list) { return kListLabelKeys.at(static_cast<std::size_t>(list)); }

bool OptionListHidden(int list) { return list == 4 || list == 6 || list == 7 || list == 13 || list == 15; }

bool OptionCheckHidden(int check) { return check == 0; }

ComboList OptionChannelLabels(const ChannelList& channels) {
  ComboList labels;
  for (int number = 1; number <= kSlotPB + 1; ++number)
    if (ChannelIsUsed(channels, number)) labels.push_back(LabelOfChannel(number - 1));
  if (labels.empty()) labels.emplace_back("0");
  return labels;
}

OptionEditorForm::OptionEditorForm(const AppState& state, const Language& language)
    : working_(state.config.Options) {
  const auto& l = language;
  lists[0].items = Keys(l, {TextKey::DisplayFrequency, TextKey::DisplayChannel, TextKey::DisplayName});
  lists[1].items = Keys(l, {TextKey::DualWatchOff, TextKey::DualWatchOn});
  lists[2].items = OptionChannelLabels(state.channels);
  lists[3].items = Numbers(0, 20);
  lists[4].items = Numbers(0, 25);
  lists[5].items = Keys(l, {TextKey::BatterySaveOff, TextKey::BatterySave1To1, TextKey::BatterySave1To2});
  lists[6].items = Keys(l, {TextKey::VoxDelayHalfSecond, TextKey::VoxDelayOneSecond, TextKey::VoxDelayTwoSeconds});
  lists[7].items = {"0s", "1s", "2s", "3s", "Always"};
  lists[8].items = Numbers(1, 32);
  lists[9].items = {"1750Hz", "2100Hz", "1000Hz", "1450Hz"};
  lists[10].items = {l.Text(TextKey::Off)};
  for (int n = 1; n <= 30; ++n) lists[10].items.push_back(std::to_string(n) + l.Text(TextKey::TimeOutTimerTens));
  lists[11].items = Keys(l, {TextKey::Off, TextKey::VoxLevel1, TextKey::VoxLevel2, TextKey::VoxLevel3});
  lists[12].items = Keys(l, {TextKey::KeypadLockManual, TextKey::KeypadLockAutomatic});
  lists[13].items = Keys(l, {TextKey::Off, TextKey::On});
  lists[14].items = Keys(l, {TextKey::KeyBeepOff, TextKey::KeyBeepOn});
  lists[15].items = {l.Text(TextKey::Off), "Repeater", "Busy"};
  lists[16].items = Keys(l, {TextKey::Off, TextKey::TailPhase120, TextKey::TailPhase180});
  lists[17].items = Keys(l, {TextKey::PowerOnDisplayMessage, TextKey::PowerOnDisplayVoltage});
  lists[18].items = Keys(l, {TextKey::BandA, TextKey::BandB});

  // Shown without storing: a value a list cannot show stays as it is.
  for (int i = 0; i < kOptionListCount; ++i) {
    if (i == kOptionChannelList) {
      lists[i].ShowText(LabelOfChannel(working_.OptionChannel));
    } else {
      lists[i].Show(Member(working_, i));
    }
  }
  for (int j = 0; j < kOptionCheckCount; ++j) checks[j] = CheckMember(working_, j) != 0;

  std::string shown = working_.PowerOnMessage.Text();
  shown.resize(kPowerOnMessageBoxes, ' ');
  for (std::size_t i = 0; i < kPowerOnMessageBoxes; ++i) message[i] = shown.substr(i, 1);
  passwordEnabled = FieldValue(working_.PowerOnPasswordEnabled) == 1;
  password = working_.PowerOnPassword.Text();
  shownMessage_ = message;
  shownPasswordEnabled_ = passwordEnabled;
  shownPassword_ = password;
}

void OptionEditorForm::Store(int list) {
  EditorList& l = lists[static_cast<std::size_t>(list)];
  if (l.position < 0) return;
  SetMember(working_, list, list == kOptionChannelList ? ChannelOfLabel(l.Text()) : l.position);
}

void OptionEditorForm::Choose(int list, int position) {
  if (list < 0 || list >= kOptionListCount) return;
  // Picking the item already shown runs no rule and stores nothing.
  if (!lists[static_cast<std::size_t>(list)].Pick(position)) return;
  if (list == 0) {
    // Display mode 1 fixes list 1 at 1 and offers list 18; mode 2 sets list 1
    // to 1 and resets list 18; any other mode resets both.
    const int mode = lists[0].position;
    lists[1].Choose(mode == 1 || mode == 2 ? 1 : 0);
    Store(1);
    if (mode != 1) {
      lists[kAltList].Choose(0);
      Store(kAltList);
    }
  }
  Store(list);
}

void OptionEditorForm::SetCheck(int check, bool on) {
  if (check < 0 || check >= kOptionCheckCount) return;
  checks[static_cast<std::size_t>(check)] = on;
  SetCheckMember(working_, check, on ? 1 : 0);
}

void OptionEditorForm::SetMessageBox(std::size_t box, const std::string& text) {
  if (box < kPowerOnMessageBoxes) message[box] = FilterText(text, NameKey, 1);
}

void OptionEditorForm::SetPassword(const std::string& text) {
  password = FilterText(text, DigitKey, kPowerOnPasswordDigits);
}

void OptionEditorForm::Accept(AppState& state) {
  // What the user did not change keeps its bytes (a switch value other than
  // 0 and 1, a message's NUL and trailing spaces).
  if (passwordEnabled != shownPasswordEnabled_) SetField(working_.PowerOnPasswordEnabled, passwordEnabled ? 1 : 0);
  // Six digits fill the field; a shorter password ends with a NUL.
  if (password != shownPassword_) working_.PowerOnPassword = FixedText<kPowerOnPasswordDigits>::WithNul(password);
  if (message != shownMessage_) {
    std::string typed;
    for (const auto& box : message) typed += box.empty() ? ' ' : box.front();
    working_.PowerOnMessage = FixedText<kPowerOnMessageBoxes>::From(typed);
  }
  state.config.Options = working_;
}

}  // namespace tolvaro
