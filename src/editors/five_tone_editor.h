#pragma once
// The 5-Tone editor's logic over a working copy of the configuration: the
// system settings and own identity, the PTT ID begin and end codes, the eight
// information codes and the 100-row decode table with its special calls. OK
// copies the working copy back (the decode time included) and keeps the
// channels and the emergency alert pointing at entries in use.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels.h"
#include "config/config_record.h"
#include "core/prompt.h"
#include "core/text_helpers.h"
#include "editors/two_tone_editor.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr int kFiveToneGridRows = 101;  // header and entries 0..99
inline constexpr std::string_view kResetSpecialCallQuestion = "Reset Special Call of this channel,OK or Not?";

struct FiveToneEditorLists {
  ComboList standard, decodeResponse, toneLength, preSendDelay, resetTime, postSendDelay, pauseTime;
  ComboList firstDigitDelay, pauseLength, pauseCode, decodeTime;
  ComboList infoNumber, infoFunction, infoResponse;
};
FiveToneEditorLists MakeFiveToneEditorLists(const Language& language);

// The information box of a tone standard: its tones and default tone length.
std::string StandardInfoText(int standard, const Language& language);

// The PTT ID begin or end frame.
struct PttIdFrame {
  int standard = 0;
  int toneLength = 4;  // position in 30..100 (70)
  std::string code;
};

struct InfoCodeFields {
  int function = 0;
  int response = 0;
  std::string code;
  std::string name;
  bool responseEnabled = true;
  int responseCount = 3;  // function 1 offers only the first two responses
  bool nameEnabled = false;
};

struct FiveToneEditorFields {
  std::string ownId;
  int standard = 0;
  int decodeResponse = 0;
  int toneLength = 4;
  int preSendDelay = 0;    // 10 .. 2550 ms
  int resetTime = 0;
  int postSendDelay = 0;
  int pauseTime = 0;       // 0 off, else 5 + position - 1
  int firstDigitDelay = 0;
  int pauseLength = 0;     // 0 .. 2550 ms
  int pauseCode = 0;       // 0 off, B, C, D, F
  int decodeTime = 0;      // 0 .. 2000 ms
  bool sideTone = false;
  std::array<PttIdFrame, 2> ptt;  // begin, end
  InfoCodeFields info;
};

// Grid columns: 1 kind, 2 code, 3 standard, 4 tone length (ms), 5 name.
enum FiveToneColumn { kKindColumn = 1, kCodeColumn, kStandardColumn, kToneLengthColumn, kNameColumn };

class FiveToneEditorForm {
 public:
  explicit FiveToneEditorForm(const ConfigRecord& live, const Language& language);

  ConfigRecord& Working() { return working_; }
  FiveToneEditorFields& Fields() { return fields_; }
  const FiveToneEditorFields& Fields() const { return fields_; }
  bool PauseLengthEnabled() const { return fields_.pauseCode != 0; }

  // Choosing a standard in the settings or a PTT ID frame sets the tone length
  // field to the standard's default.
  void ChooseStandard(int standard);
  void ChoosePttStandard(int frame, int standard);

  // Information codes 1..8 (0 before the first is shown).
  int CurrentInfoCode() const { return currentInfo_; }
  void ChooseInfoCode(int number);
  void ChooseInfoFunction(int function);

  // Leaving the own identity: with 5 digits or more it is stored and every
  // code carrying the identity follows it (true); with fewer, false (the
  // caller shows MsgKey::CodesNeedFiveDigits and puts the focus back).
  bool LeaveOwnId(std::string_view openText);

  // Decode table: the cell texts of row 1..100, derived from its entry (a
  // free entry shows the first standard and 70 ms).
  std::string Cell(int row, int column) const;
  // Whether a cell opens an editor: special-call codes change only through
  // the special call editor, and rows without a code (PTT ID calls aside)
  // open only their code cell.
  bool CellOpens(GridCell cell) const;
  GridCell OpenCell() const { return open_; }
  // The grid's current row (the last cell entered; 0 before any).
  int CurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row) { currentRow_ = row; }
  // Entering a cell: commits the open editor and returns the cell whose
  // editor opens, or nothing (special-call code cells, and cells of rows
  // without a code).
  std::optional<GridCell> EnterCell(GridCell cell, std::string_view openText);
  // Applies a cell's text to its entry at once; text equal to what the cell
  // shows writes nothing.
  void CommitCell(GridCell cell, std::string_view text);
  void CloseEditor(std::string_view openText);
  // Enter in the code editor: the next column when the code is not empty,
  // else the next row.
  std::optional<GridCell> EnterKey(std::string_view openText);
  // Choosing a standard in the grid's list sets the row's tone length to the
  // standard's default.
  void ChooseGridStandard(int row, int standard);
  // The special call editor composed a call into a row's entry: its code
  // cell shows `codeText` until the record is shown again, and OK brings the
  // code to its store form.
  void ShowComposedCall(int row, std::string codeText);
  // Double click: resets a special call after the user agrees.
  bool ResetSpecialCall(int row, Prompt& prompt);

  // OK: false when the identity is not 5 digits (MsgKey::CodesNeedFiveDigits)
  // or the information codes fail their check (WakeUpCodeMissing and/or
  // InfoCodesClash); otherwise copies the working copy back and repairs the
  // references.
  bool Accept(std::string_view openText, Prompt& prompt, ConfigRecord& live, ChannelList& channels);

  // Saves the form into the working copy (the open editor must have been
  // committed before).
  void SaveForm();

  // The code the record holds for a decode entry or PTT ID code: cut to its
  // length, completed with "E" where it is shorter.
  static std::string CodeOf(const ToneCodeEntry& entry);
  // The kind cell's text of a special call: 0 data call, 1 "ANI", 2 "PTTID".
  std::string KindText(int type) const;

 private:
  void ShowRecord();
  std::array<std::string, 5> RowCells(int row) const;
  void SaveRow(int row);
  void ShowInfoCode();
  void SaveInfoCode();
  ToneCodeEntry& EntryOfRow(int row) { return working_.FiveTone.Entry[static_cast<std::size_t>(row - 1)]; }
  const ToneCodeEntry& EntryOfRow(int row) const {
    return working_.FiveTone.Entry[static_cast<std::size_t>(row - 1)];
  }

  // What the grid knows of a row beyond its entry since the record was last
  // shown: whether its code was edited (OK then brings it to its store form)
  // and the code text the special call editor gave it.
  struct RowEdit {
    bool codeEdited = false;
    std::optional<std::string> composedCode;
  };

  const Language& language_;
  ConfigRecord working_;
  FiveToneEditorFields fields_;
  // What the form showed when the record was last shown: saving writes back
  // only the fields and information code the user changed, so a plain OK
  // keeps every stored byte (out-of-range values aside, which showing
  // repairs). Grid edits go into the entries at once.
  FiveToneEditorFields shown_;
  InfoCodeFields shownInfo_;
  // The identity the record was last shown with: the grid recognises ANI
  // calls by it.
  std::string previousId_;
  int currentInfo_ = 0;
  std::array<RowEdit, kFiveToneEntryCount> rowEdits_{};
  GridCell open_{};
  int currentRow_ = 0;
};

// Whether the information codes pass: OptionKey::WakeUpCodeMissing when a kill
// or stun code has no wake-up code, OptionKey::InfoCodesClash when a kill, stun
// or wake-up code equals a code of another function. Shows each failing
// message, WakeUpCodeMissing first.
bool CheckInfoCodes(const std::array<InfoCodeEntry, kFiveToneInfoCodeCount>& codes, Prompt& prompt,
                    const Language& language);

}  // namespace tolvaro
