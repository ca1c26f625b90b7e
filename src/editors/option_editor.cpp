/*
 * Backs the option dialog with a working copy of the options. It drives nineteen lists described
 * by a table of rows, four check boxes, seven one-character message boxes and a password. The
 * constructor builds each list's items from its row and shows the current value without storing
 * it. A list choice or a check change writes into the working copy at once, and a display-mode
 * choice also resets dual watch and the channel display band. The message and password wait for
 * Accept, which writes each only when it differs from what was shown and then copies the working
 * options into the application state.
 */
#include "editors/option_editor.h"

#include <algorithm>

#include "editors/record_fields.h"
#include "editors/text_filter.h"
#include "text/language_keys.h"
#include "text/option_captions.h"

namespace tolvaro {

namespace {

// Each key's text in the current language, in the order given.
ComboList Keys(const Language& language, std::initializer_list<TextKey> keys) {
  ComboList list;
  for (const TextKey key : keys) list.push_back(language.Text(key));
  return list;
}

// Both ends are included: Numbers(0, 20) gives 21 items, "0" to "20".
ComboList Numbers(int from, int to) {
  ComboList list;
  for (int n = from; n <= to; ++n) list.push_back(std::to_string(n));
  return list;
}

ComboList TimeOutTimerItems(const Language& l, const ChannelList&) {
  ComboList items = {l.Text(TextKey::Off)};
  // Off comes first, then 30 items, each a number followed by the same caption: 31 items in all.
  for (int n = 1; n <= 30; ++n) items.push_back(std::to_string(n) + l.Text(option_caption::kTimeOutTimerTens));
  return items;
}

}  // namespace

namespace of = option_field;
namespace oc = option_caption;
using L = const Language&;
using C = const ChannelList&;

// In the order of the dialog.
const std::array<OptionListRow, kOptionListCount> kOptionListRows = {{
    {&of::kDisplayMode, oc::kDisplayMode,
     [](L l, C) { return Keys(l, {oc::kDisplayFrequency, oc::kDisplayChannel, oc::kDisplayName}); },
     OptionListShown::Always},
    {&of::kDualWatch, oc::kDualWatch, [](L l, C) { return Keys(l, {oc::kDualWatchOff, oc::kDualWatchOn}); },
     OptionListShown::Always},
    {&of::kPowerOnChannel, oc::kPowerOnChannel, [](L, C channels) { return OptionChannelLabels(channels); },
     OptionListShown::Always},
    {&of::kSquelchLevel, oc::kSquelchLevel, [](L, C) { return Numbers(0, 20); }, OptionListShown::Always},
    {&of::kVoxLevel, oc::kVoxLevel, [](L, C) { return Numbers(0, 25); }, OptionListShown::Never},
    {&of::kBatterySave, oc::kBatterySave,
     [](L l, C) { return Keys(l, {oc::kBatterySaveOff, oc::kBatterySave1To1, oc::kBatterySave1To2}); },
     OptionListShown::Always},
    {&of::kVoxDelay, oc::kVoxDelay,
     [](L l, C) {
       // The rows' order matters. List1Enabled and AltListVisible read positions 0 and 18, so the
       // display mode must stay first and the channel display band last.
       return Keys(l, {oc::kVoxDelayHalfSecond, oc::kVoxDelayOneSecond, oc::kVoxDelayTwoSeconds});
     },
     OptionListShown::Never},
    {&of::kBacklight, oc::kBacklight, [](L, C) { return ComboList{"0s", "1s", "2s", "3s", "Always"}; },
     OptionListShown::Never},
    {&of::kMicrophoneGain, oc::kMicrophoneGain, [](L, C) { return Numbers(1, 32); }, OptionListShown::Always},
    {&of::kToneBurst, oc::kToneBurst, [](L, C) { return ComboList{"1750Hz", "2100Hz", "1000Hz", "1450Hz"}; },
     OptionListShown::Always},
    {&of::kTimeOutTimer, oc::kTimeOutTimer, TimeOutTimerItems, OptionListShown::Always},
    {&of::kVox, oc::kVox,
     [](L l, C) { return Keys(l, {TextKey::Off, oc::kVoxLevel1, oc::kVoxLevel2, oc::kVoxLevel3}); },
     OptionListShown::Always},
    {&of::kKeypadLock, oc::kKeypadLock,
     [](L l, C) { return Keys(l, {oc::kKeypadLockManual, oc::kKeypadLockAutomatic}); },
     OptionListShown::Always},
    {&of::kScrambler, oc::kOptionScrambler, [](L l, C) { return Keys(l, {TextKey::Off, TextKey::On}); },
     OptionListShown::Never},
    {&of::kKeyBeep, oc::kKeyBeep, [](L l, C) { return Keys(l, {oc::kKeyBeepOff, oc::kKeyBeepOn}); },
     OptionListShown::Always},
    {&of::kBusyLock, TextKey::BusyLock, [](L l, C) { return ComboList{l.Text(TextKey::Off), "Repeater", "Busy"}; },
     OptionListShown::Never},
    {&of::kSquelchTailPhase, oc::kSquelchTailPhase,
     [](L l, C) { return Keys(l, {TextKey::Off, oc::kTailPhase120, oc::kTailPhase180}); },
     OptionListShown::Always},
    {&of::kPowerOnDisplay, oc::kPowerOnDisplay,
     [](L l, C) { return Keys(l, {oc::kPowerOnDisplayMessage, oc::kPowerOnDisplayVoltage}); },
     OptionListShown::Always},
    {&of::kChannelDisplayBand, TextKey::Blank, [](L l, C) { return Keys(l, {oc::kBandA, oc::kBandB}); },
     OptionListShown::BesideDisplayMode},
}};

namespace {

// at() throws std::out_of_range for a list outside 0..18, such as the kOptionListCount that
// OptionListOf returns for a field no row edits.
const OptionListRow& ListRow(int list) { return kOptionListRows.at(static_cast<std::size_t>(list)); }

// "PA" is slot 200, "PB" slot 201, any other label its number.
int ChannelOfLabel(const std::string& label) {
  if (label == "PA") return kSlotPA;
  if (label == "PB") return kSlotPB;
  // Any other label goes through TextToLongOr with 0 as the fallback, so "17" gives slot 17.
  return TextToLongOr(label, 0);
}

std::string LabelOfChannel(int slot) {
  if (slot == kSlotPA) return "PA";
  if (slot == kSlotPB) return "PB";
  // The inverse of ChannelOfLabel: slot 17 gives "17".
  return std::to_string(slot);
}

}  // namespace

int OptionListOf(const OptionFieldRow& field) {
  // The projection compares each row's field pointer with &field, so a row matches only the same
  // field object. No match gives end minus begin, which is kOptionListCount.
  return static_cast<int>(std::ranges::find(kOptionListRows, &field, &OptionListRow::field) - kOptionListRows.begin());
}

TextKey OptionListLabelKey(int list) { return ListRow(list).label; }

bool OptionListHidden(int list) { return ListRow(list).shown == OptionListShown::Never; }

bool OptionCheckHidden(int check) { return kOptionCheckRows.at(static_cast<std::size_t>(check)).hidden; }

ComboList OptionChannelLabels(const ChannelList& channels) {
  ComboList labels;
  // ChannelIsUsed counts from 1 while the label names the slot from 0: number 1 gives label "0",
  // and number kSlotPA + 1 gives "PA".
  for (int number = 1; number <= kSlotPB + 1; ++number)
    if (ChannelIsUsed(channels, number)) labels.push_back(LabelOfChannel(number - 1));
  // Keeps the list from ever being empty.
  if (labels.empty()) labels.emplace_back("0");
  return labels;
}

OptionEditorForm::OptionEditorForm(const AppState& state, const Language& language)
    : working_(state.config.Options) {
  for (int i = 0; i < kOptionListCount; ++i) lists[static_cast<std::size_t>(i)].items = ListRow(i).items(language, state.channels);

  // Shown without storing: a value a list cannot show stays as it is.
  for (int i = 0; i < kOptionListCount; ++i) {
    if (i == OptionListOf(of::kPowerOnChannel)) {
      // The power-on channel is shown by its label, because its positions follow the channels in
      // use rather than the stored slot number.
      lists[i].ShowText(LabelOfChannel(working_.OptionChannel));
    } else {
      lists[i].Show(ListRow(i).field->value.get(working_));
    }
  }
  // Any nonzero value ticks the box.
  for (int j = 0; j < kOptionCheckCount; ++j) checks[j] = kOptionCheckRows[j].field->value.get(working_) != 0;

  std::string shown = working_.PowerOnMessage.Text();
  // Padded with spaces or cut to seven characters, so each box gets exactly one character.
  shown.resize(kPowerOnMessageBoxes, ' ');
  for (std::size_t i = 0; i < kPowerOnMessageBoxes; ++i) message[i] = shown.substr(i, 1);
  // Only a stored 1 counts as enabled.
  passwordEnabled = working_.PowerOnPasswordEnabled.Stored() == 1;
  password = working_.PowerOnPassword.Text();
  // Snapshots that Accept compares against to decide what the user changed.
  shownMessage_ = message;
  shownPasswordEnabled_ = passwordEnabled;
  shownPassword_ = password;
}

void OptionEditorForm::Store(int list) {
  EditorList& l = lists[static_cast<std::size_t>(list)];
  // A list with no item chosen stores nothing.
  if (l.position < 0) return;
  // The power-on channel stores the slot its label names. Every other list stores the item's
  // position, so in the microphone gain list, whose items start at "1", the item "1" stores 0.
  const int value = list == OptionListOf(of::kPowerOnChannel) ? ChannelOfLabel(l.Text()) : l.position;
  ListRow(list).field->value.set(working_, static_cast<std::int16_t>(value));
}

void OptionEditorForm::Choose(int list, int position) {
  if (list < 0 || list >= kOptionListCount) return;
  // Picking the item already shown runs no rule and stores nothing.
  if (!lists[static_cast<std::size_t>(list)].Pick(position)) return;
  if (list == OptionListOf(of::kDisplayMode)) {
    // Display mode 1 fixes dual watch at 1 and offers the channel display
    // band; mode 2 sets dual watch to 1 and resets the band; any other mode
    // resets both.
    const int mode = lists[static_cast<std::size_t>(list)].position;
    const int dualWatch = OptionListOf(of::kDualWatch);
    // For example, picking mode 2 sets dual watch to 1 and the band to 0, and then 2 is stored for
    // the display mode.
    lists[static_cast<std::size_t>(dualWatch)].Choose(mode == 1 || mode == 2 ? 1 : 0);
    Store(dualWatch);
    if (mode != 1) {
      const int band = OptionListOf(of::kChannelDisplayBand);
      lists[static_cast<std::size_t>(band)].Choose(0);
      Store(band);
    }
  }
  // The chosen list itself is stored last, after the lists its rule changed.
  Store(list);
}

void OptionEditorForm::SetCheck(int check, bool on) {
  if (check < 0 || check >= kOptionCheckCount) return;
  checks[static_cast<std::size_t>(check)] = on;
  // Stored at once as 1 or 0, unlike the message and password, which wait for Accept.
  kOptionCheckRows[static_cast<std::size_t>(check)].field->value.set(working_, on ? 1 : 0);
}

void OptionEditorForm::SetMessageBox(std::size_t box, const std::string& text) {
  // Each box keeps at most one character that the NameKey filter lets through, and a box index of
  // 7 or more is ignored.
  if (box < kPowerOnMessageBoxes) message[box] = FilterText(text, NameKey, 1);
}

void OptionEditorForm::SetPassword(const std::string& text) {
  // Digits only, at most six; the password stays in the form until Accept.
  password = FilterText(text, DigitKey, kPowerOnPasswordDigits);
}

void OptionEditorForm::Accept(AppState& state) {
  // What the user did not change keeps its bytes (a switch value other than
  // 0 and 1, a message's NUL and trailing spaces).
  if (passwordEnabled != shownPasswordEnabled_) working_.PowerOnPasswordEnabled = passwordEnabled;
  // Six digits fill the field; a shorter password ends with a NUL.
  if (password != shownPassword_) working_.PowerOnPassword = FixedText<kPowerOnPasswordDigits>::WithNul(password);
  if (message != shownMessage_) {
    std::string typed;
    // An empty box becomes a space and a box gives only its first character, so boxes "A", "", "B"
    // begin the message "A B".
    for (const auto& box : message) typed += box.empty() ? ' ' : box.front();
    working_.PowerOnMessage = FixedText<kPowerOnMessageBoxes>::From(typed);
  }
  // The whole working copy replaces the live options, bringing the earlier list and check changes
  // along with the message and password.
  state.config.Options = working_;
}

}  // namespace tolvaro
