#include "core/file_read.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaro {

FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes) {
  FileRead result;
  // O_NONBLOCK keeps a named pipe from blocking the open; regular files
  // ignore it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = FileReadError::Unreadable;
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.error = FileReadError::Unreadable;
    return result;
  }
  result.size = static_cast<std::uint64_t>(st.st_size);
  if (result.size > maxBytes) {
    ::close(fd);
    result.error = FileReadError::TooLarge;
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(result.size));
  std::size_t have = 0;
  for (;;) {
    // One byte more than the limit tells a file that grew past it.
    if (have == result.bytes.size()) {
      if (have > maxBytes) break;
      result.bytes.resize(std::min(maxBytes + 1, have + 65536));
    }
    const auto n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return {{}, FileReadError::Unreadable, result.size};
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  result.bytes.resize(have);
  if (have > maxBytes) return {{}, FileReadError::TooLarge, have};
  return result;
}

}  // namespace tolvaro
