#include "files/data_file.h"

#include <array>
#include <optional>
#include <vector>

#include "config/test_data.h"
#include "core/atomic_write.h"
#include "core/file_read.h"
#include "core/channels.h"
#include "core/save_journal.h"
#include "files/data_file_format.h"
#include "files/open_failure.h"
#include "files/snapshot.h"
#include "text/messages.h"

namespace tolvaro {

namespace {

constexpr std::int16_t kVfoNumber = kSlotVFO + 1;  // the Number of the "VFO" slot

// A data file and its channel file, read completely.
struct LoadedFiles {
  ConfigRecord config;
  ChannelList channels;
};

// The files read, or which one failed and why.
struct PairRead {
  std::optional<LoadedFiles> loaded;
  OpenFailure failure;
};

PairRead ReadFilePair(const std::string& path, LanguageIndex language = LanguageIndex::English) {
  PairRead out;
  LoadedFiles loaded;
  // Either file far larger than its format is refused before it is read.
  const auto data = ReadFileUpTo(path, kSmallFileLimit);
  if (!data.Ok()) {
    out.failure = {path, UnreadableText(path, data, false, language)};
    return out;
  }
  if (!ParseDataFile(data.bytes, loaded.config, loaded.channels.count)) {
    out.failure = {path, FileFaultText(DataFileFault(data.bytes), 0, language)};
    return out;
  }
  // A configuration without channels needs no channel file.
  const std::int16_t count = loaded.channels.count;
  if (count > 0) {
    const std::string channelPath = ChannelFileName(path);
    const auto channelBytes = ReadFileUpTo(channelPath, kSmallFileLimit);
    if (!channelBytes.Ok()) {
      out.failure = {channelPath, UnreadableText(channelPath, channelBytes, true, language)};
      return out;
    }
    if (!ParseChannelFile(channelBytes.bytes, count, loaded.channels)) {
      out.failure = {channelPath, FileFaultText(ChannelFileFault(channelBytes.bytes, count), count, language)};
      return out;
    }
  }
  out.loaded = std::move(loaded);
  return out;
}

// The loaded files become the saved copies (and, in test mode, the ".ted"
// beside them the saved test bytes; its errors are silent).
void AdoptAsSaved(AppState& state, const std::string& path, LoadedFiles&& loaded) {
  state.savedConfig = std::move(loaded.config);
  state.savedChannels = std::move(loaded.channels);
  if (state.testModeEnabled) LoadTestDataBeside(path, state.testData);
}

bool WriteConfiguration(AppState& state, const std::string& path, FileSystemCalls& calls, WriteFailure& failure) {
  const std::string channelPath = ChannelFileName(path);
  const std::string testPath = state.testModeEnabled ? TestDataPathBeside(path) : std::string();
  // A name whose companion files would be the file itself ("x.fre" or
  // "x.ted") would overwrite one file with another.
  if (channelPath == path || testPath == path || (!testPath.empty() && testPath == channelPath)) return false;

  // The files hold what the snapshot will hold: the live records with the
  // configuration's band. The snapshot itself is taken only once they are written.
  ConfigRecord config = state.config;
  config.DataBandCode = state.band.DataBandCode;
  const auto data = DataFileBytes(config, state.channels.count);
  const auto channels = ChannelFileBytes(state.channels);
  std::vector<FileContent> files{{path, data}, {channelPath, channels}};
  if (!testPath.empty()) files.push_back({testPath, state.testData.live.bytes});
  if (!WriteFilesAtomically(files, calls, &failure)) return false;

  TakeSnapshot(state);
  if (!testPath.empty()) state.testData.LastTestDataFile = testPath;
  state.file.FileIsUntitled = false;
  return true;
}

}  // namespace

void ShowFileError(Prompt& prompt, LanguageIndex language, std::string details) {
  prompt.Show({MessageText(Msg::FileError, language), PromptButtons::Ok, PromptIcon::Critical, {}, std::move(details)});
}

std::string WriteFailureDetails(const WriteFailure& failure, LanguageIndex language) {
  if (failure.path.empty()) return {};
  if (failure.notAFile) return failure.path + "\n" + MessageText(Msg::NotARegularFile, language);
  return WriteFailureText(failure);
}

bool SaveDataFile(AppState& state, Prompt& prompt, LanguageIndex language, FileSystemCalls& calls) {
  return SaveDataFileAs(state, state.file.DataFileName, prompt, language, calls);
}

bool SaveDataFileAs(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                    FileSystemCalls& calls) {
  WriteFailure failure;
  if (!WriteConfiguration(state, path, calls, failure)) {
    ShowFileError(prompt, language, WriteFailureDetails(failure, language));
    return false;
  }
  state.file.DataFileName = path;
  return true;
}

void RecoverConfigurationFiles(const std::string& path) {
  const std::array<std::string, 3> files{path, ChannelFileName(path), TestDataPathBeside(path)};
  RecoverInterruptedSave(files);
}

bool OpenDataFile(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language) {
  if (const auto failure = LoadDataFile(state, path, language)) {
    ShowFileError(prompt, language, failure->path + "\n" + failure->reason);
    return false;
  }
  return true;
}

std::optional<OpenFailure> LoadDataFile(AppState& state, const std::string& path, LanguageIndex language) {
  RecoverConfigurationFiles(path);
  auto read = ReadFilePair(path, language);
  if (!read.loaded) return read.failure;
  AdoptAsSaved(state, path, std::move(*read.loaded));
  RestoreSnapshot(state);
  state.file.DataFileName = path;
  state.file.FileIsUntitled = false;
  return std::nullopt;
}

bool LoadFactoryFile(AppState& state, const std::string& path, bool keepFactoryChannels) {
  auto read = ReadFilePair(path);
  if (!read.loaded) {
    TakeSnapshot(state);
    return false;
  }
  auto& loaded = read.loaded;
  // A factory file never changes the band.
  loaded->config.DataBandCode = state.band.DataBandCode;
  if (!keepFactoryChannels) {
    auto& list = loaded->channels;
    const int vfo = FindChannelIndex(list, kVfoNumber);
    if (vfo >= 0) list.records[0] = list.records[static_cast<std::size_t>(vfo)];
    list.count = vfo >= 0 ? 1 : 0;
  }
  AdoptAsSaved(state, path, std::move(*loaded));
  RestoreSnapshot(state);
  return true;
}

bool LoadFallbackFile(AppState& state, const std::string& path) {
  auto read = ReadFilePair(path);
  if (!read.loaded) {
    TakeSnapshot(state);
    return false;
  }
  auto& loaded = read.loaded;
  loaded->config.DataBandCode = state.band.DataBandCode;
  AdoptAsSaved(state, path, std::move(*loaded));
  RestoreSnapshot(state);
  state.channels.count = 1;
  MakeDefaultChannelList(state.channels, state.band.Limits);
  TakeSnapshot(state);
  return true;
}

}  // namespace tolvaro
