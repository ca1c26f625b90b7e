#pragma once
// The 2-Tone editor's logic over a working copy of the configuration: the own
// code (sequence type and the tones A to D), the timings, and the 32-row
// decode table edited cell by cell. OK copies the working copy back and keeps
// the channels pointing at entries in use.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/channels.h"
#include "config/config_record.h"
#include "core/text_helpers.h"
#include "text/language.h"

namespace tolvaro {

// A list shown from a stored value: an out-of-range value shows the first
// item, and the record keeps its value unless the user picks an item.
struct StoredChoice {
  int position = 0;
  bool picked = false;
  static StoredChoice Of(int value, int offset, int count) {
    const int p = value - offset;
    return {p >= 0 && p < count ? p : 0, false};
  }
  // The user picks an item; picking the item already shown changes nothing.
  void Pick(int p) {
    if (p == position) return;
    position = p;
    picked = true;
  }
  // The value OK stores: the picked or valid position plus `offset`, else the stored value.
  template <typename T>
  void StoreInto(T& field, int offset, int count) const {
    const int stored = static_cast<int>(field) - offset;
    if (picked || (stored >= 0 && stored < count)) field = static_cast<T>(position + offset);
  }
};

struct TwoToneEditorLists {
  ComboList sequence, timing, timing4, resetTime, decodeResponse;
};
TwoToneEditorLists MakeTwoToneEditorLists(const Language& language);

inline constexpr int kTwoToneGridRows = 33;  // header and entries 0..31
inline constexpr int kTwoToneToneMin = 288;   // a tone field or cell takes 288 .. 3116 Hz
inline constexpr int kTwoToneToneMax = 3116;
inline constexpr int kTwoToneOkMin = 280;     // OK limits the tone fields to 280 .. 3116 Hz

struct GridCell {
  int row = 0;  // 1..32 for entries 0..31; 0 none
  int column = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

class TwoToneEditorForm {
 public:
  explicit TwoToneEditorForm(const ConfigRecord& live);

  const ConfigRecord& Working() const { return working_; }

  // Settings page.
  StoredChoice sequence, timing1, timing2, timing3, timing4, resetTime, decodeResponse;
  bool sideTone = false;
  const std::array<std::string, 4>& ToneTexts() const { return tones_; }
  // Which of the tone fields A..D the chosen sequence type uses.
  std::array<bool, 4> ToneEnabled() const;
  void ChooseSequence(int position) { sequence.Pick(position); }
  // Leaving a tone field: empty counts as 0; numbers are limited to 288..3116;
  // other text is refused and the field keeps its value. Returns the shown text.
  std::string LeaveToneField(int tone, std::string_view text);

  // Decode table: the text of entry row 1..32, column 1 (tone 1), 2 (tone 2),
  // 3 (name), derived from the entry; edits go into the entry at once.
  std::string Cell(int row, int column) const;
  // The cell whose editor is open (row 0: none).
  GridCell OpenCell() const { return open_; }
  // Entering a cell: a tone 2 or name cell of a row without tone 1 sends the
  // user to its tone 1 cell, unless the tone 1 editor of that row holds a
  // number. The open editor (holding `openText`) is committed first. Returns
  // the cell whose editor opens.
  GridCell EnterCell(GridCell cell, std::string_view openText);
  // Commits an editor's text into its cell and the working copy; false when
  // the text was refused (the cell keeps its value).
  bool CommitCell(GridCell cell, std::string_view text);
  // Closes the open editor after committing it (scrolling).
  void CloseEditor(std::string_view openText);
  // Enter in the open editor: the cell to go to next.
  GridCell EnterKey(std::string_view openText);

  // OK: commits the open editor, saves the settings, copies the working copy
  // back into `live` and repairs the channels' 2-Tone and 5-Tone references.
  void Accept(std::string_view openText, std::array<std::string, 4> toneTexts, ConfigRecord& live,
              ChannelList& channels);

 private:
  void ShowRecord();
  void SaveSettings(const std::array<std::string, 4>& toneTexts);
  TwoToneEntry& EntryOfRow(int row) { return working_.TwoTone.Entry[static_cast<std::size_t>(row - 1)]; }

  ConfigRecord working_;
  std::array<std::string, 4> tones_;
  GridCell open_{};
};

}  // namespace tolvaro
