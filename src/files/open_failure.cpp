/*
 * Turns the faults found in a data file pair into text a user can act on, in the language asked
 * for. FileFaultText and UnreadableText each pick a Reason, and ReasonText looks up that Reason's
 * template in the table of English and Chinese rows and fills its numbered marks with the values
 * given. UnreadableText also asks the file system about the path, so its answer reflects the file
 * as it is when it is called.
 */
#include "files/open_failure.h"

#include <array>
#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "core/channels.h"
#include "core/platform_files.h"
#include "text/bilingual_texts.h"

namespace tolvaro {
namespace {

enum class Reason {
  DataFileSize,
  ChannelCountRange,
  PartialRecord,
  TooFewRecords,
  BadChannelNumber,
  Missing,
  ChannelFileMissing,
  NotRegular,
  NotReadable,
  TooLarge,
};

using Row = BilingualText<Reason>;

constexpr std::array kReasons = {
    Row{Reason::DataFileSize, "not a data file (%1 bytes expected, %2 found)", "不是数据文件（应为 %1 字节，实为 %2 字节）"},
    Row{Reason::ChannelCountRange, "not a data file (channel count %1, expected 0..%2)",
        "不是数据文件（信道数 %1，应为 0..%2）"},
    Row{Reason::PartialRecord, "not a channel file (%1 bytes, not a multiple of %2)",
        "不是信道文件（%1 字节，不是 %2 的倍数）"},
    Row{Reason::TooFewRecords, "the channel file holds %1 channel(s), the data file counts %2",
        "信道文件只有 %1 个信道，数据文件记有 %2 个"},
    Row{Reason::BadChannelNumber, "the channel file holds channel number %1 outside 1..%2 or twice",
        "信道文件中的信道号 %1 超出 1..%2 或重复"},
    Row{Reason::Missing, "no such file", "文件不存在"},
    Row{Reason::ChannelFileMissing, "the channel file is missing", "信道文件不存在"},
    Row{Reason::NotRegular, "not a regular file (a device, a pipe or a folder)", "不是普通文件（设备、管道或文件夹）"},
    Row{Reason::NotReadable, "cannot be read (%1)", "无法读取（%1）"},
    Row{Reason::TooLarge, "too large (%1 bytes)", "文件过大（%1 字节）"},
};

// Fills "%1", "%2", … in order with `values`, replacing only the first occurrence of each mark; a
// value whose mark the template lacks is dropped. For DataFileSize with {kDataFileSize, "120"} the
// "%1" takes the expected size and "%2" becomes "120".
std::string ReasonText(Reason id, LanguageIndex language, std::initializer_list<std::string> values = {}) {
  std::string text = LookUpText(kReasons, id, language);
  int n = 1;
  for (const std::string& value : values) {
    const std::string mark = "%" + std::to_string(n++);
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace

// `found` is the number the check stopped at (a size, a count or a channel number); `count` is
// used only by TooFewRecords. FileFault::None gives an empty string, so an empty result means no
// fault.
std::string FileFaultText(const FileFaultFound& fault, int count, LanguageIndex language) {
  const std::string found = std::to_string(fault.found);
  switch (fault.fault) {
    case FileFault::None: return {};
    case FileFault::DataFileSize:
      return ReasonText(Reason::DataFileSize, language, {std::to_string(kDataFileSize), found});
    case FileFault::ChannelCountRange:
      return ReasonText(Reason::ChannelCountRange, language, {found, std::to_string(kSlotCount)});
    case FileFault::PartialRecord:
      return ReasonText(Reason::PartialRecord, language, {found, std::to_string(kChannelFileRecordSize)});
    case FileFault::TooFewRecords: return ReasonText(Reason::TooFewRecords, language, {found, std::to_string(count)});
    case FileFault::BadChannelNumber:
      return ReasonText(Reason::BadChannelNumber, language, {found, std::to_string(kSlotCount)});
  }
  // Reached only for a fault value outside the cases above, which also yields empty text.
  return {};
}

std::string UnreadableText(const std::string& path, const FileRead& read, bool channelFile, LanguageIndex language) {
  // A file over the size limit is reported from `read` alone, without asking the file system
  // again.
  if (read.error == FileReadError::TooLarge) return ReasonText(Reason::TooLarge, language, {std::to_string(read.size)});
  const auto status = platform::Status(path);
  if (!status) {
    // errno is read right after the failed Status call, before anything else can change it; only
    // "no such file" is told apart, with its own wording for the channel file.
    if (errno == ENOENT) return ReasonText(channelFile ? Reason::ChannelFileMissing : Reason::Missing, language);
    return ReasonText(Reason::NotReadable, language, {platform::ErrorText(errno)});
  }
  if (status->kind != platform::FileKind::Regular) return ReasonText(Reason::NotRegular, language);
  // Why it cannot be read: the system's answer to an open for reading.
  const int fd = platform::OpenForReading(path);
  // The trial open reproduces the system's refusal (for instance, a permission error), and its
  // errno text becomes the reason.
  if (fd < 0) return ReasonText(Reason::NotReadable, language, {platform::ErrorText(errno)});
  platform::CloseFile(fd);
  // The open succeeded now, so there is no system error to show; the text for a general I/O error
  // stands in as the reason.
  return ReasonText(Reason::NotReadable, language, {platform::ErrorText(EIO)});
}

std::string OpenFailureLine(const OpenFailure& failure) { return failure.path + ": " + failure.reason; }

}  // namespace tolvaro
