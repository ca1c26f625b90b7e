#pragma once
// The communication book editor's logic: a working copy of the 128 entries
// shown in a three-column grid (number, call ID, name), the in-place edit of
// one cell at a time and its commit rules, and the book's own export and
// import file (1792 bytes, the entries in data-file layout).

#include <optional>
#include <string>

#include "config/app_state.h"
#include "core/prompt.h"
#include "shell/file_commands.h"
#include "text/language.h"

namespace tolvaro {

inline constexpr int kBookRows = static_cast<int>(kCommBookEntryCount);
inline constexpr int kBookCallIdWidth = 5;
inline constexpr int kBookNameWidth = 7;

// The book as its export file holds it: exactly 1792 bytes.
std::vector<std::uint8_t> CommBookFileBytes(const CommBook& book);
// The book of an export file: its first 1792 bytes (a longer file's tail is
// ignored); nothing when the file cannot be read or is shorter.
std::optional<CommBook> ReadCommBookFile(const std::string& path);

class CommBookForm {
 public:
  struct EditBox {
    std::string text;
    int maxLength;
  };

  CommBookForm(AppState& state, const Language& language);

  const CommBook& Working() const { return working_; }
  // Texts of grid row 1..128 (entry row - 1), column 0..2.
  std::string CellText(int row, int column) const;

  // Entering a cell commits the cell edited before; a call ID or name cell
  // then opens the edit box with the cell's text.
  std::optional<EditBox> EnterCell(int row, int column);
  int EditRow() const { return editRow_; }
  int EditColumn() const { return editColumn_; }
  // The edit box's text as its column's filter leaves it; only an edited
  // cell is written back when it is committed.
  void SetEditText(const std::string& text);
  const std::string& EditText() const { return editText_; }
  // Gives up what was typed into the open cell (Escape): the cell keeps its bytes.
  void DiscardEdit();
  // Commits the open edit; CloseEdit also forgets the cell (the box is hidden).
  void CommitEdit();
  void CloseEdit();

  // Import and export through the file dialog; a cancelled choice does
  // nothing. A file that cannot be read, or is shorter than a book, shows
  // "file error." and changes nothing; a failed export says so and leaves
  // any earlier file as it was. True when done.
  bool Import(FileChooser& chooser, Prompt& prompt);
  bool Export(FileChooser& chooser, Prompt& prompt);

  // OK: commits the open edit and the working copy becomes the live book.
  void Accept(AppState& state);
  // Every close (OK or Cancel) orders the live book by call ID.
  static void Close(AppState& state);

 private:
  void Commit(int row, int column);
  std::string FileError() const;

  AppState& state_;
  const Language& language_;
  CommBook working_;
  int editRow_ = 0;
  int editColumn_ = 0;
  std::string editText_;
  bool edited_ = false;
};

}  // namespace tolvaro
