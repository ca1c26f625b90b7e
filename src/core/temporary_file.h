#pragma once
// The temporary file a whole-file write goes through: created beside its
// target, written completely, then flushed and closed before the rename.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_write.h"
#include "core/platform_files.h"

namespace tolvaro {

struct Temporary {
  std::string name;
  int fd = -1;
};

// Writes the bytes to a new temporary made from `nameTemplate` (ending in
// "XXXXXX") with the permission bits `mode` (and `owner` where the program
// may give it: the owner and group of the file it replaces), still open and
// not yet flushed. Nothing (and no file) on
// failure; errno tells why.
std::optional<Temporary> WriteTemporary(std::string nameTemplate, std::span<const std::uint8_t> bytes, mode_t mode,
                                        FileSystemCalls& calls, std::optional<platform::FileOwner> owner = std::nullopt);

// Flushes and closes every temporary. All are written before the first
// flush, so the file system can commit them together.
bool FlushAndClose(std::vector<Temporary>& temporaries, FileSystemCalls& calls);

}  // namespace tolvaro
