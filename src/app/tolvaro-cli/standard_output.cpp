/*
 * Writes a byte buffer straight to the standard-output descriptor until all of it has gone,
 * turning a failed write into a message and a failed exit status.
 */
#include "standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli_command.h"

namespace tolvaro::cli {

int WriteStandardOutput(std::string_view bytes) {
  // Text already buffered in std::cout is flushed first, so it comes out before these bytes.
  std::cout.flush();
  while (!bytes.empty()) {
    const auto n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::cerr << "tolvaro-cli: standard output: " << std::strerror(n < 0 ? errno : ENOSPC) << "\n";
      return kFailed;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return kOk;
}

}  // namespace tolvaro::cli
