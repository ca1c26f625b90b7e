#pragma once
// The --help of the window programs, answered before Qt starts so that it
// works without a display: the program's usage text, then the licence line.

#include <cstdio>
#include <string_view>

#include "text/licence_text.h"

namespace tolvaro {

// True when -h or --help is among the words; the help has been printed then
// and the program ends with exit status 0.
inline bool AnswerHelp(int argc, char** argv, std::string_view usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view arg = argv[i]; arg == "--help" || arg == "-h") {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      std::fwrite(kLicenceLine.data(), 1, kLicenceLine.size(), stdout);
      return true;
    }
  }
  return false;
}

}  // namespace tolvaro
