#include "link/demo_radio.h"

#include <gtest/gtest.h>

#include "config/regions.h"
#include "testing/scripted_prompt.h"
#include "editors/channel_editor.h"
#include "core/text_helpers.h"
#include "link/read_completion.h"
#include "link_rig.h"

namespace tolvaro {
namespace {

struct CompletingRig : testing::LinkRig {
  using LinkRig::LinkRig;
  void ReadCompleted() override {
    LinkRig::ReadCompleted();
    CompleteRadioRead(app);
  }
};

// One read from the demo radio turns on every signalling page and fills the
// identity, channels and signalling entries; in both bands the records
// encode back without a complaint.
TEST(DemoRadio, ReadBringsFeaturesIdentityChannelsAndSignalling) {
  for (const std::uint8_t band : {std::uint8_t{0x22}, std::uint8_t{0x31}}) {
    SCOPED_TRACE(band);
    CompletingRig rig;
    MakeDemoRadio(rig.radio, band);
    ASSERT_TRUE(rig.engine.StartRead());
    ASSERT_TRUE(rig.Run());

    const auto& app = rig.app;
    EXPECT_TRUE(app.features.FiveToneEnabled.On());
    EXPECT_TRUE(app.features.TwoToneEnabled.On());
    EXPECT_TRUE(app.features.DtmfEnabled.On());
    EXPECT_EQ(app.band.DataBandCode, band);

    const auto& id = app.identity;
    EXPECT_EQ(TrimAtNul(id.SerialNumber.Raw()), "ZT9140000012345");
    EXPECT_EQ(TrimAtNul(id.ProductionDate.Raw()), "2026-03-02");
    EXPECT_EQ(TrimAtNul(id.DealerCode.Raw()), "DL-0042");
    EXPECT_EQ(TrimAtNul(id.Seller.Raw()), "Harbour Radio");
    EXPECT_EQ(id.AreaCode, "0595");

    // VFO and eight named memory channels, one per signalling kind among them.
    ASSERT_EQ(app.channels.count, 9);
    std::array<int, 4> signalling{};
    int withTones = 0;
    const ChannelRecord* repeater = nullptr;
    for (int i = 0; i < app.channels.count; ++i) {
      const auto& r = app.channels.records[static_cast<std::size_t>(i)];
      if (r.Number > 200) continue;  // the VFO channel has no name
      EXPECT_FALSE(TrimAtNul(r.Name.Raw()).empty());
      if (TrimAtNul(r.Name.Raw()) == "REPEAT") repeater = &r;
      ++signalling[static_cast<std::size_t>(r.OptionalSignal)];
      if (r.RxToneMode != ToneMode::None) ++withTones;
    }
    EXPECT_EQ(signalling[1], 1);
    EXPECT_EQ(signalling[2], 1);
    EXPECT_EQ(signalling[3], 1);
    EXPECT_GE(withTones, 4);
    ASSERT_NE(repeater, nullptr);
    EXPECT_NE(repeater->OffsetDirection, OffsetSign::Off);

    EXPECT_EQ(app.config.Dtmf.Memory[0].Len, 3);
    EXPECT_EQ(app.config.TwoTone.Entry[0].Free, CheckFlag(false));
    EXPECT_EQ(TrimAtNul(app.config.TwoTone.Entry[0].Name.Raw()), "FIRE");
    EXPECT_FALSE(app.config.FiveTone.Entry[1].Free.On());
    EXPECT_EQ(TrimAtNul(app.config.FiveTone.Entry[1].Name.Raw()), "MOBILE");

    EXPECT_EQ(TrimAtNul(app.config.Book[2].CallId.Raw()), "1023");
    EXPECT_EQ(TrimAtNul(app.config.Book[2].Name.Raw()), "ANNA");
    EXPECT_TRUE(app.config.Book[4].IsEmpty());

    AppState again = app;
    ScriptedPrompt prompt;
    EXPECT_TRUE(EncodeAllRegions(again, prompt));
    EXPECT_TRUE(prompt.Messages().empty());
  }
}

// Every demo channel listens and transmits inside the demo radio's band: the
// channel editor opened on any of them and closed with OK warns of nothing
// and stores the channel as it was read.
TEST(DemoRadio, EveryChannelIsInsideItsBand) {
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  for (const std::uint8_t band : {std::uint8_t{0x22}, std::uint8_t{0x31}}) {
    SCOPED_TRACE(band);
    CompletingRig rig;
    MakeDemoRadio(rig.radio, band);
    ASSERT_TRUE(rig.engine.StartRead());
    ASSERT_TRUE(rig.Run());
    AppState& app = rig.app;
    for (int i = 0; i < app.channels.count; ++i) {
      const int row = app.channels.records[static_cast<std::size_t>(i)].Number;
      SCOPED_TRACE(row);
      ScriptedPrompt prompt;
      ChannelEditorForm form(app, en, row, prompt);
      const ChannelList before = app.channels;
      ASSERT_EQ(form.Accept(app, prompt), ChannelEditorForm::Outcome::Stored);
      EXPECT_EQ(prompt.Texts(), std::vector<std::string>{});
      EXPECT_EQ(app.channels.records[static_cast<std::size_t>(i)].RxFreq, before.records[static_cast<std::size_t>(i)].RxFreq);
      EXPECT_EQ(app.channels.records[static_cast<std::size_t>(i)].TxOffset, before.records[static_cast<std::size_t>(i)].TxOffset);
      EXPECT_EQ(app.channels.records[static_cast<std::size_t>(i)].OffsetDirection,
                before.records[static_cast<std::size_t>(i)].OffsetDirection);
    }
  }
}

}  // namespace
}  // namespace tolvaro
