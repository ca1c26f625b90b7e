#pragma once
// Writing and reading whole files. Writes go to a temporary file in the same
// folder, are flushed to disk and then renamed over the target, so a crash or
// a full disk never leaves a half-written file in place of a good one.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvaro {

// The system calls a save makes, one virtual function each, so that a test
// can make any one of them fail or the disk run full. SystemCalls() makes the
// real calls; it holds no state.
class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual int MakeTemporary(char* nameTemplate);  // mkstemp
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
  virtual int SetMode(int fd, mode_t mode);  // fchmod
  virtual int Sync(int fd);                  // fdatasync
  virtual int Close(int fd);
  virtual int Link(const char* existing, const char* newName);
  virtual int Rename(const char* from, const char* to);
  virtual int Remove(const char* path);
};
FileSystemCalls& SystemCalls();

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomically(const std::string& path, const std::string& text);

struct FileContent {
  std::string path;
  std::span<const std::uint8_t> bytes;
};

// Writes files that belong together (a data file and its channel file) so
// that they are replaced together: every file is written and flushed to its
// temporary first, and only when all of them succeeded are they renamed over
// their targets. A failure leaves every target as it was.
bool WriteFilesAtomically(std::span<const FileContent> files, FileSystemCalls& calls = SystemCalls());

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

}  // namespace tolvaro
