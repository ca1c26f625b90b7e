#pragma once
// Why a data file pair could not be opened, in words a user can act on: the
// file concerned and the reason ("not a data file (8586 bytes expected, 120
// found)", "the channel file is missing"), in English and Chinese. The GUI
// shows them as the details of "file error.", tolvaro-cli as its message.

#include <cstdint>
#include <string>

#include "core/file_read.h"
#include "files/data_file_format.h"
#include "text/language.h"

namespace tolvaro {

struct OpenFailure {
  std::string path;    // the data file or its channel file
  std::string reason;
  // A save cut short that could not be completed: `reason` is the whole
  // message, naming the file and its journal.
  bool unfinishedSave = false;
};

// The reason bytes are refused (`fault` from DataFileFault or
// ChannelFileFault; `count` the data file's channel count).
std::string FileFaultText(const FileFaultFound& fault, int count, LanguageIndex language);

// The reason a file could not be read at all: missing (for the channel
// file: "the channel file is missing"), not a regular file, not readable by
// this user, or far larger than its format (`read` as ReadFileUpTo gave it).
std::string UnreadableText(const std::string& path, const FileRead& read, bool channelFile, LanguageIndex language);

// The message tolvaro-cli prints: "PATH: REASON".
std::string OpenFailureLine(const OpenFailure& failure);

}  // namespace tolvaro
