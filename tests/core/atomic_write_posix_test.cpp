// Whole-file writes on real files in a temporary folder: links are written
// through, permissions and owners kept, new files made as the umask says,
// anything that is not a regular file is never replaced, and two names of one
// file are never written as two files.

#include "core/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// kOld and kNew differ in length as well as content, so a write that kept a tail of the old file
// would show.
const std::vector<std::uint8_t> kOld{1, 2, 3};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};

// Masks st_mode to the permission, setuid, setgid and sticky bits so the file type does not enter
// comparisons. A failed stat records a test failure and returns zero, since st starts zeroed.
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
  // Each link holds a path relative to the folder. The link must survive as a link with the same
  // text, and the bytes must land in the file at its end, even through a second link or when that
  // file does not exist yet.
  for (const auto& c : {Case{"relative link", "real.img", "real.img", true},
                        Case{"link into a subfolder", "sub/real.img", "sub/real.img", true},
                        Case{"link to a link", "second.img", "real.img", true},
                        Case{"link to a file not made yet", "sub/later.img", "sub/later.img", false}}) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    fs::create_directory(dir.File("sub"));
    if (c.realExists) WriteBytes(dir.File(c.real), kOld);
    // Only the link-to-a-link case needs second.img, pointing at real.img; link.img then points at
    // second.img.
    if (std::string(c.link) == "second.img") fs::create_symlink("real.img", dir.File("second.img"));
    fs::create_symlink(c.link, dir.File("link.img"));

    // failure is passed so that a failed write shows WriteFailureText in the assertion message.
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
  // These links hold absolute paths into a second folder. Both folders must still hold exactly two
  // entries afterwards, so no temporary file may be left at the link's end or the target's.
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
  // The same file is rewritten under each mode, including 0604, where others may read but the
  // group may not. The replaced file's mode must therefore be carried over exactly.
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
  // A std::span over one FileContent passes a single file through the multi-file call. The third
  // FileContent member is the mode asked for a new file.
  ASSERT_TRUE(WriteFilesAtomically(std::span(&secret, 1)));
  EXPECT_EQ(ModeOf(secret.path), 0600U);
}

// Sets the umask for a scope.
class Umask {
 public:
  // umask returns the previous mask. It is kept so the destructor restores it even when an
  // assertion leaves the test early.
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }

 private:
  mode_t before_;
};

TEST(AtomicWrite, NewFilesHonourTheUmask) {
  struct Case {
    mode_t umask;
    mode_t asked;
    mode_t made;
  };
  // made is asked with the umask bits cleared: 0666 under 022 gives 0644, 0666 under 077 gives
  // 0600, and 0600 under 027 stays 0600.
  for (const auto& c : {Case{077, 0666, 0600}, Case{022, 0666, 0644}, Case{002, 0666, 0664}, Case{0, 0600, 0600},
                        Case{027, 0600, 0600}}) {
    SCOPED_TRACE("umask " + std::to_string(c.umask) + ", asked " + std::to_string(c.asked));
    TempDir dir;
    const Umask mask(c.umask);
    const std::vector<FileContent> pair{{dir.File("r.dat"), kNew, c.asked}, {dir.File("r.fre"), kNew, c.asked}};
    ASSERT_TRUE(WriteFilesAtomically(pair));
    ASSERT_TRUE(WriteFileAtomically(dir.File("one.csv"), kNew));
    for (const auto& file : pair) EXPECT_EQ(ModeOf(file.path), c.made);
    // The single-file call takes no mode, so its new file is compared only where the asked mode is
    // 0666. These cases show 0666 as the mode it starts from before the umask.
    if (c.asked == 0666) {
      EXPECT_EQ(ModeOf(dir.File("one.csv")), c.made);
    }
  }
}

TEST(AtomicWrite, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
  // Giving a file to another owner needs root, so the test is skipped otherwise. As root, chown
  // accepts ids such as 4242 and 4343 without an account behind them.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  TempDir dir;
  const std::vector<FileContent> pair{{dir.File("r.dat"), kNew}, {dir.File("r.fre"), kNew}};
  for (const auto& file : pair) {
    WriteBytes(file.path, kOld);
    ASSERT_EQ(::chown(file.path.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(file.path.c_str(), 0640), 0);
  }
  ASSERT_TRUE(WriteFilesAtomically(pair));
  // After the pair, a single-file write of the first member must keep owner, group and mode as
  // well.
  ASSERT_TRUE(WriteFileAtomically(pair[0].path, kOld));
  for (const auto& file : pair) {
    struct stat st {};
    ASSERT_EQ(::stat(file.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u) << file.path;
    EXPECT_EQ(st.st_gid, 4343u) << file.path;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << file.path;
  }
}

TEST(AtomicWrite, RefusesToWriteOneFileUnderTwoNames) {
  struct Case {
    const char* why;
    const char* link;    // the name made a link
    const char* target;  // what it names
  };
  // In each case one name of the pair reaches the same file as the other, either directly or
  // through a shared third file.
  for (const auto& c : {Case{"the channel file links to the data file", "x.fre", "x.dat"},
                        Case{"the data file links to the channel file", "x.dat", "x.fre"},
                        Case{"both link to a third", "x.dat", "x.fre"}}) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    WriteBytes(dir.File(c.target), kOld);
    // For the third case, x.fre is moved to real and replaced by a link to it. Then x.dat links to
    // x.fre, so both names end at real.
    if (std::string(c.why).starts_with("both")) {
      fs::rename(dir.File(c.target), dir.File("real"));
      fs::create_symlink("real", dir.File(c.target));
    }
    fs::create_symlink(c.target, dir.File(c.link));
    const std::vector<FileContent> pair{{dir.File("x.dat"), kNew}, {dir.File("x.fre"), std::vector<std::uint8_t>{5}}};
    WriteFailure failure;
    EXPECT_FALSE(WriteFilesAtomically(pair, SystemCalls(), &failure));
    // The second member is the one reported, with the first as the file it duplicates, whichever
    // of the two names is the link.
    EXPECT_EQ(failure.path, dir.File("x.fre"));
    EXPECT_EQ(failure.sameFileAs, dir.File("x.dat"));
    EXPECT_EQ(WriteFailureText(failure), dir.File("x.fre") + ": the same file as " + dir.File("x.dat") +
                                             "; nothing was written");
    const auto real = std::string(c.why).starts_with("both") ? dir.File("real") : dir.File(c.target);
    // Nothing was written, so the one real file still holds kOld and the link is still a link.
    EXPECT_EQ(ReadBytes(real), kOld);
    EXPECT_TRUE(fs::is_symlink(dir.File(c.link)));
  }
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
  // The four entries are pipe, folder, link-to-pipe and radio.dat, so the refused pair left no
  // temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 4);
}

TEST(AtomicWrite, FailureNamesTheFileAndTheSystemsReason) {
  TempDir dir;
  WriteFailure failure;
  EXPECT_FALSE(WriteFileAtomically(dir.File("no-such-folder/x.csv"), kNew, &failure));
  EXPECT_FALSE(failure.notAFile);
  // error holds the errno of the failed call, and the text joins the path with the system's
  // message for it.
  EXPECT_EQ(failure.error, ENOENT);
  EXPECT_EQ(WriteFailureText(failure), dir.File("no-such-folder/x.csv") + ": No such file or directory");
  // The same failure is reused, so the second call must overwrite error with ELOOP for a link that
  // names itself.
  fs::create_symlink("loop", dir.File("loop"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("loop"), kNew, &failure));
  EXPECT_EQ(failure.error, ELOOP);
}

}  // namespace
}  // namespace tolvaro
