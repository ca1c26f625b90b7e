#pragma once
// Writing and reading whole files. Writes go to a temporary file in the same
// folder, are flushed to disk and then renamed over the target, so a crash or
// a full disk never leaves a half-written file in place of a good one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvaro {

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
bool WriteFilesAtomically(std::span<const FileContent> files);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

}  // namespace tolvaro
