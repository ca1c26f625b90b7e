#pragma once
// A file format a configuration can be kept in besides the data file pair
// (the text configuration). The programs that link its library hand it to
// the file commands, which then open and save such files by their names.

#include <string>
#include <string_view>

#include "config/app_state.h"
#include "core/prompt.h"
#include "text/language.h"

namespace tolvaro {

struct ConfigurationFileFormat {
  // Whether a file of that name is of this format (by its suffix).
  bool (*names)(std::string_view path);
  // As OpenDataFile and SaveDataFileAs: report their own errors, change
  // nothing on failure.
  bool (*open)(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language);
  bool (*save)(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language);
};

}  // namespace tolvaro
