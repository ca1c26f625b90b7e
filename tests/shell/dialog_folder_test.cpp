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

}  // namespace
}  // namespace tolvaro
