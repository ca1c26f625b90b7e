// The communication book's export file, imported as the book editor does it:
// any bytes import without a crash; a file of at least 1792 bytes imports
// exactly its first 1792 (exported again, they come back unchanged), a
// shorter one says "file error." and changes nothing. Closing the editor
// orders the book (a permutation of the imported entries, renumbered), and
// the ordered book survives a write to the radio's memory and a read back.

#include <algorithm>
#include <memory>

#include "config/app_state.h"
#include "core/comm_book.h"
#include "editors/comm_book_editor.h"
#include "fuzz_support.h"
#include "testing/scripted_prompt.h"

using namespace tolvaro;

namespace {

// Answers every file dialog with one path.
class FixedChooser : public FileChooser {
 public:
  explicit FixedChooser(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return path_; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return path_; }

 private:
  std::string path_;
};

// Entries compared without the position, which every sort renumbers.
bool SameEntries(const CommBook& a, const CommBook& b) {
  auto key = [](const CommBookEntry& e) {
    return std::pair(e.CallId.Raw(), e.Name.Raw());
  };
  std::vector<std::pair<std::string, std::string>> left, right;
  for (const auto& e : a.entries) left.push_back(key(e));
  for (const auto& e : b.entries) right.push_back(key(e));
  std::ranges::sort(left);
  std::ranges::sort(right);
  return left == right;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  folder.Empty();
  const std::span<const std::uint8_t> input(data, size);
  FixedChooser chooser(folder.Put("book.cbk", input));

  auto state = std::make_unique<AppState>();
  const CommBook before = state->config.Book;
  const Language language;
  ScriptedPrompt prompt;
  CommBookForm form(*state, language);
  const bool imported = form.Import(chooser, prompt);
  FUZZ_CHECK(imported == (size >= kCommBookFileSize));
  if (!imported) {
    FUZZ_CHECK(prompt.Messages().size() == 1 && form.Working() == before);
    return 0;
  }
  FUZZ_CHECK(prompt.Messages().empty());
  FUZZ_CHECK(std::ranges::equal(CommBookFileBytes(form.Working()), input.first(kCommBookFileSize)));

  const CommBook importedBook = form.Working();
  form.Accept(*state);
  CommBookForm::Close(*state);
  const CommBook& sorted = state->config.Book;
  FUZZ_CHECK(SameEntries(sorted, importedBook));
  for (std::size_t n = 0; n < kCommBookEntryCount; ++n) {
    FUZZ_CHECK(sorted[n].Index == static_cast<std::int16_t>(n));
    if (n > 0) FUZZ_CHECK(CallIdSortKey(sorted[n - 1].CallId) <= CallIdSortKey(sorted[n].CallId));
  }

  // Written to the radio's memory and read back, the book holds the same
  // entries the second time round. Their order may differ: a call ID that is
  // not all digits (possible only through a file) sorts by its own key but is
  // written as an empty ID, and the next write sorts that entry to the end.
  CommBook written = sorted;
  EncodeCommBook(written, state->image);
  CommBook readBack;
  DecodeCommBook(state->image, readBack);
  CommBook again = readBack;
  EncodeCommBook(again, state->image);
  CommBook readAgain;
  DecodeCommBook(state->image, readAgain);
  FUZZ_CHECK(SameEntries(readAgain, readBack));
  return 0;
}
