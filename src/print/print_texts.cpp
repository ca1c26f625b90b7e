/*
 * Keeps the printing texts as a constant table that pairs each PrintText with its text in two
 * languages. PrintTextOf looks a text up by language index, and OnOffText chooses the On or Off
 * text from a number.
 */
#include "print/print_texts.h"

#include "text/bilingual_texts.h"

namespace tolvaro {
namespace {

using Pair = BilingualText<PrintText>;

// One pair per PrintText, in the enum's order. A new PrintText needs a pair here for PrintTextOf
// to find. In captions, "&" marks the letter of the Qt keyboard shortcut.
constexpr std::array kPrintTexts = {
    Pair{PrintText::Off, "OFF", "关"},
    Pair{PrintText::On, "ON", "开"},
    Pair{PrintText::FileNameLabel, "File Name", "文件名"},
    Pair{PrintText::SelectAllCaption, "Select &All", "选择所有(&A)"},
    Pair{PrintText::ClearAllCaption, "&Clear All", "清除所有(&C)"},
    Pair{PrintText::SetupCaption, "&Set", "设置(&S)"},
    Pair{PrintText::ChannelsCaption, "Channel Infomation", "信道信息"},
    Pair{PrintText::OptionCaption, "Option", "功能设定"},
    Pair{PrintText::DtmfCaption, "DTMF", "DTMF"},
    Pair{PrintText::TwoToneCaption, "2Tone", "2Tone"},
    Pair{PrintText::FiveToneCaption, "5Tone", "5Tone"},
    Pair{PrintText::CommBookCaption, "Communication Book", "通信簿"},
    Pair{PrintText::EmbeddedCaption, "Embedded Message", "嵌入信息"},
    Pair{PrintText::Title, "Tolvaro Radio Programming Information", "Tolvaro 对讲机编程信息"},
    Pair{PrintText::OkCaption, "&OK", "确定(&O)"},
    Pair{PrintText::CancelCaption, "&Cancel", "取消(&C)"},
    Pair{PrintText::ModelLabel, "Model Type", "机型类型"},
    Pair{PrintText::FrequencyLabel, "Frequency", "频率"},
    Pair{PrintText::SelectPrintItems, "Please select printing items.", "请选择打印项目。"},
    Pair{PrintText::PreviewCaption, "Pre&view", "预览(&V)"},
    Pair{PrintText::ChannelsSection, "Channels", "信道"},
    Pair{PrintText::OtherSection, "Other", "其他"},
    Pair{PrintText::StoredValues, "stored values", "存储值"},
};

}  // namespace

std::string PrintTextOf(PrintText text, LanguageIndex language) {
  return LookUpText(kPrintTexts, text, language);
}

// Any nonzero value counts as on: 2 and -1 give "ON", and only 0 gives "OFF".
std::string OnOffText(int value, LanguageIndex language) {
  return PrintTextOf(value != 0 ? PrintText::On : PrintText::Off, language);
}

}  // namespace tolvaro
