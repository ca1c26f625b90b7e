#pragma once
// Output written to standard output instead of a file ("-" as the file name).

#include <string_view>

namespace tolvaro::cli {

// Writes all the bytes to standard output; the exit status: failed (with a
// message) when they could not all be written, as to a closed pipe or a full
// disk.
int WriteStandardOutput(std::string_view bytes);

}  // namespace tolvaro::cli
