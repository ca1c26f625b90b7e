#include "text/messages.h"

#include <array>
#include <string_view>

namespace tolvaro {
namespace {

struct Pair {
  Msg id;
  std::string_view english;
  std::string_view chinese;
};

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
    Pair{Msg::DataFile, "Data File", "数据文件"},
    Pair{Msg::FrequencyDataCleared, "Frequency data will be cleared.", "频率数据将被清除。"},
    Pair{Msg::Warning, "Warning", "警告"},
    Pair{Msg::CloseCaption, "&Close", "关闭(&C)"},
    Pair{Msg::PrintCaption, "&Print", "打印(&P)"},
    Pair{Msg::HelpCaption, "&Help", "帮助(&H)"},
    Pair{Msg::CommSearch, "Search for communication setting,please wait for a few minutes...",
         "正在匹配串口配置，可能需要几分钟，请等待。。。"},
};

}  // namespace

std::string MessageText(Msg msg, LanguageIndex language) {
  for (const auto& p : kMessages)
    if (p.id == msg) return std::string(language == LanguageIndex::Chinese ? p.chinese : p.english);
  return {};
}

}  // namespace tolvaro
