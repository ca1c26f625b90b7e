// The communication book editor's form model: cell commit rules, the sort on
// close, and the export and import file.

#include "editors/comm_book_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tolvaro {
namespace {

struct Chooser : FileChooser {
  std::optional<std::string> answer;
  std::string preset;
  std::optional<std::string> OpenFile(const std::string&, const std::string& p) override {
    preset = p;
    return answer;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::string& p) override {
    preset = p;
    return answer;
  }
};

class CommBookEditorTest : public ::testing::Test {
 protected:
  void Type(CommBookForm& form, int row, int column, const std::string& text) {
    form.EnterCell(row, column);
    form.SetEditText(text);
  }
  AppState state;
  Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  ScriptedPrompt prompt;
  Chooser chooser;
  testing::TempDir dir;
};

TEST_F(CommBookEditorTest, CellCommitRules) {
  CommBookForm form(state, en);
  EXPECT_FALSE(form.EnterCell(1, 0));  // the number column opens no box
  Type(form, 1, 2, "ab 1~");
  EXPECT_EQ(form.EditText(), "AB 1");
  Type(form, 1, 1, "7");  // entering this cell commits the name
  Type(form, 2, 1, "ab");  // letters never reach a call ID
  Type(form, 3, 1, "12345");
  Type(form, 3, 2, "");
  form.EnterCell(4, 0);
  EXPECT_EQ(form.Working()[0].Name.Raw(), std::string("AB 1\0  ", 7));
  EXPECT_EQ(form.CellText(1, 2), "AB 1");
  EXPECT_EQ(form.Working()[0].CallId.Raw(), std::string("7\0   ", 5));
  EXPECT_EQ(form.CellText(1, 1), "7");
  EXPECT_EQ(form.Working()[1].CallId.Raw(), std::string("\0    ", 5));
  EXPECT_EQ(form.Working()[2].CallId.Raw(), "12345");
  EXPECT_EQ(form.Working()[2].Name.Raw(), std::string("\0      ", 7));
  EXPECT_EQ(form.CellText(3, 2), "");
  // The box's text when it opens is the cell's.
  const auto box = form.EnterCell(3, 1);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "12345");
  EXPECT_EQ(box->maxLength, 5);
}

// Names and call IDs read from a radio keep their bytes when their cells are
// only visited; an edit of the same cell applies the character rules.
TEST_F(CommBookEditorTest, VisitedCellsKeepTheirBytes) {
  const std::array<std::string, 3> names = {std::string("ab-c\0  ", 7), std::string("Jo.K\0  ", 7),
                                            std::string("\xB2\xE2\xCA\xD4\0  ", 7)};
  for (std::size_t n = 0; n < names.size(); ++n) state.config.Book[n].Name = FixedText<7>::From(names[n]);
  state.config.Book[3].CallId = FixedText<5>::From(std::string("12A\0 ", 5));
  const CommBook before = state.config.Book;

  CommBookForm form(state, en);
  for (int row = 1; row <= 4; ++row)
    for (int column : {1, 2, 0}) form.EnterCell(row, column);
  form.Accept(state);
  EXPECT_EQ(state.config.Book, before);

  CommBookForm edit(state, en);
  Type(edit, 1, 2, edit.CellText(1, 2));  // the same text, typed again
  Type(edit, 4, 1, edit.CellText(4, 1));
  edit.Accept(state);
  EXPECT_EQ(state.config.Book[0].Name.Raw(), std::string("ABC\0   ", 7));
  EXPECT_EQ(state.config.Book[3].CallId.Raw(), std::string("12\0  ", 5));
  EXPECT_EQ(state.config.Book[1], before[1]);
}

TEST_F(CommBookEditorTest, OkCopiesAndEveryCloseSorts) {
  CommBookForm form(state, en);
  Type(form, 1, 1, "300");
  Type(form, 2, 1, "25");
  Type(form, 3, 1, "1000");
  form.Accept(state);
  CommBookForm::Close(state);
  EXPECT_EQ(state.config.Book[0].CallId.Text(), "1000");
  EXPECT_EQ(state.config.Book[1].CallId.Text(), "25");
  EXPECT_EQ(state.config.Book[2].CallId.Text(), "300");
  EXPECT_TRUE(state.config.Book[3].IsEmpty());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(state.config.Book[static_cast<std::size_t>(i)].Index, i);

  // Cancel: the live entries keep their content, still sorted on close.
  state.config.Book[0].CallId = FixedText<5>::WithNul("9");
  CommBookForm cancelled(state, en);
  Type(cancelled, 1, 1, "111");
  CommBookForm::Close(state);
  EXPECT_EQ(state.config.Book[2].CallId.Text(), "9");
  EXPECT_EQ(state.config.Book[0].CallId.Text(), "25");
}

TEST_F(CommBookEditorTest, ExportWritesTheBookLayout) {
  const std::string path = dir.Path() + "/book.cb";
  chooser.answer = path;
  CommBookForm form(state, en);
  ASSERT_TRUE(form.Export(chooser, prompt));
  EXPECT_EQ(chooser.preset, "new.cb");
  EXPECT_EQ(state.file.CommBookFileName, path);
  const auto raw = testing::ReadBytes(path);
  const std::string bytes(raw.begin(), raw.end());
  ASSERT_EQ(bytes.size(), 1792u);
  for (std::size_t n = 0; n < 128; ++n) {
    const std::string entry = bytes.substr(14 * n, 14);
    EXPECT_EQ(entry, std::string(1, static_cast<char>(n)) + std::string("\0\0    \0      ", 13)) << n;
  }

  chooser.answer = dir.Path() + "/missing/book.cb";
  EXPECT_FALSE(form.Export(chooser, prompt));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
}

// A file that cannot be read, or is shorter than a book, is an error that
// changes nothing; a longer file gives its first 1792 bytes; odd indexes are
// kept and the sort on close still moves whole entries.
TEST_F(CommBookEditorTest, ImportOfShortLongAndOddFiles) {
  CommBook source;
  for (std::size_t n = 0; n < 128; ++n) {
    source[n].Index = static_cast<std::int16_t>(n % 2 ? 300 + n : -static_cast<int>(n));
    source[n].CallId = FixedText<5>::WithNul(std::to_string((n * 37) % 1000));
    source[n].Name = FixedText<7>::WithNul("N" + std::to_string(n));
  }
  auto bytes = CommBookFileBytes(source);
  ASSERT_EQ(bytes.size(), 1792u);

  const std::string shortFile = dir.Path() + "/short.cb";
  testing::WriteBytes(shortFile, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 1791));
  const CommBook before = state.config.Book;
  CommBookForm form(state, en);
  for (const std::string& bad : {shortFile, dir.Path() + "/none.cb", dir.Path()}) {
    chooser.answer = bad;
    EXPECT_FALSE(form.Import(chooser, prompt));
    EXPECT_TRUE(form.Working() == before);
  }
  EXPECT_EQ(prompt.Texts().size(), 3u);

  const std::string longFile = dir.Path() + "/long.cb";
  bytes.resize(4000, 0x41);
  testing::WriteBytes(longFile, bytes);
  Type(form, 1, 1, "555");  // an open edit must not land on the imported entry
  chooser.answer = longFile;
  ASSERT_TRUE(form.Import(chooser, prompt));
  EXPECT_TRUE(form.Working() == source);
  EXPECT_EQ(form.CellText(2, 0), "301");
  form.Accept(state);
  EXPECT_TRUE(state.config.Book == source);
  CommBookForm::Close(state);
  auto sorted = state.config.Book.entries;
  auto original = source.entries;
  for (std::size_t n = 0; n < 128; ++n) {
    EXPECT_EQ(sorted[n].Index, static_cast<std::int16_t>(n));
    sorted[n].Index = original[n].Index = 0;
  }
  const auto key = [](const CommBookEntry& e) { return e.CallId.Raw() + e.Name.Raw(); };
  std::sort(sorted.begin(), sorted.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
  std::sort(original.begin(), original.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
  EXPECT_TRUE(sorted == original);
}

}  // namespace
}  // namespace tolvaro
