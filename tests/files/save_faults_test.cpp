// Fault injection for saves: every system call a save makes fails in turn,
// and the disk runs full at several points. After each, the previous data
// file pair (and ".ted" file) must still be there byte for byte and open as
// it was, the failure must have been reported and the changes must still be
// unsaved.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "core/atomic_write.h"
#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "files/snapshot.h"
#include "support/temp_dir.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using testing::FillRandomConfiguration;
using testing::ReadBytes;
using testing::TempDir;

constexpr auto kEnglish = LanguageIndex::English;

// The real calls, except that the call numbered `failAt` (counting every call
// from 1) fails with EIO, and writes stop with ENOSPC once `diskRoom` bytes
// have been written.
class FaultyCalls : public FileSystemCalls {
 public:
  int failAt = 0;
  std::optional<std::size_t> diskRoom;
  int count = 0;
  std::string failed;  // the call that failed

  int MakeTemporary(char* name) override { return Fails("mkstemp") ? -1 : FileSystemCalls::MakeTemporary(name); }
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    if (Fails("write")) return -1;
    if (diskRoom) {
      if (*diskRoom == 0) {
        errno = ENOSPC;
        return -1;
      }
      size = std::min(size, *diskRoom);  // a short write, as on a disk running full
      *diskRoom -= size;
    }
    return FileSystemCalls::Write(fd, bytes, size);
  }
  int SetMode(int fd, mode_t mode) override { return Fails("fchmod") ? -1 : FileSystemCalls::SetMode(fd, mode); }
  int Sync(int fd) override { return Fails("fdatasync") ? -1 : FileSystemCalls::Sync(fd); }
  int Close(int fd) override {
    // A failing close still releases the descriptor.
    const int result = FileSystemCalls::Close(fd);
    return Fails("close") ? -1 : result;
  }
  int Link(const char* a, const char* b) override { return Fails("link") ? -1 : FileSystemCalls::Link(a, b); }
  int Rename(const char* a, const char* b) override { return Fails("rename") ? -1 : FileSystemCalls::Rename(a, b); }
  int Remove(const char* path) override { return Fails("remove") ? -1 : FileSystemCalls::Remove(path); }

 private:
  bool Fails(const char* call) {
    if (++count != failAt) return false;
    failed = call;
    errno = EIO;
    return true;
  }
};

using Folder = std::map<std::string, std::vector<std::uint8_t>>;

Folder FilesIn(const TempDir& dir) {
  Folder files;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    files[e.path().filename().string()] = ReadBytes(e.path().string());
  return files;
}

// A folder holding the previous save of configuration A, and a state with
// configuration B not saved yet.
struct Scene {
  explicit Scene(bool testMode) : path(dir.File("radio.dat")) {
    state->testModeEnabled = testMode;
    FillRandomConfiguration(*state, 49, 20, 1);
    state->testData.live.bytes.fill(0x11);
    ScriptedPrompt prompt;
    if (!SaveDataFileAs(*state, path, prompt, kEnglish)) throw std::runtime_error("cannot save A");
    previous = FilesIn(dir);
    saved = std::make_unique<AppState>(*state);
    FillRandomConfiguration(*state, 49, 35, 2);
    state->testData.live.bytes.fill(0x22);
  }
  TempDir dir;
  std::string path;
  std::unique_ptr<AppState> state = std::make_unique<AppState>();
  std::unique_ptr<AppState> saved;  // as configuration A was saved
  Folder previous;
};

// What must hold after a save that failed.
void ExpectPreviousSaveIntact(Scene& scene, const ScriptedPrompt& prompt, bool strayFileAllowed) {
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
  EXPECT_TRUE(IsDataModified(*scene.state));
  Folder now = FilesIn(scene.dir);
  if (strayFileAllowed) std::erase_if(now, [&](const auto& f) { return !scene.previous.contains(f.first); });
  EXPECT_EQ(now, scene.previous);
  AppState reopened;
  reopened.testModeEnabled = scene.state->testModeEnabled;
  ScriptedPrompt openPrompt;
  ASSERT_TRUE(OpenDataFile(reopened, scene.path, openPrompt, kEnglish));
  EXPECT_EQ(reopened.config, scene.saved->config);
  EXPECT_EQ(reopened.channels, scene.saved->channels);
  if (reopened.testModeEnabled) {
    EXPECT_EQ(reopened.testData.live, scene.saved->testData.live);  // the ".ted" bytes
  }
}

TEST(SaveFaults, EachFailingCallLeavesThePreviousSaveAsItWas) {
  for (const bool testMode : {false, true}) {  // two files, or three with the ".ted"
    SCOPED_TRACE(testMode ? "data, channel and .ted files" : "data and channel files");
    // A save that fails nowhere: how many calls it makes.
    int calls = 0;
    {
      Scene scene(testMode);
      FaultyCalls counter;
      ScriptedPrompt prompt;
      ASSERT_TRUE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, counter));
      calls = counter.count;
      // mkstemp, write, fchmod per file; fdatasync and close per file; a
      // backup link, a rename and a backup removal per file.
      EXPECT_EQ(calls, testMode ? 24 : 16);
    }
    for (int k = 1; k <= calls; ++k) {
      Scene scene(testMode);
      FaultyCalls faulty;
      faulty.failAt = k;
      ScriptedPrompt prompt;
      const bool ok = SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty);
      SCOPED_TRACE("call " + std::to_string(k) + ": " + faulty.failed);
      if (ok) {
        // Only removing a backup after every file was in place may fail
        // without failing the save: the new files are there.
        EXPECT_EQ(faulty.failed, "remove");
        EXPECT_FALSE(IsDataModified(*scene.state));
        AppState reopened;
        reopened.testModeEnabled = testMode;
        ScriptedPrompt openPrompt;
        ASSERT_TRUE(OpenDataFile(reopened, scene.path, openPrompt, kEnglish));
        EXPECT_EQ(reopened.config, scene.state->config);
        continue;
      }
      ExpectPreviousSaveIntact(scene, prompt, faulty.failed == "remove");
    }
  }
}

TEST(SaveFaults, FullDiskLeavesThePreviousSaveAsItWas) {
  const std::size_t total = 8586 + 35 * 108 + 16;  // data, channel and ".ted" files
  for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{8586},
                                 std::size_t{8586 + 200}, total - 17, total - 1}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    Scene scene(true);
    FaultyCalls faulty;
    faulty.diskRoom = room;
    ScriptedPrompt prompt;
    EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty));
    ExpectPreviousSaveIntact(scene, prompt, false);
  }
  // With room for every byte the save goes through.
  Scene scene(true);
  FaultyCalls faulty;
  faulty.diskRoom = total;
  ScriptedPrompt prompt;
  EXPECT_TRUE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty));
}

}  // namespace
}  // namespace tolvaro
