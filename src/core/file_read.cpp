/*
 * Reads a whole regular file into memory only when it holds at most maxBytes: the reported size is
 * checked before any allocation, and the bytes actually read are checked again, so a file that
 * grows while it is read is still refused.
 */
#include "core/file_read.h"

#include <algorithm>
#include <cerrno>

#include "core/platform_files.h"

namespace tolvaro {

FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes) {
  FileRead result;
  const int fd = platform::OpenForReading(path);
  if (fd < 0) {
    result.error = FileReadError::Unreadable;
    return result;
  }
  const auto status = platform::OpenStatus(fd);
  if (!status || status->kind != platform::FileKind::Regular) {
    platform::CloseFile(fd);
    result.error = FileReadError::Unreadable;
    return result;
  }
  result.size = status->size;
  if (result.size > maxBytes) {
    platform::CloseFile(fd);
    result.error = FileReadError::TooLarge;
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(result.size));
  std::size_t have = 0;
  for (;;) {
    // One byte more than the limit tells a file that grew past it.
    if (have == result.bytes.size()) {
      if (have > maxBytes) break;
      // Past the reported size the buffer grows by up to 64 KiB at a time, capped at maxBytes + 1:
      // with maxBytes 100 and a reported size of 80, it grows to 101.
      result.bytes.resize(std::min(maxBytes + 1, have + 65536));
    }
    const auto n = platform::ReadSome(fd, result.bytes.data() + have, result.bytes.size() - have);
    // An interrupted read is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      platform::CloseFile(fd);
      return {{}, FileReadError::Unreadable, result.size};
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  platform::CloseFile(fd);
  result.bytes.resize(have);
  if (have > maxBytes) return {{}, FileReadError::TooLarge, have};
  return result;
}

}  // namespace tolvaro
