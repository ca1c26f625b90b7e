#include "core/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tolvaro {

int FileSystemCalls::MakeTemporary(char* nameTemplate) { return ::mkstemp(nameTemplate); }
ssize_t FileSystemCalls::Write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int FileSystemCalls::SetMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystemCalls::Sync(int fd) { return ::fdatasync(fd); }
int FileSystemCalls::Close(int fd) { return ::close(fd); }
int FileSystemCalls::Link(const char* existing, const char* newName) { return ::link(existing, newName); }
int FileSystemCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileSystemCalls::Remove(const char* path) { return std::remove(path); }

FileSystemCalls& SystemCalls() {
  static FileSystemCalls calls;  // stateless: only the real calls
  return calls;
}

namespace {

struct Temporary {
  std::string name;
  int fd = -1;
};

// Writes the bytes to a new temporary file beside `path`, still open and not
// yet flushed. Nothing (and no file) on failure.
std::optional<Temporary> WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes,
                                        FileSystemCalls& calls) {
  Temporary tmp{path + ".XXXXXX", -1};
  tmp.fd = calls.MakeTemporary(tmp.name.data());
  if (tmp.fd < 0) return std::nullopt;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const auto n = calls.Write(tmp.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // The new file gets ordinary permissions (mkstemp creates it 0600).
  ok = ok && calls.SetMode(tmp.fd, 0644) == 0;
  if (!ok) {
    calls.Close(tmp.fd);
    calls.Remove(tmp.name.c_str());
    return std::nullopt;
  }
  return tmp;
}

// Flushes and closes every temporary. All are written before the first
// flush, so the file system can commit them together.
bool FlushAndClose(std::vector<Temporary>& temporaries, FileSystemCalls& calls) {
  bool ok = true;
  for (auto& tmp : temporaries) {
    ok = calls.Sync(tmp.fd) == 0 && ok;
    ok = calls.Close(tmp.fd) == 0 && ok;
    tmp.fd = -1;
  }
  return ok;
}

}  // namespace

bool WriteFilesAtomically(std::span<const FileContent> files, FileSystemCalls& calls) {
  std::vector<Temporary> temporaries;
  temporaries.reserve(files.size());
  auto discard = [&] {
    for (auto& tmp : temporaries) {
      if (tmp.fd >= 0) calls.Close(tmp.fd);
      calls.Remove(tmp.name.c_str());
    }
  };
  for (const auto& file : files) {
    auto tmp = WriteTemporary(file.path, file.bytes, calls);
    if (!tmp) {
      discard();
      return false;
    }
    temporaries.push_back(std::move(*tmp));
  }
  if (!FlushAndClose(temporaries, calls)) {
    discard();
    return false;
  }
  if (files.size() == 1) {
    const bool ok = calls.Rename(temporaries[0].name.c_str(), files[0].path.c_str()) == 0;
    if (!ok) discard();
    return ok;
  }

  // Several files: keep a hard link to every file being replaced, so that a
  // rename failing half-way (say, a folder in the way) can put back the ones
  // already replaced.
  std::vector<std::string> backups(files.size());
  bool ok = true;
  for (std::size_t i = 0; ok && i < files.size(); ++i) {
    if (!FileExists(files[i].path)) continue;
    backups[i] = temporaries[i].name + ".old";
    if (calls.Link(files[i].path.c_str(), backups[i].c_str()) != 0) {
      backups[i].clear();
      ok = false;
    }
  }
  std::size_t renamed = 0;
  while (ok && renamed < files.size()) {
    if (calls.Rename(temporaries[renamed].name.c_str(), files[renamed].path.c_str()) != 0) break;
    ++renamed;
  }
  ok = ok && renamed == files.size();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!ok && i < renamed) {
      // Undo: the old file comes back, or the new one goes if there was none.
      if (!backups[i].empty()) calls.Rename(backups[i].c_str(), files[i].path.c_str());
      else calls.Remove(files[i].path.c_str());
    }
    if (!backups[i].empty()) calls.Remove(backups[i].c_str());
  }
  if (!ok) discard();
  return ok;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const FileContent file{path, bytes};
  return WriteFilesAtomically(std::span<const FileContent>(&file, 1));
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  // Plain POSIX reads: a folder, a device or a read error gives nothing
  // instead of an exception. O_NONBLOCK keeps a named pipe from blocking the
  // open; regular files ignore it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const auto n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tolvaro
