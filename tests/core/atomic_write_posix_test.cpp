// Whole-file writes on real files in a temporary folder: links are written
// through, permissions kept, and anything that is not a regular file is never
// replaced.

#include "core/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const std::vector<std::uint8_t> kOld{1, 2, 3};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(AtomicWrite, WritesThroughLinksToTheFileTheyName) {
  struct Case {
    const char* why;
    const char* link;      // what the link in the folder holds
    const char* real;      // the file it leads to, relative to the folder
    bool realExists;
  };
  for (const auto& c : {Case{"relative link", "real.img", "real.img", true},
                        Case{"link into a subfolder", "sub/real.img", "sub/real.img", true},
                        Case{"link to a link", "second.img", "real.img", true},
                        Case{"link to a file not made yet", "sub/later.img", "sub/later.img", false}}) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    fs::create_directory(dir.File("sub"));
    if (c.realExists) WriteBytes(dir.File(c.real), kOld);
    if (std::string(c.link) == "second.img") fs::create_symlink("real.img", dir.File("second.img"));
    fs::create_symlink(c.link, dir.File("link.img"));

    WriteFailure failure;
    ASSERT_TRUE(WriteFileAtomically(dir.File("link.img"), kNew, &failure)) << WriteFailureText(failure);
    EXPECT_TRUE(fs::is_symlink(dir.File("link.img")));
    EXPECT_EQ(fs::read_symlink(dir.File("link.img")), c.link);
    EXPECT_EQ(ReadBytes(dir.File(c.real)), kNew);
  }
}

TEST(AtomicWrite, AbsoluteLinkOfAPairIsWrittenThroughAndKept) {
  TempDir dir;
  TempDir synced;  // say, a synced folder the configuration lives in
  WriteBytes(synced.File("radio.dat"), kOld);
  WriteBytes(synced.File("radio.fre"), kOld);
  fs::create_symlink(synced.File("radio.dat"), dir.File("radio.dat"));
  fs::create_symlink(synced.File("radio.fre"), dir.File("radio.fre"));
  const std::vector<FileContent> files{{dir.File("radio.dat"), kNew}, {dir.File("radio.fre"), kNew}};
  ASSERT_TRUE(WriteFilesAtomically(files));
  for (const char* name : {"radio.dat", "radio.fre"}) {
    EXPECT_TRUE(fs::is_symlink(dir.File(name))) << name;
    EXPECT_EQ(ReadBytes(synced.File(name)), kNew) << name;
  }
  // Nothing is left beside either end.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(synced.Path()), fs::directory_iterator()), 2);
}

TEST(AtomicWrite, KeepsThePermissionsOfTheFileItReplaces) {
  TempDir dir;
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0604}}) {
    const auto path = dir.File("kept.csv");
    WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(ReadBytes(path), kNew);
  }
  // A new file gets the mode asked for: backups and traces are the owner's only.
  const FileContent secret{dir.File("secret.img"), kNew, 0600};
  ASSERT_TRUE(WriteFilesAtomically(std::span(&secret, 1)));
  EXPECT_EQ(ModeOf(secret.path), 0600U);
}

TEST(AtomicWrite, RefusesTargetsThatAreNoRegularFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
  fs::create_directory(dir.File("folder"));
  fs::create_symlink("pipe", dir.File("link-to-pipe"));
  // (Devices are refused the same way; a test never aims at a real one.)
  for (const std::string name : {"pipe", "folder", "link-to-pipe"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    const auto before = fs::symlink_status(path).type();
    WriteFailure failure;
    EXPECT_FALSE(WriteFileAtomically(path, kNew, &failure));
    EXPECT_TRUE(failure.notAFile);
    EXPECT_EQ(failure.path, path);
    EXPECT_NE(WriteFailureText(failure).find("not a regular file"), std::string::npos);
    EXPECT_EQ(fs::symlink_status(path).type(), before);
  }
  // A pair with one such member writes neither.
  WriteBytes(dir.File("radio.dat"), kOld);
  const std::vector<FileContent> pair{{dir.File("radio.dat"), kNew}, {dir.File("pipe"), kNew}};
  WriteFailure failure;
  EXPECT_FALSE(WriteFilesAtomically(pair, SystemCalls(), &failure));
  EXPECT_EQ(failure.path, dir.File("pipe"));
  EXPECT_EQ(ReadBytes(dir.File("radio.dat")), kOld);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 4);
}

TEST(AtomicWrite, FailureNamesTheFileAndTheSystemsReason) {
  TempDir dir;
  WriteFailure failure;
  EXPECT_FALSE(WriteFileAtomically(dir.File("no-such-folder/x.csv"), kNew, &failure));
  EXPECT_FALSE(failure.notAFile);
  EXPECT_EQ(failure.error, ENOENT);
  EXPECT_EQ(WriteFailureText(failure), dir.File("no-such-folder/x.csv") + ": No such file or directory");
  fs::create_symlink("loop", dir.File("loop"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("loop"), kNew, &failure));
  EXPECT_EQ(failure.error, ELOOP);
}

}  // namespace
}  // namespace tolvaro
