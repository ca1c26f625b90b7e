#pragma once
// The channel editor's logic: one grid row's channel in an edit buffer, the
// lists and their rules (signalling code lists, tone lists, the squelch-mode
// list that follows the tones and the signalling), and OK, which updates,
// creates or deletes the row's channel.

#include <array>
#include <string>
#include <string_view>

#include "config/app_state.h"
#include "core/prompt.h"
#include "editors/editor_list.h"
#include "text/language.h"
#include "text/language_keys.h"

namespace tolvaro {

// The squelch-mode list's keys; a channel stores the position in this list.
inline constexpr std::array<TextKey, 5> kSquelchModeKeys = {
    TextKey::SquelchCarrier, TextKey::SquelchTone, TextKey::SquelchSignalling, TextKey::SquelchToneAndSignalling,
    TextKey::SquelchToneOrSignalling};
inline constexpr std::size_t kChannelNameBoxes = 7;
// Told when the VFO row's receive frequency is cleared: the VFO is never deleted.
inline constexpr std::string_view kVfoNullText = "VFO can't be null!";
inline constexpr std::size_t kPttIdCodeDigits = 5;

// One side of the channel's tones.
struct ToneSide {
  EditorList type;    // none, "CTCSS", "DCS"
  EditorList ctcss;   // 51 tones
  EditorList dcs;     // "000" .. "777"
  bool inverted = false;
  bool ShowsCtcss() const { return type.position == 1; }
  bool ShowsDcs() const { return type.position == 2; }
};

// The editor's lists that depend only on the language and the band, indexed
// as the record stores them (a squelch mode by its position in the full list,
// the extra display by ExtraDisplayPosition). The editor fills its lists from
// them; the report and the listing show a stored value as the item the editor
// shows for it.
struct ChannelEditorLists {
  ComboList step, bandwidth, power, toneType, squelch, pttId, scrambler, busyLock, direction, extraDisplay;
};
ChannelEditorLists MakeChannelEditorLists(const Language& language, int bandCode);

class ChannelEditorForm {
 public:
  enum class Outcome { Stored, Deleted, KeptOpen };

  // Load: the lists, then the row's channel (or the empty record) shown.
  ChannelEditorForm(const AppState& state, const Language& language, int row, Prompt& prompt);

  int Row() const { return row_; }
  const ChannelRecord& Buffer() const { return buffer_; }

  // Every field except the receive frequency is enabled only while a receive
  // frequency is typed.
  bool FieldsEnabled() const { return !rxText.empty(); }
  // The PTT-ID code and decode belong to memory channels only.
  bool PttIdEnabled() const { return FieldsEnabled() && row_ >= 1 && row_ <= kMemoryChannelCount; }
  bool ShowsDtmfPttId() const { return dtmfEnabled_; }
  bool ShowsFiveTonePttId() const { return fiveToneEnabled_; }
  // The code list shown beside the signalling list: 0 none, else the kind.
  int ShownCodeList() const;

  // Reactions.
  void SetRxText(std::string text);
  void ChooseSignal(int position);
  void ChooseToneType(ToneSide& side, int position);
  void ChooseDtmfPttId(int position);
  void ChooseFiveTonePttId(int position);
  void SetReverse(bool on);
  void SetTalkAround(bool on);
  void SetPttIdCode(const std::string& text);

  // OK. Stored and Deleted close the dialog (the caller redraws the row and
  // the channel references were revalidated); KeptOpen leaves it open after
  // a message (focus into the receive field).
  Outcome Accept(AppState& state, Prompt& prompt);

  // The fields, public as a dialog's fields are.
  std::string rxText;
  std::string txText;
  std::array<std::string, kChannelNameBoxes> name;
  EditorList step, bandwidth, power, signal, squelch, dtmfPttId, fiveTonePttId, scrambler, busyLock;
  EditorList dtmfCode, twoToneCode, fiveToneCode;
  ToneSide tx, rx;
  bool txInhibit = false, reverse = false, talkAround = false, compander = false, scanSkip = false;
  // Advanced: carried by the rules above, shown collapsed.
  std::string offsetText;
  EditorList direction;
  EditorList extraDisplay;
  std::string pttIdCode;
  bool pttIdDecode = false;

 private:
  void FillLists(const AppState& state);
  void ShowBuffer(Prompt& prompt);
  void RebuildSquelch();
  void WriteRecord(ChannelRecord& record, const std::string& rxFreq, int offsetDirection,
                   const std::string& offset) const;

  const Language& language_;
  int row_;
  bool dtmfEnabled_;
  bool fiveToneEnabled_;
  double rxLow_;
  ChannelRecord buffer_;
  bool hasRecord_ = false;
  bool pttIdCodeEdited_ = false;
  ComboList squelchFull_;
};

// The extra-display list position of a stored value and back: values 0..2 are
// positions 0..2, 3 shows position 0, 4 and above position value - 1;
// positions above 2 store position + 1.
int ExtraDisplayPosition(int stored);
int ExtraDisplayValue(int position);

}  // namespace tolvaro
