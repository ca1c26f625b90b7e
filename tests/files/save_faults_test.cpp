// Fault injection for saves: every system call a save makes fails in turn,
// and the disk runs full at several points. After each, the previous data
// file pair (and ".ted" file) must still be there byte for byte and open as
// it was, the failure must have been reported and the changes must still be
// unsaved. And the program dies before each call in turn (simulated, and by
// a real SIGKILL): the next open then finds the old files or the new ones,
// whole, and nothing else in the folder.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "core/atomic_write.h"
#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "files/snapshot.h"
#include "support/child_process.h"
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
// have been written. From the call numbered `deadAt` on nothing reaches the
// disk any more, as when the program was killed there (descriptors are still
// closed, which changes no file); `killAt` sends the process a real SIGKILL.
class FaultyCalls : public FileSystemCalls {
 public:
  int failAt = 0;
  int deadAt = 0;
  int killAt = 0;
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
  bool Dead() const { return deadAt != 0 && count >= deadAt; }
  int Link(const char* a, const char* b) override { return Fails("link") ? -1 : FileSystemCalls::Link(a, b); }
  int Rename(const char* a, const char* b) override { return Fails("rename") ? -1 : FileSystemCalls::Rename(a, b); }
  int Remove(const char* path) override { return Fails("remove") ? -1 : FileSystemCalls::Remove(path); }

 private:
  bool Fails(const char* call) {
    ++count;
    if (count == killAt) testing::KillThisProcess();
    if (deadAt != 0 && count >= deadAt) {
      errno = EIO;
      return true;
    }
    if (count != failAt) return false;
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
      // link to the old file per file; the journal (mkstemp, write, fchmod,
      // fdatasync, close, rename); a rename and a link removal per file; the
      // journal's removal.
      EXPECT_EQ(calls, testMode ? 31 : 23);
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
                                 std::size_t{8586 + 200}, total - 17, total - 1, total + 10}) {  // the last: no room for the journal
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    Scene scene(true);
    FaultyCalls faulty;
    faulty.diskRoom = room;
    ScriptedPrompt prompt;
    EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty));
    ExpectPreviousSaveIntact(scene, prompt, false);
  }
  // With room for every byte (and the journal's few hundred) the save goes through.
  Scene scene(true);
  FaultyCalls faulty;
  faulty.diskRoom = total + 1024;
  ScriptedPrompt prompt;
  EXPECT_TRUE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty));
}

// The folder after the next open of a save that died: the previous files or
// the new ones, byte for byte, and nothing else (no temporary, link or
// journal left behind).
enum class Found { Previous, New, Neither };
Found OpenAfterDeath(Scene& scene, const Folder& saved) {
  AppState reopened;
  reopened.testModeEnabled = scene.state->testModeEnabled;
  ScriptedPrompt prompt;
  EXPECT_TRUE(OpenDataFile(reopened, scene.path, prompt, kEnglish));
  const Folder now = FilesIn(scene.dir);
  if (now == scene.previous) return Found::Previous;
  if (now == saved) return Found::New;
  std::string names;
  for (const auto& [name, bytes] : now) names += " " + name + "(" + std::to_string(bytes.size()) + ")";
  ADD_FAILURE() << "the folder holds neither save whole:" << names;
  return Found::Neither;
}

// What a save that goes through leaves, and how many calls it makes.
std::pair<Folder, int> CompleteSave(bool testMode) {
  Scene scene(testMode);
  FaultyCalls counter;
  ScriptedPrompt prompt;
  EXPECT_TRUE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, counter));
  return {FilesIn(scene.dir), counter.count};
}

TEST(SaveFaults, ProgramDyingAtAnyStepLeavesOneSaveWholeForTheNextOpen) {
  for (const bool testMode : {false, true}) {
    SCOPED_TRACE(testMode ? "data, channel and .ted files" : "data and channel files");
    const auto [saved, calls] = CompleteSave(testMode);
    std::set<Found> seen;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE("dead from call " + std::to_string(k));
      Scene scene(testMode);
      FaultyCalls dying;
      dying.deadAt = k;
      ScriptedPrompt prompt;
      SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, dying);
      seen.insert(OpenAfterDeath(scene, saved));
    }
    // Early deaths keep the previous save, late ones complete the new one.
    EXPECT_EQ(seen, (std::set<Found>{Found::Previous, Found::New}));
  }
}

TEST(SaveFaults, SigkillAtAnyStepLeavesOneSaveWholeForTheNextOpen) {
  if (!testing::CanKillChildren()) GTEST_SKIP() << "needs fork() and SIGKILL (POSIX)";
  const auto [saved, calls] = CompleteSave(true);
  std::set<Found> seen;
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed at call " + std::to_string(k));
    Scene scene(true);
    ASSERT_TRUE(testing::KilledInChild([&] {
      FaultyCalls killing;
      killing.killAt = k;
      ScriptedPrompt prompt;
      SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, killing);
    }));
    seen.insert(OpenAfterDeath(scene, saved));
  }
  EXPECT_EQ(seen, (std::set<Found>{Found::Previous, Found::New}));
}

// Records the renames and folder flushes of a save, in order.
class RecordingCalls : public FileSystemCalls {
 public:
  std::vector<std::string> steps;
  int Rename(const char* a, const char* b) override {
    steps.push_back("rename " + std::filesystem::path(b).filename().string());
    return FileSystemCalls::Rename(a, b);
  }
  int SyncFolder(const char* path) override {
    steps.push_back("flush folder of " + std::filesystem::path(path).filename().string());
    return FileSystemCalls::SyncFolder(path);
  }
};

TEST(SaveFaults, RenamesReachTheFolderOnDiskBeforeTheSaveEnds) {
  TempDir dir;
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  RecordingCalls one;
  const FileContent single{dir.File("a.csv"), bytes};
  ASSERT_TRUE(WriteFilesAtomically(std::span<const FileContent>(&single, 1), one));
  EXPECT_EQ(one.steps, (std::vector<std::string>{"rename a.csv", "flush folder of a.csv"}));

  // A pair: the journal is flushed before the first file it names is
  // replaced, and the replaced files before the journal goes.
  RecordingCalls pair;
  const std::vector<FileContent> files{{dir.File("r.dat"), bytes}, {dir.File("r.chn"), bytes}};
  ASSERT_TRUE(WriteFilesAtomically(files, pair));
  ASSERT_EQ(pair.steps.size(), 6u);
  EXPECT_EQ(pair.steps[1], "flush folder of " + pair.steps[0].substr(7));  // the journal's
  EXPECT_EQ(std::vector<std::string>(pair.steps.begin() + 2, pair.steps.end()),
            (std::vector<std::string>{"rename r.dat", "rename r.chn", "flush folder of r.dat", "flush folder of r.chn"}));
  EXPECT_EQ(FilesIn(dir).size(), 3u);  // a.csv and the pair; no journal, temporary or link left
}

}  // namespace
}  // namespace tolvaro
