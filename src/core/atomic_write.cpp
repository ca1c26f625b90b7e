#include "core/atomic_write.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/platform_files.h"
#include "core/save_journal.h"
#include "core/save_lock.h"
#include "core/temporary_file.h"

namespace tolvaro {

int FileSystemCalls::SetOwner(int fd, const platform::FileOwner& owner) { return platform::SetOwner(fd, owner); }
mode_t FileSystemCalls::CreationMask() { return platform::CreationMask(); }
int FileSystemCalls::MakeTemporary(char* nameTemplate) { return platform::MakeTemporary(nameTemplate); }
ssize_t FileSystemCalls::Write(int fd, const void* bytes, std::size_t size) {
  return platform::WriteSome(fd, bytes, size);
}
int FileSystemCalls::SetMode(int fd, mode_t mode) { return platform::SetMode(fd, mode); }
int FileSystemCalls::Sync(int fd) { return platform::SyncFile(fd); }
int FileSystemCalls::Close(int fd) { return platform::CloseFile(fd); }
int FileSystemCalls::Link(const char* existing, const char* newName) { return platform::MakeLink(existing, newName); }
int FileSystemCalls::Rename(const char* from, const char* to) { return platform::ReplaceFile(from, to); }
int FileSystemCalls::Remove(const char* path) { return platform::RemoveFile(path); }
int FileSystemCalls::SyncFolder(const char* path) { return platform::SyncFolderOf(path); }

int FileSystemCalls::LockFolder(const char* folder, std::chrono::milliseconds patience) {
  return platform::LockFolder(folder, patience);
}
void FileSystemCalls::UnlockFolder(int lock) { platform::UnlockFolder(lock); }

FileSystemCalls& SystemCalls() {
  static FileSystemCalls calls;  // stateless: only the real calls
  return calls;
}

std::string WriteFailureText(const WriteFailure& failure) {
  if (!failure.sameFileAs.empty()) {
    return failure.path + ": the same file as " + failure.sameFileAs + "; nothing was written";
  }
  if (failure.unfinishedSave) {
    return failure.path + ": an earlier save of it was cut short and cannot be completed; nothing was written";
  }
  if (failure.notAFile) return failure.path + ": not a regular file (a device, pipe or folder); nothing was written";
  return failure.path + ": " + platform::ErrorText(failure.error != 0 ? failure.error : EIO);
}

std::optional<std::string> ResolveWriteTarget(const std::string& path, WriteFailure* failure) {
  // Follows the links one by one (rather than realpath) so that a link to a
  // file not made yet resolves to the name the file will have.
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    const auto status = platform::LinkStatus(current);
    if (!status) {
      if (errno == ENOENT) return current;
      if (failure) *failure = {path, false, errno};
      return std::nullopt;
    }
    if (status->kind == platform::FileKind::Regular) return current;
    if (status->kind != platform::FileKind::Link) {
      if (failure) *failure = {path, true, 0};
      return std::nullopt;
    }
    const auto target = platform::ReadLink(current);
    if (!target) {
      if (failure) *failure = {path, false, errno};
      return std::nullopt;
    }
    const auto slash = std::find_if(current.rbegin(), current.rend(), platform::IsSeparator);
    const std::string folder(current.begin(), slash.base());
    current = platform::IsAbsolute(*target) || folder.empty() ? *target : folder + *target;
  }
  if (failure) *failure = {path, false, ELOOP};
  return std::nullopt;
}

namespace {

// Removes the temporaries (and the links) of a save that does not go on.
void Discard(std::vector<Temporary>& temporaries, std::span<const std::string> links, FileSystemCalls& calls) {
  const int cause = errno;
  for (auto& tmp : temporaries) {
    if (tmp.fd >= 0) calls.Close(tmp.fd);
    calls.Remove(tmp.name.c_str());
  }
  for (const auto& link : links) {
    if (!link.empty()) calls.Remove(link.c_str());
  }
  errno = cause;
}

// A file system without hard links (FAT, exFAT and the like) refuses link()
// with one of these; the save then moves the old file aside by a rename.
bool LinksUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK ||
         error == EXDEV;
}

// What a write keeps of the file it replaces.
struct Replaced {
  mode_t mode = 0;
  std::optional<platform::FileOwner> owner;  // none for a new file, and on Windows
};

}  // namespace

bool WriteFilesAtomically(std::span<const FileContent> files, FileSystemCalls& calls, WriteFailure* failure) {
  if (failure) *failure = {};
  std::size_t current = 0;  // the file whose step failed
  auto fail = [&] {
    if (failure && failure->path.empty() && current < files.size()) *failure = {files[current].path, false, errno};
    return false;
  };

  std::vector<std::string> targets;
  std::vector<Replaced> replaced;
  const mode_t mask = calls.CreationMask();
  for (current = 0; current < files.size(); ++current) {
    auto target = ResolveWriteTarget(files[current].path, failure);
    if (!target) return false;
    // One name for the file however the path was spelled: the journal and
    // the recovery compare these.
    targets.push_back(FileIdentity(*target));
    if (const auto status = platform::Status(targets.back())) {
      replaced.push_back({status->permissions, status->owner});
    } else {
      replaced.push_back({static_cast<mode_t>(files[current].newFileMode & ~mask & 07777), std::nullopt});
    }
    // Two names of one file (a link to the other, or a name differing only
    // in case on a file system that ignores case): writing both would leave
    // one of them in place of the other.
    for (std::size_t earlier = 0; earlier < current; ++earlier) {
      if (targets[earlier] == targets[current] || SameFile(targets[earlier], targets[current])) {
        if (failure) *failure = {files[current].path, false, 0, files[earlier].path};
        return false;
      }
    }
  }
  current = 0;
  // No second program works on these files while they are replaced.
  const FolderLock lock(targets, calls);
  if (!lock.Held()) return fail();
  // Several files: first finish a save of them that was cut short.
  if (files.size() > 1 && FinishInterruptedSave(targets, calls) == Recovery::Unfinished) {
    if (failure) {
      *failure = {files[0].path, false, 0};
      failure->unfinishedSave = true;
    }
    return false;
  }

  std::vector<Temporary> temporaries;
  temporaries.reserve(files.size());
  for (current = 0; current < files.size(); ++current) {
    auto tmp = WriteTemporary(TemporaryTemplateFor(targets[current]), files[current].bytes, replaced[current].mode,
                              calls, replaced[current].owner);
    if (!tmp) {
      Discard(temporaries, {}, calls);
      return fail();
    }
    temporaries.push_back(std::move(*tmp));
  }
  current = 0;
  if (!FlushAndClose(temporaries, calls)) {
    Discard(temporaries, {}, calls);
    return fail();
  }
  if (files.size() == 1) {
    if (calls.Rename(temporaries[0].name.c_str(), targets[0].c_str()) == 0) {
      calls.SyncFolder(targets[0].c_str());
      return true;
    }
    Discard(temporaries, {}, calls);
    return fail();
  }

  // Several files: keep a link to every file being replaced, so that the
  // renames can be undone, and record them in the journal before the first.
  // Where the file system has no hard links the journal names the link all
  // the same, and the old file is renamed to that name just before its
  // replacement (CarryOutJournal).
  SaveJournal journal;
  std::vector<std::string> links(files.size());
  for (current = 0; current < files.size(); ++current) {
    std::string old;
    if (FileExists(targets[current])) {
      old = temporaries[current].name + ".old";
      if (calls.Link(targets[current].c_str(), old.c_str()) == 0) {
        links[current] = old;
      } else if (!LinksUnsupported(errno)) {
        Discard(temporaries, links, calls);
        return fail();
      }
    }
    journal.entries.push_back({temporaries[current].name, targets[current], old});
  }
  current = 0;
  const std::string journalPath = JournalPathFor(targets[0]);
  if (!WriteJournal(journalPath, journal, calls)) {
    Discard(temporaries, links, calls);
    return fail();
  }
  return CarryOutJournal(journalPath, std::move(journal), calls, JournalRun::Save) == JournalEnd::New || fail();
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, WriteFailure* failure) {
  const FileContent file{path, bytes};
  return WriteFilesAtomically(std::span<const FileContent>(&file, 1), SystemCalls(), failure);
}

bool WriteFileAtomically(const std::string& path, const std::string& text, WriteFailure* failure) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), failure);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  // A folder, a device or a read error gives nothing instead of an exception.
  const int fd = platform::OpenForReading(path);
  if (fd < 0) return std::nullopt;
  const auto status = platform::OpenStatus(fd);
  if (!status || status->kind != platform::FileKind::Regular) {
    platform::CloseFile(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(status->size));
  std::uint8_t chunk[65536];
  for (;;) {
    const auto n = platform::ReadSome(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      platform::CloseFile(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  platform::CloseFile(fd);
  return bytes;
}

bool FileExists(const std::string& path) {
  const auto status = platform::Status(path);
  return status && status->kind == platform::FileKind::Regular;
}

bool IsReadOnlyFile(const std::string& path) { return platform::IsReadOnlyFile(path); }

}  // namespace tolvaro
