#include "shell/dialog_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace tolvaro {
namespace {

// The current file's folder first, then the last folder used, then the
// documents folder, then home; folders that are gone and untitled files are
// passed over.
TEST(DialogFolder, CurrentFileThenLastFolderThenDocumentsThenHome) {
  testing::TempDir temp;
  const auto data = temp.Path() + "/data";
  const auto last = temp.Path() + "/last";
  std::filesystem::create_directory(data);
  std::filesystem::create_directory(last);
  const auto docs = temp.Path() + "/Documents";
  std::filesystem::create_directory(docs);
  const auto home = temp.Path();
  const struct {
    std::string current, last, want;
  } cases[] = {
      {data + "/radio.dat", last, data},
      {temp.Path() + "/gone/radio.dat", last, last},  // the file's folder was removed
      {"new.dat", last, last},                        // untitled: no folder
      {"", last, last},
      {"new.dat", temp.Path() + "/gone", docs},
      {"", "", docs},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DialogStartFolder(c.current, c.last, docs, home), c.want) << c.current << " " << c.last;
  // No documents folder: the dialog would read its name as a file name.
  EXPECT_EQ(DialogStartFolder("", "", temp.Path() + "/NoDocuments", home), home);
  EXPECT_EQ(FolderOfPath(data + "/radio.dat"), data);
  EXPECT_EQ(FolderOfPath("radio.dat"), "");
}

// A save dialog's name always ends in a suffix its filter names: a name
// without one or with another gets the filter's, so an export never writes a
// data file.
TEST(DialogFolder, SavedNameEndsInTheFilterSuffix) {
  EXPECT_EQ(FilterSuffixes("CSV file (*.csv)"), std::vector<std::string>{"csv"});
  EXPECT_EQ(FilterSuffixes("Images (*.png *.jpg)"), (std::vector<std::string>{"png", "jpg"}));
  EXPECT_TRUE(FilterSuffixes("All files (*)").empty());
  const struct {
    const char* path;
    const char* filter;
    const char* want;
  } cases[] = {
      {"/d/chan", "CSV file (*.csv)", "/d/chan.csv"},
      {"/d/a.dat", "CSV file (*.csv)", "/d/a.dat.csv"},
      {"/d/a.CSV", "CSV file (*.csv)", "/d/a.CSV"},
      {"/d/x.dat", "Data File (*.dat)", "/d/x.dat"},
      {"/d/x", "Data File (*.dat)", "/d/x.dat"},
      {"/d/book", "Communication book (*.cb)", "/d/book.cb"},
      {"/d/book.cb", "通讯录文件 (*.cb)", "/d/book.cb"},
      {"/d/adjust", "Test Data File (*.ted)", "/d/adjust.ted"},
      {"/d.csv/chan", "CSV file (*.csv)", "/d.csv/chan.csv"},  // the folder's name does not count
      {"/d/.csv", "CSV file (*.csv)", "/d/.csv.csv"},
      {"/d/any", "All files (*)", "/d/any"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathWithFilterSuffix(c.path, c.filter), c.want) << c.path << " " << c.filter;
}

}  // namespace
}  // namespace tolvaro
