#include "editors/comm_book_editor.h"


#include "core/text_helpers.h"
#include "editors/text_filter.h"
#include "core/atomic_write.h"
#include "core/byte_stream.h"
#include "core/file_read.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {

namespace {

// The text a committed cell stores: empty becomes one NUL, a text shorter
// than the field ends with a NUL; the field pads with spaces.
template <std::size_t N>
FixedText<N> CellValue(std::string s) {
  if (s.empty()) s.assign(1, '\0');
  else if (s.size() < N) s.push_back('\0');
  return FixedText<N>::From(s);
}

}  // namespace

std::vector<std::uint8_t> CommBookFileBytes(const CommBook& book) {
  ByteWriter out;
  Serialize(out, book);
  return out.Bytes();
}

std::optional<CommBook> ReadCommBookFile(const std::string& path) {
  // A book file far larger than a book is refused before it is read.
  auto read = ReadFileUpTo(path, kSmallFileLimit);
  if (!read.Ok() || read.bytes.size() < kCommBookFileSize) return std::nullopt;
  read.bytes.resize(kCommBookFileSize);
  ByteReader reader(read.bytes);
  CommBook book;
  Deserialize(reader, book);
  if (reader.Failed()) return std::nullopt;
  return book;
}

CommBookForm::CommBookForm(AppState& state, const Language& language)
    : state_(state), language_(language), working_(state.config.Book) {}

std::string CommBookForm::CellText(int row, int column) const {
  if (row < 1 || row > kBookRows) return {};
  const CommBookEntry& e = working_[static_cast<std::size_t>(row - 1)];
  switch (column) {
    case 0: return std::to_string(e.Index);
    case 1: return e.CallId.Text();
    default: return e.Name.Text();
  }
}

std::optional<CommBookForm::EditBox> CommBookForm::EnterCell(int row, int column) {
  if (row == editRow_ && column == editColumn_) return std::nullopt;
  Commit(editRow_, editColumn_);
  editRow_ = row;
  editColumn_ = column;
  if (row < 1 || row > kBookRows || (column != 1 && column != 2)) {
    editText_.clear();
    return std::nullopt;
  }
  editText_ = CellText(row, column);
  edited_ = false;
  return EditBox{editText_, column == 1 ? kBookCallIdWidth : kBookNameWidth};
}

void CommBookForm::SetEditText(const std::string& text) {
  editText_ = editColumn_ == 1 ? FilterText(text, DigitKey, kBookCallIdWidth)
                               : FilterText(text, BookNameKey, kBookNameWidth);
  edited_ = true;
}

void CommBookForm::DiscardEdit() {
  editText_ = CellText(editRow_, editColumn_);
  edited_ = false;
}

void CommBookForm::Commit(int row, int column) {
  // A cell only visited keeps its bytes: the character rules apply to what
  // the user brings in, not to a name read from a radio.
  if (!edited_) return;
  edited_ = false;
  if (row < 1 || row > kBookRows || column < 1 || column > 2) return;
  CommBookEntry& e = working_[static_cast<std::size_t>(row - 1)];
  // Only what the column's filter takes reaches the record, however the
  // text came into the box.
  if (column == 1) {
    e.CallId = CellValue<kBookCallIdWidth>(FilterText(TrimAtNul(editText_), DigitKey, kBookCallIdWidth));
  } else {
    e.Name = CellValue<kBookNameWidth>(FilterText(TrimAtNul(editText_), BookNameKey, kBookNameWidth));
  }
}

void CommBookForm::CommitEdit() { Commit(editRow_, editColumn_); }

void CommBookForm::CloseEdit() {
  CommitEdit();
  editRow_ = 0;
  editColumn_ = 0;
  editText_.clear();
  edited_ = false;
}

std::string CommBookForm::FileError() const { return MessageText(Msg::FileError, language_.Index()); }

bool CommBookForm::Import(FileChooser& chooser, Prompt& prompt) {
  const auto path = chooser.OpenFile(language_.Text(TextKey::CommBookFileFilter), state_.file.CommBookFileName);
  if (!path) return false;
  state_.file.CommBookFileName = *path;
  const auto book = ReadCommBookFile(*path);
  if (!book) {
    prompt.Tell(FileError(), PromptIcon::Critical);
    return false;
  }
  // A stale edit never overwrites the imported entries.
  editRow_ = 0;
  editColumn_ = 0;
  editText_.clear();
  edited_ = false;
  working_ = *book;
  return true;
}

bool CommBookForm::Export(FileChooser& chooser, Prompt& prompt) {
  const auto path = chooser.SaveFile(language_.Text(TextKey::CommBookFileFilter), state_.file.CommBookFileName);
  if (!path) return false;
  state_.file.CommBookFileName = *path;
  CommitEdit();
  if (!WriteFileAtomically(*path, CommBookFileBytes(working_))) {
    prompt.Tell(FileError(), PromptIcon::Critical);
    return false;
  }
  return true;
}

void CommBookForm::Accept(AppState& state) {
  CommitEdit();
  state.config.Book = working_;
}

void CommBookForm::Close(AppState& state) { SortCommBook(state.config.Book); }

}  // namespace tolvaro
