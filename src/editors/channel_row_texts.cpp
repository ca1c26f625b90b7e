/*
 * Holds the messages for refused or changed channel rows and imports, one English and one Chinese
 * pattern per RowText id, and fills in their numbered placeholders. RowTextOf looks up the pattern
 * for a language and replaces each %1 to %9 with the matching value from a list, so each language
 * can place the values in its own order.
 */
#include "editors/channel_row_texts.h"

#include <array>

#include "text/bilingual_texts.h"

namespace tolvaro {
namespace {

using Row = BilingualText<RowText>;

// Each entry holds the id, the English pattern and the Chinese pattern. A %n is filled from
// position n - 1 of the values. For example, FewerFields with {"3", "5"} gives "3 fields where the
// header has 5".
constexpr std::array kRowTexts = {
    Row{RowText::NoHeader, "no header line", "没有标题行"},
    Row{RowText::HeaderLacksColumns, "the header has no Location and Frequency columns",
        "标题行没有 Location 和 Frequency 列"},
    Row{RowText::HeaderTooWide, "the header has more than %1 columns", "标题行超过 %1 列"},
    Row{RowText::QuoteOpen, "a quoted field does not end", "引号中的字段没有结束"},
    Row{RowText::FewerFields, "%1 fields where the header has %2", "只有 %1 个字段，标题行有 %2 个"},
    Row{RowText::LocationNotMemory, "Location %1 is not a memory channel (0..199)", "Location %1 不是存储信道 (0..199)"},
    Row{RowText::LocationTwice, "Location %1 appears a second time", "Location %1 第二次出现"},
    Row{RowText::FieldTooLong, "a field is longer than %1 characters", "有字段超过 %1 个字符"},
    Row{RowText::NoFrequency, "no Frequency", "没有 Frequency"},
    Row{RowText::NotANumber, "%1 %2 is not a number", "%1 %2 不是数字"},
    Row{RowText::DuplexUnknown, "Duplex %1 is not one of \"\", +, -, split, off",
        "Duplex %1 不是 \"\"、+、-、split、off 之一"},
    Row{RowText::NameCharacter, "Name %1 holds a character a channel name cannot hold (shown as ?)",
        "Name %1 含有信道名称不能使用的字符（显示为 ?）"},
    Row{RowText::ToneUnknown, "%1 %2 Hz is not a tone this radio has", "%1 %2 Hz 不是本机的亚音"},
    Row{RowText::CodeUnknown, "%1 %2 is not a code this radio has", "%1 %2 不是本机的数字亚音码"},
    Row{RowText::PolarityUnknown, "DtcsPolarity %1 is not NN, NR, RN or RR", "DtcsPolarity %1 不是 NN、NR、RN 或 RR"},
    Row{RowText::CrossModeForm, "CrossMode %1 is not <transmit>-><receive>", "CrossMode %1 不是 <发射>-><接收> 形式"},
    Row{RowText::CrossModeUnknown, "CrossMode %1 holds a mode this radio cannot", "CrossMode %1 含有本机不支持的方式"},
    Row{RowText::ToneModeUnknown, "Tone mode %1 cannot be held by this radio", "本机不支持 Tone 方式 %1"},
    Row{RowText::ModeUnknown, "Mode %1 cannot be held by this radio (FM or NFM)", "本机不支持 Mode %1（FM 或 NFM）"},
    Row{RowText::StepUnknown, "TStep %1 kHz is not a step of this band", "TStep %1 kHz 不是本频段的步进"},
    Row{RowText::StepKept, "TStep %1 kHz is not a step of this band; the channel keeps the step %2",
        "TStep %1 kHz 不是本频段的步进，信道保留步进 %2"},
    Row{RowText::SkipUnknown, "Skip %1 is not \"\", S or P", "Skip %1 不是 \"\"、S 或 P"},
    Row{RowText::PowerUnknown, "Power %1 is not High, Middle, Low or a number of watts",
        "Power %1 不是 High、Middle、Low 或瓦数"},
    Row{RowText::NoSuchChannel, "no such channel", "没有这个信道"},
    Row{RowText::NoChannelToChange, "no channel to change: its receive frequency is missing",
        "没有可修改的信道：缺少接收频率"},
    Row{RowText::RxNotFrequency, "receive %1 is not a frequency", "接收 %1 不是频率"},
    Row{RowText::TxNotFrequency, "transmit %1 is not a frequency", "发射 %1 不是频率"},
    Row{RowText::RxOutsideBand, "receive %1 MHz is outside the band %2", "接收 %1 MHz 超出频段 %2"},
    Row{RowText::TxOutsideBand, "transmit %1 MHz is outside the band %2", "发射 %1 MHz 超出频段 %2"},
    Row{RowText::NameTooLong, "name %1 is longer than 7 characters", "名称 %1 超过 7 个字符"},
    Row{RowText::NameNotShowable, "name %1 holds a character the radio cannot show", "名称 %1 含有本机不能显示的字符"},
    Row{RowText::StepNotOffered, "step not offered in this band", "本频段没有这个步进"},
    Row{RowText::BandwidthNotOffered, "bandwidth not offered", "没有这个带宽"},
    Row{RowText::PowerNotOffered, "power level not offered", "没有这个功率"},
    Row{RowText::TxToneNotOffered, "transmit tone cannot be held", "不能保存发射亚音"},
    Row{RowText::RxToneNotOffered, "receive tone cannot be held", "不能保存接收亚音"},
    Row{RowText::SignalNotEnabled, "%1 signalling is not enabled", "%1 信令未启用"},
    Row{RowText::SignalEntryUnused, "%1 entry %2 is not in use", "%1 第 %2 组未使用"},
    Row{RowText::NameCut, "name %1 was cut to %2", "名称 %1 已截短为 %2"},
    Row{RowText::RxMoved, "receive %1 MHz was moved to %2 MHz, the band's raster",
        "接收 %1 MHz 已调整为频段栅格上的 %2 MHz"},
    Row{RowText::TxMoved, "transmit %1 MHz was moved to %2 MHz, the band's raster",
        "发射 %1 MHz 已调整为频段栅格上的 %2 MHz"},
    Row{RowText::KeptOldChannel, "row %1 kept its old channel %2: %3", "第 %1 号信道行保留了原信道 %2：%3"},
    Row{RowText::LineReason, "line %1: %2", "第 %1 行：%2"},
    Row{RowText::ImportSummary, "%1 channel(s) stored, %2 row(s) refused", "已保存 %1 个信道，拒绝 %2 行"},
};

}  // namespace

// Scans the pattern byte by byte. A '%' followed by a digit from 1 to 9 is a placeholder and uses
// up both bytes; every other byte, including a '%' before '0', a letter or the end, is copied as
// is. Only one digit is read, so "%12" gives value 1 followed by a literal "2".
std::string RowTextOf(RowText id, LanguageIndex language, std::initializer_list<std::string_view> values) {
  const std::string pattern = LookUpText(kRowTexts, id, language);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // At the last byte there is no next byte, so '\0' stands in and a trailing '%' is copied
    // literally.
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] == '%' && next >= '1' && next <= '9') {
      const auto n = static_cast<std::size_t>(next - '1');
      // A placeholder whose number is beyond the values given is dropped: for example, %2 with one
      // value adds nothing.
      if (n < values.size()) out += *(values.begin() + n);
      // Skips the digit so it is not copied after the value.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace tolvaro
