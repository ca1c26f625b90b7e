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
  bool ok = true;
  for (const auto& file : files) {
    auto tmp = WriteTemporary(file.path, file.bytes);
    if (!tmp) {
      ok = false;
      break;
    }
    temporaries.push_back(std::move(*tmp));
  }
  for (std::size_t i = 0; ok && i < temporaries.size(); ++i) {
    ok = std::rename(temporaries[i].c_str(), files[i].path.c_str()) == 0;
  }
  // Whatever was not renamed is left over and goes.
  for (const auto& tmp : temporaries) std::remove(tmp.c_str());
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
