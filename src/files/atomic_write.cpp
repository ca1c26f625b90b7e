#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tolvaro {

namespace {

// Writes the bytes to a new temporary file beside `path` and flushes it.
// Returns the temporary's name, or nothing (and no file) on failure.
std::optional<std::string> WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string tmpl = path + ".XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return std::nullopt;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // The new file gets ordinary permissions (mkstemp creates it 0600).
  ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    std::remove(tmpl.c_str());
    return std::nullopt;
  }
  return tmpl;
}

}  // namespace

bool WriteFilesAtomically(std::span<const FileContent> files) {
  std::vector<std::string> temporaries;
  temporaries.reserve(files.size());
  auto removeTemporaries = [&] {
    for (const auto& tmp : temporaries) std::remove(tmp.c_str());
  };
  for (const auto& file : files) {
    auto tmp = WriteTemporary(file.path, file.bytes);
    if (!tmp) {
      removeTemporaries();
      return false;
    }
    temporaries.push_back(std::move(*tmp));
  }
  if (files.size() == 1) {
    const bool ok = std::rename(temporaries[0].c_str(), files[0].path.c_str()) == 0;
    if (!ok) removeTemporaries();
    return ok;
  }

  // Several files: keep a hard link to every file being replaced, so that a
  // rename failing half-way (say, a folder in the way) can put back the ones
  // already replaced.
  std::vector<std::string> backups(files.size());
  bool ok = true;
  for (std::size_t i = 0; ok && i < files.size(); ++i) {
    if (!FileExists(files[i].path)) continue;
    backups[i] = temporaries[i] + ".old";
    if (::link(files[i].path.c_str(), backups[i].c_str()) != 0) {
      backups[i].clear();
      ok = false;
    }
  }
  std::size_t renamed = 0;
  while (ok && renamed < files.size()) {
    if (std::rename(temporaries[renamed].c_str(), files[renamed].path.c_str()) != 0) break;
    ++renamed;
  }
  ok = ok && renamed == files.size();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!ok && i < renamed) {
      // Undo: the old file comes back, or the new one goes if there was none.
      if (!backups[i].empty()) std::rename(backups[i].c_str(), files[i].path.c_str());
      else std::remove(files[i].path.c_str());
    }
    if (!backups[i].empty()) std::remove(backups[i].c_str());
  }
  if (!ok) removeTemporaries();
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
  // instead of an exception.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
