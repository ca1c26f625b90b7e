#pragma once
// Reading a whole file whose format has a size limit. The size is checked
// before anything is read, so a file far larger than its format allows (a
// 100 GB sparse file, a device) is refused at once instead of filling the
// memory; a file that grows while it is read stops at the limit as well.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvaro {

// Limits of the files the programs read: far above what the format holds,
// far below what could hurt.
inline constexpr std::size_t kSmallFileLimit = 1 << 20;  // data, channel, image, book, test data, INI, lists
inline constexpr std::size_t kCsvFileLimit = 8 << 20;    // a CSV of channels: 200 rows take a few KB

enum class FileReadError { None, Unreadable, TooLarge };

struct FileRead {
  std::vector<std::uint8_t> bytes;
  FileReadError error = FileReadError::None;
  std::uint64_t size = 0;  // the size the file system reports (for the message)
  bool Ok() const { return error == FileReadError::None; }
};

// The whole regular file when it holds at most `maxBytes`; otherwise no bytes
// and why. A folder, a device or a read error is Unreadable.
FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes);

}  // namespace tolvaro
