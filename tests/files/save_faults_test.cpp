// Fault injection for saves: every system call a save makes fails in turn,
// and the disk runs full at several points. After each, the previous data
// file pair (and ".ted" file) must still be there byte for byte and open as
// it was, the failure must have been reported and the changes must still be
// unsaved. And the program dies before each call in turn (simulated, and by
// a real SIGKILL): the next open then finds the old files or the new ones,
// whole, and nothing else in the folder. A journal left by a save that was
// cut short is followed however the pair is spelled, only when it names the
// pair alone, and never where it cannot be carried out; a second program
// never breaks a running save.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "core/atomic_write.h"
#include "core/save_journal.h"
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
  // The file system has no hard links (FAT): link() fails with EPERM.
  bool noLinks = false;
  // The rename onto a name ending so fails with EIO (`failRenameTo`), or the
  // program is dead from it on (`deadAtRenameTo`), or from the rename of a
  // name ending so (`deadAtRenameFrom`).
  std::string failRenameTo;
  std::string deadAtRenameTo;
  std::string deadAtRenameFrom;
  // Once that rename failed, every later rename and mkstemp fails too (the
  // journal cannot be rewritten, the old files not put back); removing works.
  bool renamesBreak = false;
  int count = 0;
  std::string failed;  // the call that failed

  int MakeTemporary(char* name) override {
    if (Fails("mkstemp") || Broken()) return -1;
    return FileSystemCalls::MakeTemporary(name);
  }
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
  int Link(const char* a, const char* b) override {
    if (Fails("link")) return -1;
    if (noLinks) {
      errno = EPERM;
      return -1;
    }
    return FileSystemCalls::Link(a, b);
  }
  int Rename(const char* a, const char* b) override {
    const std::string to(b);
    if ((!deadAtRenameTo.empty() && to.ends_with(deadAtRenameTo)) ||
        (!deadAtRenameFrom.empty() && std::string_view(a).ends_with(deadAtRenameFrom))) {
      deadAt = count + 1;
    }
    if (Fails("rename") || Broken()) return -1;
    if (!failRenameTo.empty() && to.ends_with(failRenameTo) && failed.empty()) {
      failed = "rename";
      errno = EIO;
      return -1;
    }
    return FileSystemCalls::Rename(a, b);
  }
  int Remove(const char* path) override { return Fails("remove") ? -1 : FileSystemCalls::Remove(path); }

 private:
  bool Broken() const {
    if (!renamesBreak || failed.empty()) return false;
    errno = EIO;
    return true;
  }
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
std::pair<Folder, int> CompleteSave(bool testMode, bool noLinks = false) {
  Scene scene(testMode);
  FaultyCalls counter;
  counter.noLinks = noLinks;
  ScriptedPrompt prompt;
  EXPECT_TRUE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, counter));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{});
  return {FilesIn(scene.dir), counter.count};
}

TEST(SaveFaults, ProgramDyingAtAnyStepLeavesOneSaveWholeForTheNextOpen) {
  // Also where the file system has no hard links (a FAT stick): the old files
  // are then moved aside by renames instead.
  for (const bool noLinks : {false, true}) {
    for (const bool testMode : {false, true}) {
      SCOPED_TRACE(std::string(noLinks ? "no hard links, " : "") +
                   (testMode ? "data, channel and .ted files" : "data and channel files"));
      const auto [saved, calls] = CompleteSave(testMode, noLinks);
      std::set<Found> seen;
      for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("dead from call " + std::to_string(k));
        Scene scene(testMode);
        FaultyCalls dying;
        dying.deadAt = k;
        dying.noLinks = noLinks;
        ScriptedPrompt prompt;
        SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, dying);
        seen.insert(OpenAfterDeath(scene, saved));
      }
      // Early deaths keep the previous save, late ones complete the new one.
      EXPECT_EQ(seen, (std::set<Found>{Found::Previous, Found::New}));
    }
  }
}

TEST(SaveFaults, WithoutHardLinksEverySaveGoesThroughAndAFailedOneIsUndone) {
  Scene scene(true);
  for (int save = 1; save <= 3; ++save) {
    SCOPED_TRACE("save " + std::to_string(save));
    FillRandomConfiguration(*scene.state, 49, 10 + save, 10 + save);
    FaultyCalls fat;
    fat.noLinks = true;
    ScriptedPrompt prompt;
    ASSERT_TRUE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, fat));
    EXPECT_EQ(FilesIn(scene.dir).size(), 3u);  // the pair and the ".ted" file, nothing else
  }
  scene.saved = std::make_unique<AppState>(*scene.state);
  scene.previous = FilesIn(scene.dir);
  // A rename forward that fails puts the files moved aside back.
  FillRandomConfiguration(*scene.state, 49, 30, 40);
  FaultyCalls fat;
  fat.noLinks = true;
  fat.failRenameTo = ".fre";
  ScriptedPrompt prompt;
  EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, fat));
  ExpectPreviousSaveIntact(scene, prompt, false);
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

// A save cut short between its two renames: the data file is new, the
// channel file still old, and the journal says to go on.
void CutBetweenTheRenames(Scene& scene, const std::string& spelled) {
  FaultyCalls dying;
  dying.deadAtRenameTo = ".fre";
  ScriptedPrompt prompt;
  SaveDataFileAs(*scene.state, spelled, prompt, kEnglish, dying);
  ASSERT_TRUE(std::filesystem::exists(scene.path + ".tolvaro-journal"));
}

// Runs in `folder` as the working folder, and goes back after.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

TEST(SaveRecovery, AJournalIsFollowedHoweverThePairIsSpelled) {
  struct Case {
    const char* saved;   // how the save that was cut short named the data file
    const char* opened;  // how the next open names it ("" for the absolute path)
  };
  for (const auto& c : {Case{"radio.dat", ""}, Case{"", "./radio.dat"}, Case{"./radio.dat", "radio.dat"}}) {
    SCOPED_TRACE(std::string(c.saved) + " saved, " + c.opened + " opened");
    const auto [saved, calls] = CompleteSave(false);
    Scene scene(false);
    const InFolder here(scene.dir.Path());
    auto spelled = [&](const char* how) { return *how == '\0' ? scene.path : std::string(how); };
    CutBetweenTheRenames(scene, spelled(c.saved));
    AppState reopened;
    ScriptedPrompt prompt;
    ASSERT_TRUE(OpenDataFile(reopened, spelled(c.opened), prompt, kEnglish)) << "the pair was left mixed";
    EXPECT_EQ(reopened.config, scene.state->config);
    EXPECT_EQ(reopened.channels, scene.state->channels);
    EXPECT_EQ(FilesIn(scene.dir), saved);
  }
}

TEST(SaveRecovery, AJournalNamingAFileBesideThePairIsNotFollowed) {
  Scene scene(false);
  const std::vector<std::uint8_t> beside{1, 2, 3}, intruder{6, 6, 6};
  testing::WriteBytes(scene.dir.File("other.dat"), beside);
  testing::WriteBytes(scene.dir.File("other.dat.tolvaro-abcdef"), intruder);
  testing::WriteBytes(scene.dir.File("radio.dat.tolvaro-ghijkl"), std::vector<std::uint8_t>(8586, 0));
  SaveJournal journal;
  journal.entries = {{scene.dir.File("radio.dat.tolvaro-ghijkl"), scene.path, ""},
                     {scene.dir.File("other.dat.tolvaro-abcdef"), scene.dir.File("other.dat"), ""}};
  ASSERT_TRUE(WriteJournal(scene.path + ".tolvaro-journal", journal, SystemCalls()));
  const Folder before = FilesIn(scene.dir);

  AppState reopened;
  ScriptedPrompt prompt;
  EXPECT_FALSE(OpenDataFile(reopened, scene.path, prompt, kEnglish));
  ASSERT_EQ(prompt.Texts().size(), 1u);
  EXPECT_NE(prompt.Texts()[0].find(scene.path + ": an earlier save"), std::string::npos) << prompt.Texts()[0];
  // Nothing was replaced or removed: not the file beside, not the journal.
  EXPECT_EQ(FilesIn(scene.dir), before);
  EXPECT_EQ(ReadBytes(scene.dir.File("other.dat")), beside);
}

// The calls of a file system mounted read-only since the save was cut short.
class ReadOnlyCalls : public FileSystemCalls {
 public:
  int MakeTemporary(char*) override { return Refuse(); }
  int Link(const char*, const char*) override { return Refuse(); }
  int Rename(const char*, const char*) override { return Refuse(); }
  int Remove(const char*) override { return Refuse(); }

 private:
  static int Refuse() {
    errno = EROFS;
    return -1;
  }
};

TEST(SaveRecovery, AJournalThatCannotBeCarriedOutRefusesTheOpenAndTheSave) {
  Scene scene(false);
  const auto [saved, calls] = CompleteSave(false);
  CutBetweenTheRenames(scene, scene.path);
  const Folder cut = FilesIn(scene.dir);
  ReadOnlyCalls readOnly;
  AppState reopened;
  ScriptedPrompt prompt;
  EXPECT_FALSE(OpenDataFile(reopened, scene.path, prompt, kEnglish, readOnly));
  ASSERT_EQ(prompt.Texts().size(), 1u);
  EXPECT_NE(prompt.Texts()[0].find(scene.path + ": an earlier save of this configuration was cut short"),
            std::string::npos)
      << prompt.Texts()[0];
  ScriptedPrompt savePrompt;
  EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, savePrompt, kEnglish, readOnly));
  EXPECT_EQ(FilesIn(scene.dir), cut);  // the journal and its links are kept
  // Writable again: the save is completed.
  ASSERT_TRUE(OpenDataFile(reopened, scene.path, prompt, kEnglish));
  EXPECT_EQ(reopened.config, scene.state->config);
  EXPECT_EQ(FilesIn(scene.dir), saved);
}

TEST(SaveRecovery, AFailedSaveDyingWhileItGoesBackIsNotCompletedLater) {
  for (const bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "no hard links" : "hard links");
    Scene scene(true);
    FaultyCalls faulty;
    faulty.noLinks = noLinks;
    faulty.failRenameTo = ".fre";  // the data file is replaced, the channel file cannot be
    faulty.deadAtRenameFrom = ".old";  // dead as it starts putting the old files back
    ScriptedPrompt prompt;
    EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty));
    EXPECT_EQ(faulty.failed, "rename");
    EXPECT_TRUE(faulty.Dead());
    AppState reopened;
    reopened.testModeEnabled = true;
    ScriptedPrompt openPrompt;
    ASSERT_TRUE(OpenDataFile(reopened, scene.path, openPrompt, kEnglish));
    EXPECT_EQ(reopened.config, scene.saved->config);
    EXPECT_EQ(FilesIn(scene.dir), scene.previous);
  }
}

TEST(SaveRecovery, AFailedSaveThatCannotGoBackLeavesThePairWholeForTheNextOpen) {
  const auto [saved, calls] = CompleteSave(true);
  Scene scene(true);
  FaultyCalls faulty;
  faulty.failRenameTo = ".fre";  // the data file is replaced, the channel file cannot be
  faulty.renamesBreak = true;    // and neither "back" nor the old data file can be written
  ScriptedPrompt prompt;
  EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, faulty));
  EXPECT_NE(OpenAfterDeath(scene, saved), Found::Neither);
}

// The folder lock another program holds while it saves (a second holder
// in one process is kept out as one in another program is).
class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::string& folder)
      : handle_(SystemCalls().LockFolder(folder.c_str(), std::chrono::milliseconds(0))) {
    EXPECT_GE(handle_, 0);
  }
  ~HeldFolderLock() {
    if (handle_ >= 0) SystemCalls().UnlockFolder(handle_);
  }
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;

 private:
  int handle_;
};

class ImpatientCalls : public FileSystemCalls {
 public:
  int LockFolder(const char* folder, std::chrono::milliseconds) override {
    return FileSystemCalls::LockFolder(folder, std::chrono::milliseconds(50));
  }
};

TEST(SaveRecovery, AnOpenBesideARunningSaveLeavesItsFilesAlone) {
  Scene scene(false);
  const std::string temporary = scene.path + ".tolvaro-Ab12Cd";  // the running save's
  testing::WriteBytes(temporary, {4, 5, 6});
  ImpatientCalls impatient;
  {
    const HeldFolderLock running(scene.dir.Path());
    AppState reopened;
    ScriptedPrompt prompt;
    EXPECT_TRUE(OpenDataFile(reopened, scene.path, prompt, kEnglish, impatient));  // read as it stands
    EXPECT_EQ(reopened.config, scene.saved->config);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    // A second save waits for the first and gives up when it does not end.
    ScriptedPrompt savePrompt;
    EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, savePrompt, kEnglish, impatient));
    EXPECT_TRUE(std::filesystem::exists(temporary));
  }
  // Once the save has ended its leftovers go.
  AppState reopened;
  ScriptedPrompt prompt;
  EXPECT_TRUE(OpenDataFile(reopened, scene.path, prompt, kEnglish, impatient));
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

// Another program takes the channel file's temporary away once the journal
// is written, before the save renames it (as an open that cleaned up the
// folder without the lock did).
class StolenTemporaryCalls : public FileSystemCalls {
 public:
  int Rename(const char* from, const char* to) override {
    const int result = FileSystemCalls::Rename(from, to);
    const std::filesystem::path journal(to);
    if (journal.filename().string().ends_with(".tolvaro-journal")) {
      for (const auto& e : std::filesystem::directory_iterator(journal.parent_path())) {
        const auto name = e.path().filename().string();
        if (name.starts_with("radio.fre.tolvaro-") && !name.ends_with(".old")) std::filesystem::remove(e.path());
      }
    }
    return result;
  }
};

TEST(SaveRecovery, ASaveWhoseTemporaryIsGoneFails) {
  Scene scene(false);
  StolenTemporaryCalls stolen;
  ScriptedPrompt prompt;
  EXPECT_FALSE(SaveDataFileAs(*scene.state, scene.path, prompt, kEnglish, stolen));
  ExpectPreviousSaveIntact(scene, prompt, false);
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
