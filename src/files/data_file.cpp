#include "files/data_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "config/test_data.h"
#include "core/atomic_write.h"
#include "core/file_read.h"
#include "core/channels.h"
#include "core/save_journal.h"
#include "core/save_lock.h"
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

// ASCII letters alike in either case: on a file system that ignores case
// "x.FRE" and "x.fre" are one file.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The files a save of `path` writes: data, channel and (test mode) ".ted" file.
std::vector<std::string> FilesOfSave(const AppState& state, const std::string& path) {
  std::vector<std::string> files{path, ChannelFileName(path)};
  if (state.testModeEnabled) files.push_back(TestDataPathBeside(path));
  return files;
}

// The message of a save cut short that cannot be completed, naming the data
// file and the journal kept beside it.
std::string UnfinishedSaveText(const std::string& path, LanguageIndex language) {
  const auto targets = JournalTargets(std::span<const std::string>(&path, 1));
  return MessageText(Msg::UnfinishedSave, language,
                     {path, JournalPathFor(targets.empty() ? path : targets.front())});
}

bool WriteConfiguration(AppState& state, const std::string& path, FileSystemCalls& calls, WriteFailure& failure) {
  const auto names = FilesOfSave(state, path);
  // A name whose companion files would be the file itself ("x.fre" or
  // "x.ted", in any case) would overwrite one file with another.
  for (std::size_t i = 1; i < names.size(); ++i) {
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (SameNameIgnoringCase(names[i], names[earlier])) {
        failure = {names[i], false, 0, names[earlier]};
        return false;
      }
    }
  }
  const std::string& channelPath = names[1];
  const std::string testPath = state.testModeEnabled ? names[2] : std::string();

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
  if (!failure.sameFileAs.empty()) return MessageText(Msg::SameFileTwice, language, {failure.sameFileAs, failure.path});
  if (failure.unfinishedSave) return UnfinishedSaveText(failure.path, language);
  if (failure.notAFile) return failure.path + "\n" + MessageText(Msg::NotARegularFile, language);
  return WriteFailureText(failure);
}

std::vector<std::string> ReadOnlyConfigurationFiles(const AppState& state, const std::string& path) {
  auto files = FilesOfSave(state, path);
  std::erase_if(files, [](const std::string& file) { return !IsReadOnlyFile(file); });
  return files;
}

bool SaveDataFile(AppState& state, Prompt& prompt, LanguageIndex language, FileSystemCalls& calls,
                  ReadOnlyFiles readOnly) {
  return SaveDataFileAs(state, state.file.DataFileName, prompt, language, calls, readOnly);
}

bool SaveDataFileAs(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                    FileSystemCalls& calls, ReadOnlyFiles readOnly) {
  // A file the user made read-only is replaced only when the user says so.
  if (readOnly != ReadOnlyFiles::Replace) {
    for (const auto& file : ReadOnlyConfigurationFiles(state, path)) {
      if (readOnly == ReadOnlyFiles::Refuse) {
        prompt.Show({MessageText(Msg::ReadOnlyNotReplaced, language, {file}), PromptButtons::Ok,
                     PromptIcon::Critical, {}});
        return false;
      }
      if (prompt.Show({MessageText(Msg::ReplaceReadOnly, language, {file}), PromptButtons::YesNo,
                       PromptIcon::Warning, {}}) != PromptAnswer::Yes) {
        return false;
      }
    }
  }
  WriteFailure failure;
  if (!WriteConfiguration(state, path, calls, failure)) {
    ShowFileError(prompt, language, WriteFailureDetails(failure, language));
    return false;
  }
  state.file.DataFileName = path;
  return true;
}

Recovery RecoverConfigurationFiles(const std::string& path, FileSystemCalls& calls) {
  const std::array<std::string, 3> files{path, ChannelFileName(path), TestDataPathBeside(path)};
  return RecoverInterruptedSave(files, calls);
}

bool OpenDataFile(AppState& state, const std::string& path, Prompt& prompt, LanguageIndex language,
                  FileSystemCalls& calls) {
  if (const auto failure = LoadDataFile(state, path, language, calls)) {
    if (failure->unfinishedSave) {
      prompt.Show({failure->reason, PromptButtons::Ok, PromptIcon::Critical, {}});
    } else {
      ShowFileError(prompt, language, failure->path + "\n" + failure->reason);
    }
    return false;
  }
  return true;
}

std::optional<OpenFailure> LoadDataFile(AppState& state, const std::string& path, LanguageIndex language,
                                        FileSystemCalls& calls) {
  const std::array<std::string, 3> files{path, ChannelFileName(path), TestDataPathBeside(path)};
  // A save of the pair by another program ends before the pair is read.
  // When it keeps the lock the pair is read as it stands: recovering then
  // would take that save's temporaries away.
  const FolderLock lock(JournalTargets(files), calls);
  if (lock.Held() && FinishInterruptedSave(files, calls) == Recovery::Unfinished) {
    return OpenFailure{path, UnfinishedSaveText(path, language), true};
  }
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
