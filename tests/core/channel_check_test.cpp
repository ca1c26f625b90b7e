// The band check of a channel record: each field the radio cannot hold is
// named, once, and a record it can hold has no problem.

#include "core/channel_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvaro {
namespace {

TEST(ChannelCheck, NamesEachFieldTheRadioCannotHold) {
  BandState band;
  band.SetDataBand(3);  // 136 - 173.9975 MHz, "2.5K" first in the step list
  // Builds a fresh used channel at 145.5 MHz, inside band 3, so that each case below changes only
  // its own copy of it.
  const auto channel = [] {
    ChannelRecord r = BlankChannel(1);
    r.InUse = ChannelUse::Defined;
    r.RxFreq = FixedText<9>::From("014550000");
    return r;
  };
  struct Case {
    const char* what;
    std::function<void(ChannelRecord&)> change;
    std::vector<ChannelProblem> problems;
  };
  const Case cases[] = {
      {"a channel the radio holds", [](ChannelRecord&) {}, {}},
      {"the band's top edge", [](ChannelRecord& r) { r.RxFreq = FixedText<9>::From("017399750"); }, {}},
      {"receive above the band",
       [](ChannelRecord& r) { r.RxFreq = FixedText<9>::From("017400000"); },
       {{ChannelField::RxFrequency, ChannelFault::OutsideBand}}},
      {"receive not digits",
       [](ChannelRecord& r) { r.RxFreq = FixedText<9>::From("01455000A"); },
       {{ChannelField::RxFrequency, ChannelFault::NotAFrequency}}},
      {"transmit below the band by its offset",
       [](ChannelRecord& r) {
         // 145.5 MHz minus a 10 MHz offset puts transmit at 135.5 MHz, below the band's 136 MHz
         // edge, while receive stays inside it.
         r.OffsetDirection = OffsetSign::Minus;
         r.TxOffset = FixedText<9>::From("001000000");
       },
       {{ChannelField::TxFrequency, ChannelFault::OutsideBand}}},
      {"an offset without a direction does not move the transmit frequency",
       [](ChannelRecord& r) { r.TxOffset = FixedText<9>::From("009000000"); }, {}},
      {"an offset that is not digits",
       [](ChannelRecord& r) {
         r.OffsetDirection = OffsetSign::Plus;
         // Nine spaces are not digits, and the fault is reported on the transmit frequency rather
         // than on a separate offset field.
         r.TxOffset = FixedText<9>::From("         ");
       },
       {{ChannelField::TxFrequency, ChannelFault::NotAFrequency}}},
      {"a control byte in the name, high bytes allowed",
       [](ChannelRecord& r) { r.Name = FixedText<7>::From("A\x1B\xE9    "); },
       {{ChannelField::Name, ChannelFault::NotShowable}}},
      {"step, bandwidth, power and both tones outside their lists",
       [](ChannelRecord& r) {
         // Band 3 offers step indexes 0 to 9 (the UHF check below accepts 8 where one step fewer
         // is offered), so 10 is one past its list.
         r.StepIndex = 10;
         r.Bandwidth = FromStoredValue<ChannelBandwidth>(3);
         r.TxPower = FromStoredValue<TxPowerLevel>(3);
         r.TxToneMode = ToneMode::Ctcss;
         r.TxCtcssIndex = 51;
         r.RxToneMode = ToneMode::Dcs;
         // An octal literal, 512 in decimal.
         r.RxDcsCode = 01000;
       },
       {{ChannelField::Step, ChannelFault::NotOffered},
        {ChannelField::Bandwidth, ChannelFault::NotOffered},
        {ChannelField::Power, ChannelFault::NotOffered},
        {ChannelField::TxTone, ChannelFault::NotOffered},
        {ChannelField::RxTone, ChannelFault::NotOffered}}},
      {"a tone index that a mode without tones does not use",
       [](ChannelRecord& r) { r.TxCtcssIndex = 99; }, {}},
  };
  // Each case starts from a fresh channel, and the expected problems must match in content and in
  // order: the multi-fault case lists step, bandwidth, power, transmit tone and receive tone in
  // that order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChannelRecord r = channel();
    c.change(r);
    EXPECT_EQ(CheckChannel(r, band), c.problems);
  }

  // A band without the 2.5 kHz step offers one step fewer.
  BandState uhf;
  // The 446 MHz receive frequency set below lies inside band 49, so only the step index can raise
  // a problem.
  uhf.SetDataBand(49);
  ChannelRecord r = channel();
  r.RxFreq = FixedText<9>::From("044600000");
  r.StepIndex = 9;
  EXPECT_EQ(CheckChannel(r, uhf), (std::vector<ChannelProblem>{{ChannelField::Step, ChannelFault::NotOffered}}));
  r.StepIndex = 8;
  EXPECT_TRUE(CheckChannel(r, uhf).empty());
}

}  // namespace
}  // namespace tolvaro
