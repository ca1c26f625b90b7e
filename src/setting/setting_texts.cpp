/*
 * Maps each SetText id to its English or Chinese text through one constant table, looked up by
 * language. Both languages share a row, so adding a text means one entry holding both strings. The
 * refusal messages of a write, such as ReadFirst, OtherRadio and PasswordNotConfirmed, are
 * translated, unlike the exchange's own messages. Captions, list items, tooltips and prompts all
 * come from this one table.
 */
#include "setting/setting_texts.h"

#include "text/bilingual_texts.h"

namespace tolvaro {
namespace {

// The exchange's five messages exist in English only and show as they are in
// both languages.
using Pair = BilingualText<SetText>;

// Each row gives the id, the English text, then the Chinese one. Some captions, such as the window
// title and the tone names, are the same in both columns. An ampersand marks the next letter as
// the control's Qt mnemonic; the Chinese captions put it in brackets after the text, as in "(&R)".
constexpr std::array kTexts = {
    Pair{SetText::WindowCaption, "Tolvaro_Set", "Tolvaro_Set"},
    Pair{SetText::RadioFrame, "Radio Setting", "机器配置"},
    Pair{SetText::DealerFrame, "Dealer Information", "经销商信息"},
    Pair{SetText::ModelLabel, "Radio Type", "机型"},
    Pair{SetText::BandLabel, "Frequency", "频段"},
    Pair{SetText::PortLabel, "Com Port:", "串口选择:"},
    Pair{SetText::VirtualRadio, "Virtual radio (no hardware)", "虚拟对讲机（无需硬件）"},
    Pair{SetText::ReadButton, "&Read", "读出(&R)"},
    Pair{SetText::WriteButton, "&Write", "写入(&W)"},
    Pair{SetText::ExitButton, "E&xit", "退出(&X)"},
    Pair{SetText::AreaCode, "Area Code", "销售区号"},
    Pair{SetText::SerialNumber, "Serial Number", "序列号"},
    Pair{SetText::ProductionDate, "Producted Date", "出厂日期"},
    Pair{SetText::MaintenanceDate, "Maintained Date", "维修日期"},
    Pair{SetText::MaintenanceReason, "Maintained Description", "维修原因"},
    Pair{SetText::Version, "Version", "固件版本"},
    Pair{SetText::ManufactureCode, "Manufacture Code", "生产批号"},
    Pair{SetText::UserCode, "User Code", "客户代码"},
    Pair{SetText::DealerCode, "Dealer Code", "经销商代码"},
    Pair{SetText::StockDate, "Stock Date", "入库时间"},
    Pair{SetText::SellDate, "Sell Date", "销售时间"},
    Pair{SetText::Seller, "Seller", "经手人"},
    Pair{SetText::Password, "Program PassWord", "编程密码"},
    Pair{SetText::PasswordConfirm, "Confirm PassWord", "确认编程密码"},
    Pair{SetText::FiveTone, "5Tone", "5Tone"},
    Pair{SetText::TwoTone, "2Tone", "2Tone"},
    Pair{SetText::Dtmf, "DTMF", "DTMF"},
    Pair{SetText::Scrambler, "Scramber", "扰频"},
    Pair{SetText::Factory, "Factory", "工厂模式"},
    Pair{SetText::BandSetting, "Freq. Set", "频段设置"},
    Pair{SetText::Killed, "Kill", "遥毙"},
    Pair{SetText::Stunned, "Faint", "遥晕"},
    Pair{SetText::NoPort, "No Com Port!", "No Com Port!"},
    Pair{SetText::PortError, "Cannot Open Communication Port.", "Cannot Open Communication Port."},
    Pair{SetText::CommunicationError, "Communication Error!", "Communication Error!"},
    Pair{SetText::ReadComplete, "Read Complete!", "Read Complete!"},
    Pair{SetText::WriteComplete, "Write Complete!", "Write Complete!"},
    Pair{SetText::BandOverwrite, "Frequencys is different. Overwrite?", "频段类型不同。是否覆盖？"},
    Pair{SetText::BandTooFar,
         "Frequencys is different.The difference of frequecy is too much,can be use mutually! ",
         "频段类型不同。频率相差太大，不能互用！"},
    Pair{SetText::NotSentTip, "Shown as read from the radio; a write does not send this field.",
         "仅显示从对讲机读出的内容；写入时不发送此项。"},
    Pair{SetText::BandCodeOnly, "Band code", "频段代码"},
    Pair{SetText::ReadFirst,
         "Read the radio first. A write sends the dealer data and password of this window, which do not hold "
         "this radio's yet.",
         "请先读出机器。写入会发送本窗口的经销商信息和编程密码，而窗口中还没有这台机器的数据。"},
    Pair{SetText::OtherRadio,
         "This is not the radio that was read. Nothing was written: read this radio first, then write.",
         "这不是刚才读出的机器，未写入任何数据。请先读出这台机器，再写入。"},
    Pair{SetText::PasswordNotConfirmed,
         "The new programming password and its confirmation differ. Nothing was written: type the new password "
         "in both fields.",
         "新编程密码与确认密码不一致，未写入任何数据。请在两栏中输入相同的新密码。"},
};

}  // namespace

// Choosing the column by language, and handling an id with no row, are left to LookUpText; this
// table only supplies the pairs.
std::string SettingText(SetText text, LanguageIndex language) {
  return LookUpText(kTexts, text, language);
}

}  // namespace tolvaro
