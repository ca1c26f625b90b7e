// Files as every system the model runs on must treat them (these run on
// Linux and, cross-built, on Windows): each byte comes back as written (0x1A,
// CR LF), a write replaces the file it names, names outside ASCII work,
// folders split at the system's separators, one file is known however it is
// named, the folder lock keeps a second holder out, and the user's folders
// are where the system keeps them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <span>
#include <thread>
#include <vector>

#include "core/atomic_write.h"
#include "core/file_read.h"
#include "core/platform_files.h"
#include "core/private_files.h"
#include "core/save_lock.h"
#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"
#include "text/data_folder.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(platform::NativePath(folder)))
    names.insert(platform::PathText(entry.path().filename()));
  return names;
}

std::vector<std::uint8_t> Cycling(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return bytes;
}

TEST(PlatformFiles, EveryByteComesBackAsWritten) {
  struct Case {
    const char* why;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"0x1A, which ends a file read in text mode", {'A', 0x1A, 'B', 0x1A}},
      {"0x1A first", {0x1A, 0x00, 0x01}},
      {"CR LF and a lone LF stay as they are", {'a', '\r', '\n', 'b', '\n', '\r'}},
      {"NUL and 0xFF", {0x00, 0xFF, 0x00, 0xFF}},
      {"every byte value, longer than one read", Cycling(70000)},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = dir.File("bytes.bin");
    WriteFailure failure;
    ASSERT_TRUE(WriteFileAtomically(path, c.bytes, &failure)) << WriteFailureText(failure);
    EXPECT_EQ(fs::file_size(platform::NativePath(path)), c.bytes.size());
    EXPECT_EQ(ReadWholeFile(path), c.bytes);
    const auto read = ReadFileUpTo(path, kSmallFileLimit);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.bytes, c.bytes);
  }
}

TEST(PlatformFiles, AWriteReplacesTheFileItNamesAndLeavesNothingBeside) {
  TempDir dir;
  const std::string single = dir.File("one.csv");
  for (const std::uint8_t fill : {1, 2, 3}) {
    ASSERT_TRUE(WriteFileAtomically(single, std::vector<std::uint8_t>(10 + fill, fill)));
    EXPECT_EQ(ReadWholeFile(single), std::vector<std::uint8_t>(10 + fill, fill));
  }
  // A pair goes through its journal and links to the replaced files.
  for (const std::uint8_t fill : {4, 5, 6}) {
    const std::vector<std::uint8_t> bytes(200, fill);
    const std::vector<FileContent> pair{{dir.File("r.dat"), bytes}, {dir.File("r.fre"), bytes}};
    WriteFailure failure;
    ASSERT_TRUE(WriteFilesAtomically(pair, SystemCalls(), &failure)) << WriteFailureText(failure);
    EXPECT_EQ(ReadWholeFile(dir.File("r.dat")), bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("r.fre")), bytes);
  }
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"one.csv", "r.dat", "r.fre"}));
}

TEST(PlatformFiles, NamesOutsideAsciiAreKeptAsTheyAre) {
  TempDir dir;
  const std::string folder = dir.File("Funkgeräte 无线电");
  ASSERT_TRUE(MakePrivateFolder(folder));
  const std::string path = folder + "/Kanäle_频道.dat";

  AppState state;
  testing::FillRandomConfiguration(state, 49, 25, 3);
  ScriptedPrompt prompt;
  ASSERT_TRUE(SaveDataFileAs(state, path, prompt, LanguageIndex::English));
  testing::FillRandomConfiguration(state, 49, 30, 4);  // a second save replaces the pair
  ASSERT_TRUE(SaveDataFileAs(state, path, prompt, LanguageIndex::English));
  EXPECT_TRUE(prompt.Texts().empty());
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"Kanäle_频道.dat", "Kanäle_频道.fre"}));
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"Funkgeräte 无线电"}));

  AppState reopened;
  ASSERT_TRUE(OpenDataFile(reopened, path, prompt, LanguageIndex::English));
  EXPECT_EQ(reopened.config, state.config);
  EXPECT_EQ(reopened.channels, state.channels);
}

TEST(PlatformFiles, FoldersSplitAtTheSystemsSeparators) {
  // '/' separates everywhere; '\' on Windows only, elsewhere it is a letter
  // of the name.
  struct Case {
    const char* made;
    const char* posixFolder;    // the new folder, from the test's own
    const char* windowsFolder;
  };
  for (const auto& c : {Case{"a/b/c", "a/b/c", "a/b/c"}, Case{"d\\e\\f", "d\\e\\f", "d/e/f"},
                        Case{"g/h\\i", "g/h\\i", "g/h/i"}}) {
    SCOPED_TRACE(c.made);
    TempDir dir;
    ASSERT_TRUE(MakePrivateFolder(dir.Path() + "/" + c.made));
    const std::string expected = platform::IsWindows() ? c.windowsFolder : c.posixFolder;
    fs::path folder = platform::NativePath(dir.Path());
    std::string part;
    for (const char ch : expected + "/") {
      if (ch != '/') {
        part += ch;
        continue;
      }
      EXPECT_EQ(NamesIn(platform::PathText(folder)), std::set<std::string>{part});
      folder /= platform::NativePath(part);
      part.clear();
    }
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

TEST(PlatformFiles, TheFolderOfAPathEndsAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* posix;
    const char* windows;
  };
  for (const auto& c : {Case{"a/b.dat", "a", "a"}, Case{"b.dat", ".", "."}, Case{"/b.dat", "/", "/"},
                        Case{"/x/y/b.dat", "/x/y", "/x/y"}, Case{"a\\b.dat", ".", "a"},
                        Case{"a/b\\c.dat", "a", "a/b"}, Case{"C:\\b.dat", ".", "C:\\"},
                        Case{"C:/b.dat", "C:", "C:/"}, Case{"C:\\x\\b.dat", ".", "C:\\x"},
                        Case{"\\\\server\\share\\b.dat", ".", "\\\\server\\share"}}) {
    EXPECT_EQ(FolderOf(c.path), platform::IsWindows() ? c.windows : c.posix) << c.path;
  }
}

// One file has one identity however its folder is spelled, and two names of
// one file (a hard link) are known as one.
TEST(PlatformFiles, OneFileIsKnownHoweverItIsNamed) {
  TempDir dir;
  const std::string file = dir.File("r.dat");
  testing::WriteBytes(file, {1, 2});
  testing::WriteBytes(dir.File("other.dat"), {1, 2});
  ASSERT_TRUE(MakePrivateFolder(dir.File("sub")));
  ASSERT_EQ(platform::MakeLink(file, dir.File("second.dat")), 0);
  EXPECT_TRUE(SameFile(file, dir.File("second.dat")));
  EXPECT_TRUE(SameFile(file, dir.Path() + "/sub/../r.dat"));
  EXPECT_FALSE(SameFile(file, dir.File("other.dat")));
  EXPECT_FALSE(SameFile(file, dir.File("missing.dat")));

  const std::string identity = FileIdentity(file);
  EXPECT_TRUE(platform::IsAbsolute(identity)) << identity;
  EXPECT_TRUE(identity.ends_with("r.dat")) << identity;
  std::vector<std::string> spellings{dir.Path() + "/./r.dat", dir.Path() + "/sub/../r.dat"};
  if (platform::IsWindows()) spellings.push_back(dir.Path() + "\\sub\\..\\r.dat");
  for (const auto& spelling : spellings) EXPECT_EQ(FileIdentity(spelling), identity) << spelling;
  // A file not made yet is named the same way.
  EXPECT_EQ(FolderOf(FileIdentity(dir.Path() + "/sub/../new.dat")), FolderOf(identity));
}

// The lock of a folder: a second holder (another program, or another handle
// of this one) waits for the first to let go, and gives up after its
// patience with EWOULDBLOCK; no file stays behind.
TEST(PlatformFiles, TheFolderLockKeepsASecondHolderOutUntilTheFirstLetsGo) {
  using std::chrono::milliseconds;
  TempDir dir;
  testing::WriteBytes(dir.File("r.dat"), {1});
  const int first = platform::LockFolder(dir.Path(), milliseconds(0));
  ASSERT_GE(first, 0) << std::strerror(errno);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::LockFolder(dir.Path(), milliseconds(100)), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  EXPECT_GE(std::chrono::steady_clock::now() - started, milliseconds(100));
  // A save of a file in it gives up too, and leaves the file alone.
  class Impatient : public FileSystemCalls {
    int LockFolder(const char* folder, std::chrono::milliseconds) override {
      return FileSystemCalls::LockFolder(folder, std::chrono::milliseconds(20));
    }
  } impatient;
  WriteFailure failure;
  const std::vector<std::uint8_t> bytes{7, 7};
  const FileContent content{dir.File("r.dat"), bytes};
  EXPECT_FALSE(WriteFilesAtomically(std::span<const FileContent>(&content, 1), impatient, &failure));
  EXPECT_EQ(failure.error, EWOULDBLOCK);
  EXPECT_EQ(WriteFailureText(failure), dir.File("r.dat") + ": Resource temporarily unavailable");
  EXPECT_EQ(ReadWholeFile(dir.File("r.dat")), std::vector<std::uint8_t>{1});

  // One that waits long enough gets it once the first lets go.
  std::thread letGo([first] {
    std::this_thread::sleep_for(milliseconds(50));
    platform::UnlockFolder(first);
  });
  const int second = platform::LockFolder(dir.Path(), milliseconds(5000));
  letGo.join();
  ASSERT_GE(second, 0) << std::strerror(errno);
  platform::UnlockFolder(second);
  EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"r.dat"});

  // A folder that is not there takes no lock, and says so with its reason.
  EXPECT_EQ(platform::LockFolder(dir.File("missing"), milliseconds(0)), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(UserFolders, SettingsAndDataGoWhereTheSystemKeepsThem) {
  TempDir dir;
  const std::string home = dir.File("Benutzer Ärger");  // a user name outside ASCII
  const auto under = [&](std::initializer_list<const char*> parts) {
    fs::path path = platform::NativePath(home);
    for (const char* part : parts) path /= platform::NativePath(part);
    return platform::PathText(path);
  };
  struct Case {
    const char* why;
    bool variablesSet;
    std::string settings, data;                // on POSIX
    std::string windowsSettings, windowsData;  // on Windows
  };
  const Case cases[] = {
      {"the environment names the folders", true, under({"xdg-config", "tolvaro"}), under({"xdg-data", "tolvaro"}),
       under({"Roaming", "tolvaro"}), under({"Local", "tolvaro"})},
      {"under the home folder otherwise", false, under({".config", "tolvaro"}), under({".local/share", "tolvaro"}),
       under({"AppData", "Roaming", "tolvaro"}), under({"AppData", "Local", "tolvaro"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto set = [&](const char* folder) { return c.variablesSet ? std::optional(under({folder})) : std::nullopt; };
    const ScopedEnv homeVariable("HOME", home), profile("USERPROFILE", home);
    const ScopedEnv config("XDG_CONFIG_HOME", set("xdg-config")), data("XDG_DATA_HOME", set("xdg-data"));
    const ScopedEnv roaming("APPDATA", set("Roaming")), local("LOCALAPPDATA", set("Local"));
    const std::string settings = UserSettingsFolder(kApplicationFolder);
    EXPECT_EQ(settings, platform::IsWindows() ? c.windowsSettings : c.settings);
    EXPECT_TRUE(fs::is_directory(platform::NativePath(settings)));  // made when missing
    EXPECT_EQ(UserDataFolder(kApplicationFolder), platform::IsWindows() ? c.windowsData : c.data);
  }
}

}  // namespace
}  // namespace tolvaro
