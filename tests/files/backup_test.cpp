// Automatic backups: the image and the data file pair are written under a
// name that says when, which radio and which exchange; the 51st backup
// removes the oldest; a folder that cannot be written is reported; the
// folder, shared by the application and the command line, follows the user's
// XDG data folder.

#include "files/backup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/atomic_write.h"
#include "core/identity.h"
#include "core/platform_files.h"
#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;

class BackupTest : public ::testing::Test {
 protected:
  BackupTest() {
    testing::FillRandomConfiguration(state, 3, 9, 11);
    for (std::size_t i = 0; i < kImageSize; ++i) state.image.Span(i, 1)[0] = static_cast<std::uint8_t>(i * 7);
  }
  void SetSerial(std::string_view serial) {
    auto field = state.image.Span(32, 16);
    std::ranges::fill(field, std::uint8_t{0});
    std::ranges::copy(serial, field.begin());
  }

  AppState state;
  testing::TempDir dir;
  static constexpr std::time_t kNoon = 1'800'000'000;
};

TEST_F(BackupTest, WritesImageAndDataFilePairThatOpenBack) {
  SetSerial("SN 0042/7");
  std::string error;
  const std::string folder = dir.Path() + "/backups";
  const std::string dataPath = WriteBackup(state, folder, BackupKind::AfterRead, kNoon, error);
  ASSERT_FALSE(dataPath.empty()) << error;
  const std::string name = fs::path(dataPath).filename().string();
  // Date and time, model, band, serial number (made safe for a file name), kind.
  EXPECT_TRUE(name.find("_ZT-914_136-173.9975MHz_SNSN_0042_7_read.dat") != std::string::npos) << name;
  EXPECT_EQ(name.size(), std::string("yyyymmdd-hhmmss").size() + std::string("_ZT-914_136-173.9975MHz_SNSN_0042_7_read.dat").size());

  const auto image = ReadWholeFile(fs::path(dataPath).replace_extension(".img").string());
  ASSERT_TRUE(image);
  EXPECT_TRUE(std::ranges::equal(*image, state.image.All()));

  AppState opened;
  ScriptedPrompt prompt;
  ASSERT_TRUE(OpenDataFile(opened, dataPath, prompt, LanguageIndex::English));
  EXPECT_EQ(opened.channels, state.channels);
  EXPECT_EQ(opened.band.DataBandCode, 3);

  // An image without an identity (before a write) names no serial number.
  ClearRadioImage(state.image);
  const std::string write = WriteBackup(state, folder, BackupKind::BeforeWrite, kNoon, error);
  EXPECT_TRUE(write.ends_with("_ZT-914_136-173.9975MHz_write.dat")) << write;
}

// Backups hold the radio's password: the files and the folders made for them
// are the owner's only, whatever the umask, and a backup folder an older
// version left open is closed.
TEST_F(BackupTest, FilesAndFoldersAreTheOwnersOnly) {
  if (platform::IsWindows()) GTEST_SKIP() << "Windows has no permission bits: the profile folder's access list rules";
  const auto modeOf = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
  const mode_t umaskBefore = ::umask(0);
  const std::string folder = dir.Path() + "/data/tolvaro/backups";
  fs::create_directories(dir.Path() + "/data");
  std::string error;
  const std::string dataPath = WriteBackup(state, folder, BackupKind::AfterRead, kNoon, error);
  ::umask(umaskBefore);
  ASSERT_FALSE(dataPath.empty()) << error;
  for (const char* extension : {".img", ".dat", ".fre"})
    EXPECT_EQ(modeOf(fs::path(dataPath).replace_extension(extension)), fs::perms::owner_read | fs::perms::owner_write)
        << extension;
  EXPECT_EQ(modeOf(folder), fs::perms::owner_all);
  EXPECT_EQ(modeOf(dir.Path() + "/data/tolvaro"), fs::perms::owner_all);

  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  ASSERT_FALSE(WriteBackup(state, folder, BackupKind::AfterRead, kNoon + 1, error).empty()) << error;
  EXPECT_EQ(modeOf(folder), fs::perms::owner_all);
}

TEST_F(BackupTest, TheFiftyFirstRemovesTheOldest) {
  std::string error;
  std::vector<std::string> written;
  for (int i = 0; i < 51; ++i) {
    written.push_back(WriteBackup(state, dir.Path(), BackupKind::AfterRead, kNoon + i * 61, error));
    ASSERT_FALSE(written.back().empty()) << error;
  }
  // A file that is not a backup is never touched.
  std::ofstream(dir.Path() + "/notes.img") << "mine";
  PruneBackups(dir.Path());
  const auto kept = ListBackups(dir.Path());
  ASSERT_EQ(kept.size(), kBackupsKept);
  EXPECT_FALSE(fs::exists(written.front()));
  EXPECT_FALSE(fs::exists(fs::path(written.front()).replace_extension(".img")));
  EXPECT_FALSE(fs::exists(fs::path(written.front()).replace_extension(".fre")));
  EXPECT_TRUE(fs::exists(written[1]));
  EXPECT_TRUE(fs::exists(written.back()));
  EXPECT_TRUE(fs::exists(dir.Path() + "/notes.img"));
  EXPECT_EQ(fs::path(kept.front()).stem(), fs::path(written[1]).stem());
}

TEST_F(BackupTest, AFolderThatCannotBeWrittenIsReported) {
  std::ofstream(dir.Path() + "/file") << "x";
  std::string error;
  EXPECT_TRUE(WriteBackup(state, dir.Path() + "/file/backups", BackupKind::AfterRead, kNoon, error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(BackupFolder, FollowsTheXdgDataFolder) {
  if (platform::IsWindows()) GTEST_SKIP() << "Windows keeps backups under %LOCALAPPDATA% (UserFolders tests)";
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::string folder;
  };
  const Case cases[] = {
      {"/srv/data", "/srv/data/tolvaro/backups"},
      {std::nullopt, "/home/ana/.local/share/tolvaro/backups"},
      {"", "/home/ana/.local/share/tolvaro/backups"},  // set but empty counts as unset
  };
  const testing::ScopedEnv home("HOME", "/home/ana");
  for (const auto& c : cases) {
    const testing::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DefaultBackupFolder(), c.folder) << c.xdgDataHome.value_or("(unset)");
  }
}

}  // namespace
}  // namespace tolvaro
