// Saving a data file pair where POSIX file system objects are involved:
// symbolic links to the files, and a named pipe in the place of one; and
// opening one whose permission bits keep its user out.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/data_file.h"
#include "files/data_file_format.h"
#include "files/file_fixtures.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

using testing::FillRandomConfiguration;
using testing::TempDir;

// A channel file its user may not read is named with the system's reason,
// and the open changes nothing.
TEST(DataFileOpen, AnUnreadableChannelFileIsNamedWithItsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  const std::string dat = dir.File("bad.dat"), fre = dir.File("bad.fre");
  testing::WriteBytes(dat, testing::RandomDataFile(3, 4, 9));
  testing::WriteBytes(fre, testing::RandomChannelFile(4, 9));
  ASSERT_EQ(::chmod(fre.c_str(), 0), 0);
  AppState state;
  FillRandomConfiguration(state, 49, 7, 2);
  const AppState before = state;
  ScriptedPrompt prompt;
  EXPECT_FALSE(OpenDataFile(state, dat, prompt, LanguageIndex::English));
  ASSERT_EQ(prompt.Messages().size(), 1U);
  EXPECT_EQ(prompt.Messages()[0].details, fre + "\ncannot be read (Permission denied)");
  EXPECT_EQ(state.config, before.config);
  EXPECT_EQ(state.channels, before.channels);
}

// A configuration kept in another folder through links (a synced folder) is
// saved into the files the links name, and the links stay; a data file name
// that is a pipe is refused with the reason in the message's details, in the
// run's language, and nothing changes.
TEST(DataFileSave, WritesThroughLinksAndRefusesWhatIsNoFile) {
  TempDir dir;
  TempDir synced;
  AppState state;
  FillRandomConfiguration(state, 49, 12, 5);
  ScriptedPrompt prompt;
  ASSERT_TRUE(SaveDataFileAs(state, synced.File("radio.dat"), prompt, LanguageIndex::English));
  std::filesystem::create_symlink(synced.File("radio.dat"), dir.File("radio.dat"));
  std::filesystem::create_symlink(synced.File("radio.fre"), dir.File("radio.fre"));
  FillRandomConfiguration(state, 49, 30, 6);
  ASSERT_TRUE(SaveDataFileAs(state, dir.File("radio.dat"), prompt, LanguageIndex::English));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("radio.dat")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("radio.fre")));
  EXPECT_EQ(std::filesystem::file_size(synced.File("radio.fre")), 30 * kChannelFileRecordSize);
  AppState reopened;
  ASSERT_TRUE(OpenDataFile(reopened, synced.File("radio.dat"), prompt, LanguageIndex::English));
  EXPECT_EQ(reopened.channels, state.channels);
  EXPECT_TRUE(prompt.Texts().empty());

  ASSERT_EQ(::mkfifo(dir.File("pipe.dat").c_str(), 0644), 0);
  for (const auto language : {LanguageIndex::English, LanguageIndex::Chinese}) {
    ScriptedPrompt refused;
    EXPECT_FALSE(SaveDataFileAs(state, dir.File("pipe.dat"), refused, language));
    ASSERT_EQ(refused.Messages().size(), 1U);
    EXPECT_EQ(refused.Messages()[0].text, MessageText(Msg::FileError, language));
    EXPECT_EQ(refused.Messages()[0].details,
              dir.File("pipe.dat") + "\n" + MessageText(Msg::NotARegularFile, language));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("pipe.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("pipe.fre")));
  }
}

}  // namespace
}  // namespace tolvaro
