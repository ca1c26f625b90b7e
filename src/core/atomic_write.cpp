#include "core/atomic_write.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/platform_files.h"
#include "core/save_journal.h"
#include "core/temporary_file.h"

namespace tolvaro {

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

FileSystemCalls& SystemCalls() {
  static FileSystemCalls calls;  // stateless: only the real calls
  return calls;
}

std::string WriteFailureText(const WriteFailure& failure) {
  if (failure.notAFile) return failure.path + ": not a regular file (a device, pipe or folder); nothing was written";
  return failure.path + ": " + std::strerror(failure.error != 0 ? failure.error : EIO);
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

}  // namespace

bool WriteFilesAtomically(std::span<const FileContent> files, FileSystemCalls& calls, WriteFailure* failure) {
  if (failure) *failure = {};
  std::size_t current = 0;  // the file whose step failed
  auto fail = [&] {
    if (failure && failure->path.empty() && current < files.size()) *failure = {files[current].path, false, errno};
    return false;
  };

  std::vector<std::string> targets;
  std::vector<mode_t> modes;
  for (current = 0; current < files.size(); ++current) {
    auto target = ResolveWriteTarget(files[current].path, failure);
    if (!target) return false;
    const auto status = platform::Status(*target);
    modes.push_back(status ? status->permissions : files[current].newFileMode);
    targets.push_back(std::move(*target));
  }
  // Several files: first finish a save of them that was cut short.
  if (files.size() > 1) RecoverInterruptedSave(targets, calls);

  std::vector<Temporary> temporaries;
  temporaries.reserve(files.size());
  for (current = 0; current < files.size(); ++current) {
    auto tmp = WriteTemporary(TemporaryTemplateFor(targets[current]), files[current].bytes, modes[current], calls);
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
  SaveJournal journal;
  std::vector<std::string> links(files.size());
  for (current = 0; current < files.size(); ++current) {
    if (FileExists(targets[current])) {
      links[current] = temporaries[current].name + ".old";
      if (calls.Link(targets[current].c_str(), links[current].c_str()) != 0) {
        links[current].clear();
        Discard(temporaries, links, calls);
        return fail();
      }
    }
    journal.entries.push_back({temporaries[current].name, targets[current], links[current]});
  }
  current = 0;
  const std::string journalPath = JournalPathFor(targets[0]);
  if (!WriteJournal(journalPath, journal, calls)) {
    Discard(temporaries, links, calls);
    return fail();
  }
  return CarryOutJournal(journalPath, std::move(journal), calls) || fail();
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

}  // namespace tolvaro
