// The channel editor's band warning says which frequency it moved to the
// band's edge: the receive or the transmit one, in either language.

#include <gtest/gtest.h>

#include "testing/scripted_prompt.h"
#include "editors/channel_editor.h"
#include "files/default_data.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

TEST(ChannelBandWarning, NamesTheFieldItMoved) {
  struct Case {
    LanguageIndex language;
    const char* rx;
    const char* tx;
    std::string warning;  // how the message starts
  };
  const Case cases[] = {
      {LanguageIndex::English, "500", "", "RX frequency: "},
      {LanguageIndex::English, "450", "399", "TX frequency: "},
      {LanguageIndex::Chinese, "390", "", "接收频率："},
      {LanguageIndex::Chinese, "450", "495", "发射频率："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rx) + " " + c.tx);
    const Language language = Language::Load(TOLVARO_TEST_DATA_DIR, c.language);
    AppState state;
    NewConfiguration(state, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
    ASSERT_EQ(state.band.Limits.RxLow, 400);  // the default band, 400 to 489.995 MHz
    ScriptedPrompt prompt;
    ChannelEditorForm form(state, language, 10, prompt);
    form.SetRxText(c.rx);
    form.txText = c.tx;
    form.Accept(state, prompt);
    ASSERT_EQ(prompt.Texts().size(), 1u);
    const std::string text = prompt.Texts().front();
    EXPECT_EQ(text.substr(0, c.warning.size()), c.warning) << text;
    EXPECT_NE(text.find(language.Text(TextKey::FrequencyOutsideBand)), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tolvaro
