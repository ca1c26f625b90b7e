#pragma once
// The built-in bilingual message tables. Unlike captions these texts are part
// of the program, not of the language files.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "text/language.h"

namespace tolvaro {

enum class Msg {
  OperationTitleRead,
  OperationTitleWrite,
  Completion,
  ReadConfirm,
  WriteConfirm,
  ModelWrong,
  RadioKilled,
  RadioStunned,
  VersionWrong,
  BandWrong,
  AllDataCleared,
  FileError,
  FileOverwrite,
  FileModified,
  NotARegularFile,
  SameFileTwice,        // "%1" and "%2": two names of one file
  UnfinishedSave,       // "%1" the data file, "%2" its save's journal
  ReplaceReadOnly,      // "%1" the read-only file
  ReadOnlyNotReplaced,  // "%1" the read-only file
  DataFile,
  FrequencyDataCleared,
  Warning,
  CloseCaption,
  PrintCaption,
  HelpCaption,
  CommSearch,
  SearchTrying,
  // Outcomes of an exchange with the radio (see link/link_outcome.h).
  PortLost,
  NoAnswer,
  PasswordRefused,
  PasswordNotSet,
  EncodeFailed,
  ReadCancelled,
  WriteCancelled,
  CancelCaption,
  SerialTrace,
  SerialTraceFile,
  SerialTraceFailed,
  SerialTraceIncomplete,  // "%1" is the trace file
  // Why a serial port cannot be opened ("%1" the port, "%2" its group or owner).
  PortNoPermission,
  PortNeedsNewLogin,
  PortOwnerOnly,
  PortBusy,        // "%2" is the holder, as PortHolder gives it, or empty
  PortHolder,      // "%1" the process number, "%2" its name
  // Undo and redo.
  Undo,
  Redo,
  UndoStep,  // "%1" is the step's name
  RedoStep,
  StepCut,
  StepPaste,
  StepChannel,  // followed by the channel's label
  // Arranging the channel rows (menu items, also the names of their steps)
  // and finding a channel.
  ArrangeInsertRow,
  ArrangeDeleteRows,
  ArrangeMoveUp,
  ArrangeMoveDown,
  ArrangeSortFrequency,
  ArrangeSortName,
  ArrangeFixedRows,
  ArrangeLastRowUsed,  // "%1" is the label of the channel in the way
  ArrangeAtTop,
  ArrangeAtBottom,
  FindChannel,
  FindNext,
  FindPrompt,
  FindNotFound,  // "%1" is the text looked for
  // Backups.
  OpenBackup,
  BackupFailed,
  BackupWritten,
  // Verify after write.
  VerifyAfterWrite,
  VerifyTitle,
  VerifyFailed,
  VerifyDifferingBlocks,
  VerifyCancelled,
  // Factory adjustment values (test mode) during a factory write.
  CalibrationDiffers,  // "%1": the radio's bytes 2-13, "%2": those to be written
  CalibrationKept,
  CalibrationOverwritten,
  // Spreadsheets and CSV files.
  ImportChannels,
  ExportChannels,
  CsvFilter,
  ImportRefused,
  PasteRefused,
  CsvExportFailed,
  FileTooLarge,
  MoreInDetails,
  ImportNotices,
  // "Program > Write to several radios..."
  FleetMenu,
  FleetTitle,
  FleetPorts,
  FleetAddPort,
  FleetWrite,
  FleetClose,
  FleetColumnRadio,
  FleetColumnProgress,
  FleetColumnResult,
  FleetWaiting,
  FleetWritten,
  FleetSummary,
  FleetDtmfStart,
  FleetFiveToneStart,
  FleetColumnIds,
  FleetIdsRefused,
  // Why the radios cannot be numbered: "%1" the identity's name (FleetDtmfIdName,
  // FleetFiveToneIdName), "%2" the number, "%3" the largest the radio holds.
  FleetIdTooLong,
  FleetIdTwice,
  FleetStartNotNumber,
  FleetDtmfIdName,
  FleetFiveToneIdName,
  // Comparing the shown configuration with a data file or the radio.
  CompareFileMenu,
  CompareRadioMenu,
  CompareFileTitle,
  CompareRadioTitle,
  CompareThis,
  CompareRadio,
  CompareField,
  CompareNone,
  CompareCount,  // "%1" the number of differences
  CompareNoValue,  // a field the configuration does not have
};

std::string MessageText(Msg msg, LanguageIndex language);
// The message with `values` put in for "%1", "%2", ... (a mark without a value stays).
std::string MessageText(Msg msg, LanguageIndex language, std::initializer_list<std::string_view> values);

// "x.csv is too large: 107374182400 bytes, where a file of this kind holds at
// most 8388608 bytes."
std::string FileTooLargeText(const std::string& path, std::uint64_t size, std::size_t limit,
                             LanguageIndex language);

}  // namespace tolvaro
