/*
 * Holds the program's built-in texts as one constant table of bilingual pairs keyed by Msg, and
 * hands them out by language. MessageText gives a text as stored, with its "%1".."%9" marks
 * untouched. The overload with values puts the caller's strings in for those marks in one
 * left-to-right pass. FileTooLargeText fills the three marks of Msg::FileTooLarge with a path and
 * two numbers. The enum's comments in messages.h say which marks each text takes.
 */
#include "text/messages.h"

#include "text/bilingual_texts.h"

namespace tolvaro {
namespace {

using Pair = BilingualText<Msg>;

// Each Pair names a Msg, then its English text, then its Chinese text. A text filled by the values
// overload must keep the same marks in both languages, since one values list serves either. A "&"
// before a letter marks the caption's keyboard accelerator as Qt reads it. A mark may appear more
// than once, as "%2" does in PortNoPermission, and each copy then gets the same value.
constexpr std::array kMessages = {
    Pair{Msg::OperationTitleRead, "Read data from radio", "从对讲机读取数据"},
    Pair{Msg::OperationTitleWrite, "Write data to radio", "向对讲机写入数据"},
    Pair{Msg::Completion, "Completion percentage:", "完成进度:"},
    Pair{Msg::ReadConfirm, "Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？"},
    Pair{Msg::WriteConfirm, "Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？"},
    Pair{Msg::ModelWrong, "Model type is wrong. Overwrite?", "机型类型错误。"},
    Pair{Msg::RadioKilled, "Radio is killed,can't be written!", "对讲机被遥毙，不能写入！"},
    Pair{Msg::RadioStunned, "Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！"},
    Pair{Msg::VersionWrong, "Version is wrong. Overwrite?", "版本错误。"},
    Pair{Msg::BandWrong, "Frequencys is wrong!", "频段类型错误！"},
    Pair{Msg::AllDataCleared, "All data will be cleared.", "所有数据将被清空。"},
    Pair{Msg::FileError, "file error.", "文件错误。"},
    Pair{Msg::FileOverwrite, "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
    Pair{Msg::FileModified, "File has been modify,save it now?", "当前文件已被修改，是否现在保存？"},
    Pair{Msg::NotARegularFile, "It is not a regular file (it is a device, a pipe or a folder), so it is never replaced.",
         "它不是普通文件（而是设备、管道或文件夹），因此不会被替换。"},
    Pair{Msg::SameFileTwice, "%1 and %2 are one file (a link to the other, or names differing only in case), so "
                             "nothing was written.",
         "%1 与 %2 是同一个文件（一个是另一个的链接，或名称仅大小写不同），因此未写入任何内容。"},
    Pair{Msg::UnfinishedSave,
         "%1: an earlier save of this configuration was cut short and could not be completed here (the folder "
         "cannot be written, or the save's journal %2 does not belong to these files). Its files may hold a mix of "
         "two saves, so they were neither read nor changed; the journal is kept. Open the file again where its "
         "folder can be written.",
         "%1：此前对该配置的一次保存被中断，且在此处无法完成（文件夹不可写，或保存日志 %2 不属于这些文件）。"
         "这些文件可能混有两次保存的内容，因此既未读取也未更改；保存日志已保留。请在其文件夹可写时再次打开该文件。"},
    Pair{Msg::ReplaceReadOnly, "%1 is read-only. Replace it anyway?", "%1 是只读文件。仍要替换它吗？"},
    Pair{Msg::ReadOnlyNotReplaced, "%1 is read-only, so it was not replaced.", "%1 是只读文件，因此未被替换。"},
    Pair{Msg::DataFile, "Data File", "数据文件"},
    Pair{Msg::FrequencyDataCleared, "Frequency data will be cleared.", "频率数据将被清除。"},
    Pair{Msg::Warning, "Warning", "警告"},
    Pair{Msg::CloseCaption, "&Close", "关闭(&C)"},
    Pair{Msg::PrintCaption, "&Print", "打印(&P)"},
    Pair{Msg::HelpCaption, "&Help", "帮助(&H)"},
    Pair{Msg::CommSearch, "Search for communication setting,please wait for a few minutes...",
         "正在匹配串口配置，可能需要几分钟，请等待。。。"},
    Pair{Msg::SearchTrying, "Trying: ", "正在尝试："},
    Pair{Msg::PortLost, "The connection to the radio was lost: the serial port was closed or unplugged.",
         "与对讲机的连接已断开：串口已关闭或被拔出。"},
    Pair{Msg::NoAnswer, "The radio does not answer.", "对讲机没有响应。"},
    Pair{Msg::PasswordRefused, "The radio's programming password does not match the one given.",
         "对讲机的编程密码与输入的密码不符。"},
    Pair{Msg::PasswordNotSet, "The radio has no programming password, but one was given.",
         "对讲机没有设置编程密码，但输入了密码。"},
    Pair{Msg::EncodeFailed, "The data cannot be written: it could not be prepared for the radio. Nothing was sent.",
         "数据无法写入：无法为对讲机准备数据。未发送任何内容。"},
    Pair{Msg::ReadCancelled, "Reading from the radio was cancelled. Your data has not been changed.",
         "已取消从对讲机读取数据，当前数据未被更改。"},
    Pair{Msg::WriteCancelled,
         "Writing to the radio was cancelled. The radio may now hold a partial write: write the data to it again.",
         "已取消向对讲机写入数据。对讲机中可能只有部分数据，请重新写入。"},
    Pair{Msg::CancelCaption, "Cancel", "取消"},
    Pair{Msg::SerialTrace, "Serial &trace", "串口跟踪(&T)"},
    Pair{Msg::SerialTraceFile, "Serial trace: ", "串口跟踪："},
    Pair{Msg::SerialTraceFailed, "The serial trace file cannot be written: ", "无法写入串口跟踪文件："},
    Pair{Msg::SerialTraceIncomplete,
         "The serial trace %1 could not be written completely (the disk may be full): it stops short. The exchange "
         "with the radio was not affected.",
         "串口跟踪文件 %1 未能完整写入（磁盘可能已满），跟踪内容不完整。与对讲机的通信未受影响。"},
    Pair{Msg::PortNoPermission,
         "You may not use the serial port %1: it belongs to the group \"%2\", and you are not a member of it.\n"
         "Add yourself to the group with this command, then log out and log in again (a new group counts only "
         "from the next login):\n    sudo usermod -aG %2 $USER",
         "您无权使用串口 %1：该串口属于用户组“%2”，而您不是该组的成员。\n"
         "请用以下命令把自己加入该组，然后注销并重新登录（新加入的用户组在下次登录后才生效）：\n"
         "    sudo usermod -aG %2 $USER"},
    Pair{Msg::PortNeedsNewLogin,
         "You may not use the serial port %1 yet: you were added to its group \"%2\", but that counts only from "
         "your next login. Log out and log in again.",
         "您暂时无权使用串口 %1：您已被加入其用户组“%2”，但这要到下次登录后才生效。请注销并重新登录。"},
    Pair{Msg::PortOwnerOnly, "You may not use the serial port %1: only its owner, %2, may read and write it.",
         "您无权使用串口 %1：只有其所有者 %2 可以读写它。"},
    Pair{Msg::PortBusy, "The serial port %1 is in use by another program%2. Close that program and try again.",
         "串口 %1 正被其他程序使用%2。请关闭该程序后重试。"},
    Pair{Msg::PortHolder, " (process %1, \"%2\")", "（进程 %1，“%2”）"},
    Pair{Msg::Undo, "&Undo", "撤销(&U)"},
    Pair{Msg::Redo, "&Redo", "重做(&R)"},
    Pair{Msg::UndoStep, "&Undo %1", "撤销 %1(&U)"},
    Pair{Msg::RedoStep, "&Redo %1", "重做 %1(&R)"},
    Pair{Msg::StepCut, "Cut", "剪切"},
    Pair{Msg::StepPaste, "Paste", "粘贴"},
    Pair{Msg::StepChannel, "Channel ", "信道 "},
    Pair{Msg::ArrangeInsertRow, "I&nsert empty row", "插入空行(&N)"},
    Pair{Msg::ArrangeDeleteRows, "De&lete rows", "删除行(&L)"},
    Pair{Msg::ArrangeMoveUp, "Move u&p", "上移(&P)"},
    Pair{Msg::ArrangeMoveDown, "Move do&wn", "下移(&W)"},
    Pair{Msg::ArrangeSortFrequency, "Sort by fre&quency", "按频率排序(&Q)"},
    Pair{Msg::ArrangeSortName, "Sort by na&me", "按名称排序(&M)"},
    Pair{Msg::ArrangeFixedRows,
         "The rows PA, PB and VFO keep their places: select channel rows from 0 to 199.",
         "PA、PB 和 VFO 行位置固定：请选择 0 至 199 的信道行。"},
    Pair{Msg::ArrangeLastRowUsed,
         "No empty row can be inserted: channel %1 would be pushed past the last channel row. Delete or move that "
         "channel first.",
         "无法插入空行：信道 %1 将被挤出最后一个信道行。请先删除或移走该信道。"},
    Pair{Msg::ArrangeAtTop, "The rows are already at the top.", "所选行已在最上方。"},
    Pair{Msg::ArrangeAtBottom, "The rows are already at the bottom.", "所选行已在最下方。"},
    Pair{Msg::FindChannel, "&Find...", "查找(&F)..."},
    Pair{Msg::FindNext, "Find ne&xt", "查找下一个(&X)"},
    Pair{Msg::FindPrompt, "Find a channel by its name or frequency:", "按名称或频率查找信道："},
    Pair{Msg::FindNotFound, "\"%1\" was not found.", "未找到“%1”。"},
    Pair{Msg::OpenBackup, "Open &backup...", "打开备份(&B)..."},
    Pair{Msg::BackupFailed, "The backup could not be written: ", "无法写入备份："},
    Pair{Msg::BackupWritten, "Backup: ", "备份："},
    Pair{Msg::VerifyAfterWrite, "&Verify after write", "写入后校验(&V)"},
    Pair{Msg::VerifyTitle, "Verify the data written to the radio", "校验写入对讲机的数据"},
    Pair{Msg::VerifyFailed,
         "Verify after write failed: the radio does not hold what was written. Write the data to it again.",
         "写入后校验失败：对讲机中的数据与写入的数据不同。请重新写入。"},
    Pair{Msg::VerifyDifferingBlocks, "Differing blocks: ", "不同的数据块："},
    Pair{Msg::VerifyCancelled,
         "The data was written to the radio, but checking it was cancelled: what the radio holds was not verified.",
         "数据已写入对讲机，但校验已取消：对讲机中的数据未经校验。"},
    Pair{Msg::CalibrationDiffers,
         "The factory adjustment values to be written differ from those the radio holds.\n"
         "Radio:    %1\nTo write: %2\nOverwrite the radio's adjustment values?",
         "要写入的出厂调整值与对讲机中的不同。\n对讲机：%1\n写入：%2\n是否覆盖对讲机的调整值？"},
    Pair{Msg::CalibrationKept, "The radio's factory adjustment values were kept: ", "已保留对讲机的出厂调整值："},
    Pair{Msg::CalibrationOverwritten, "The radio's factory adjustment values were overwritten with: ",
         "对讲机的出厂调整值已被覆盖为："},
    Pair{Msg::ImportChannels, "&Import channels...", "导入信道(&I)..."},
    Pair{Msg::ExportChannels, "&Export channels...", "导出信道(&E)..."},
    Pair{Msg::CsvFilter, "CSV file (*.csv)", "CSV 文件 (*.csv)"},
    Pair{Msg::ImportRefused, "These rows were not imported:", "以下各行未导入："},
    Pair{Msg::PasteRefused, "These cells were not pasted:", "以下单元格未粘贴："},
    Pair{Msg::CsvExportFailed, "The CSV file could not be written: ", "无法写入 CSV 文件："},
    Pair{Msg::MoreInDetails, "... and %1 more: the full list is under Show Details.",
         "……另有 %1 条：完整列表见“显示详细信息”。"},
    Pair{Msg::ImportNotices, "These rows were stored with a change:", "以下各行已保存，但有改动："},
    Pair{Msg::FileTooLarge, "%1 is too large: %2 bytes, where a file of this kind holds at most %3 bytes.",
         "%1 过大：%2 字节，此类文件最多 %3 字节。"},
    Pair{Msg::FleetMenu, "Write to &several radios...", "写入多台对讲机(&M)..."},
    Pair{Msg::FleetTitle, "Write to several radios", "写入多台对讲机"},
    Pair{Msg::FleetPorts, "Tick the ports of the radios to write; all are written at the same time.",
         "勾选要写入的对讲机所在的串口，所有对讲机同时写入。"},
    Pair{Msg::FleetAddPort, "&Add port", "添加串口(&A)"},
    Pair{Msg::FleetWrite, "&Write", "写入(&W)"},
    Pair{Msg::FleetClose, "Close", "关闭"},
    Pair{Msg::FleetColumnRadio, "Port", "串口"},
    Pair{Msg::FleetColumnProgress, "Progress", "进度"},
    Pair{Msg::FleetColumnResult, "Result", "结果"},
    Pair{Msg::FleetWaiting, "Waiting", "等待中"},
    Pair{Msg::FleetWritten, "Written", "已写入"},
    Pair{Msg::FleetSummary, "%1 of %2 radios written.", "已写入 %1 台，共 %2 台对讲机。"},
    Pair{Msg::FleetDtmfStart, "&DTMF ID from:", "DTMF ID 起始(&D):"},
    Pair{Msg::FleetFiveToneStart, "&5-Tone ID from:", "五音 ID 起始(&5):"},
    Pair{Msg::FleetColumnIds, "IDs", "ID"},
    Pair{Msg::FleetIdsRefused, "The radios cannot be numbered: %1", "无法为对讲机编号：%1"},
    Pair{Msg::FleetIdTooLong, "%1 %2 has more digits than the radio holds (0 to %3)",
         "%1 %2 超出对讲机可容纳的位数（0 至 %3）"},
    Pair{Msg::FleetIdTwice, "two radios would get %1 %2", "两台对讲机将得到相同的 %1 %2"},
    Pair{Msg::FleetStartNotNumber, "%1 %2 is not a number from 0 to %3", "%1 %2 不是 0 至 %3 之间的数字"},
    Pair{Msg::FleetDtmfIdName, "DTMF ID", "DTMF ID"},
    Pair{Msg::FleetFiveToneIdName, "5-Tone ID", "五音 ID"},
    Pair{Msg::CompareFileMenu, "&Compare with file...", "与文件比较(&C)..."},
    Pair{Msg::CompareRadioMenu, "&Compare with radio...", "与对讲机比较(&C)..."},
    Pair{Msg::CompareFileTitle, "Compare with file", "与文件比较"},
    Pair{Msg::CompareRadioTitle, "Compare with radio", "与对讲机比较"},
    Pair{Msg::CompareThis, "This configuration", "当前配置"},
    Pair{Msg::CompareRadio, "Radio", "对讲机"},
    Pair{Msg::CompareField, "Field", "项目"},
    Pair{Msg::CompareNone, "No differences", "没有差异"},
    Pair{Msg::CompareCount, "%1 difference(s)", "%1 处差异"},
    Pair{Msg::CompareNoValue, "(none)", "（无）"},
};

}  // namespace

// The stored pattern for the language, as LookUpText finds it in kMessages; marks such as "%1"
// come back as they are.
std::string MessageText(Msg msg, LanguageIndex language) {
  return LookUpText(kMessages, msg, language);
}

// Builds the result in one pass over the pattern. Each "%" followed by a digit 1 to 9 whose value
// exists is replaced by values[digit - 1], and anything else is copied. For FleetSummary in
// English with {"3", "5"}, "%1 of %2 radios written." becomes "3 of 5 radios written."; with only
// {"3"} it becomes "3 of %2 radios written.".
std::string MessageText(Msg msg, LanguageIndex language, std::initializer_list<std::string_view> values) {
  const std::string pattern = MessageText(msg, language);
  std::string out;
  // Reserved at the pattern's length as a first size; inserted values may grow the string beyond
  // it.
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // One character of look-ahead. Past the end it is '\0', so a "%" that ends the pattern fails
    // the digit test and is copied as text.
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // Computed before the test: for a next character below '1' the subtraction wraps to a huge
    // size_t. The digit checks in the condition are evaluated first, so n is only compared when it
    // lies in 0..8.
    const auto n = static_cast<std::size_t>(next - '1');
    // Only one digit is read, so "%10" is "%1" followed by "0". A mark whose number exceeds the
    // count of values stays in the output unchanged.
    if (pattern[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
      // The value goes in verbatim and is not scanned again, so a value that itself holds "%1" is
      // not expanded.
      out += *(values.begin() + n);
      // Steps over the digit as well as the "%" it followed.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Fills the marks of Msg::FileTooLarge by replacing "%3", "%2" and "%1" in turn, with the limit,
// the size and the path. With "x.csv", 107374182400 and 8388608, the English text becomes the
// sentence quoted in messages.h.
std::string FileTooLargeText(const std::string& path, std::uint64_t size, std::size_t limit,
                             LanguageIndex language) {
  std::string text = MessageText(Msg::FileTooLarge, language);
  // Index n holds the value for mark "%(n+1)". std::to_string writes both numbers in plain decimal
  // with no digit grouping.
  const std::string values[] = {path, std::to_string(size), std::to_string(limit)};
  // Counting down puts the path in last, so a "%2" or "%3" inside a file name is never taken for a
  // mark. The two numbers are digits only and cannot form one.
  for (int n = 2; n >= 0; --n) {
    const std::string mark = "%" + std::to_string(n + 1);
    // Only the first copy of each mark is replaced, which fits both stored texts, where each mark
    // appears once. A mark missing from a language's text leaves that text unchanged.
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), values[n]);
  }
  return text;
}

}  // namespace tolvaro
