/*
 * Builds a radio memory that looks programmed: it fills a fresh AppState for the band with default
 * data, adds demo channels, signalling entries and book contacts, then encodes every region into
 * the image the way a write would, and finally writes identity text into the image. MakeDemoRadio
 * puts that image and the same band and feature bytes into a SimulatedRadio, so its identity reply
 * and its memory agree.
 */
#include "link/demo_radio.h"

#include <cstdio>
#include <string_view>

#include "config/app_state.h"
#include "config/regions.h"
#include "core/channels.h"
#include "core/frequency.h"
#include "core/identity.h"
#include "core/prompt.h"
#include "files/default_data.h"

namespace tolvaro {
namespace {

std::string FrequencyRecordText(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%08.4f", mhz);
  return FreqTextToStored(text);
}

// One memory channel of the demo: where it sits above the band's low edge,
// its name, tones and signalling.
struct DemoChannel {
  double aboveLowEdge;  // MHz
  std::string_view name;
  ToneMode rxToneMode, txToneMode;
  int ctcssIndex;  // position in the CTCSS list
  // Written below as octal literals (0023, 0114), so the value equals the three digits read as
  // octal.
  int dcsCode;     // value of the three octal digits
  bool repeater;   // transmits above the receive frequency (by the band's repeater offset)
  OptionalSignalling optionalSignal;
  int bandwidth;  // 0 25K, 1 20K, 2 12.5K
  TxPowerLevel power;
};

using TM = ToneMode;
using OS = OptionalSignalling;
using PL = TxPowerLevel;
constexpr DemoChannel kDemoChannels[] = {
    {1.000, "CALL", TM::None, TM::None, 0, 0, false, OS::None, 2, PL::High},
    {1.025, "SIMPLEX", TM::Ctcss, TM::Ctcss, 12, 0, false, OS::None, 2, PL::Middle},
    {2.000, "REPEAT", TM::Ctcss, TM::Ctcss, 18, 0, true, OS::None, 2, PL::High},
    {2.500, "SITE B", TM::Dcs, TM::Dcs, 0, 0023, false, OS::None, 2, PL::High},
    {3.000, "DTMF", TM::Ctcss, TM::Ctcss, 8, 0, false, OS::Dtmf, 2, PL::High},
    {3.500, "2-TONE", TM::None, TM::None, 0, 0, false, OS::TwoTone, 0, PL::High},
    {4.000, "5-TONE", TM::None, TM::None, 0, 0, false, OS::FiveTone, 2, PL::High},
    {4.500, "LOW PWR", TM::Dcs, TM::Dcs, 0, 0114, false, OS::None, 2, PL::Low},
};

// Channels take numbers 1 up to 8 in table order and fill list slots 1 to 8 behind the first
// record.
void AddDemoChannels(ChannelList& list, const BandLimits& limits) {
  MakeDefaultChannelList(list, limits);  // the VFO channel
  // Keeps only the first record of the default list and drops the rest.
  list.count = 1;
  // The repeater offset depends on the band: 0.6 MHz when the band's lower receive limit is under
  // 300 MHz, otherwise 5.0. With RxLow 136 the REPEAT channel receives at 138.0000 with an offset
  // of 0.6000.
  const double offset = limits.RxLow < 300 ? 0.6 : 5.0;
  int number = 1;
  for (const auto& c : kDemoChannels) {
    auto r = BlankChannel(number++);
    r.InUse = ChannelUse::Defined;
    r.RxFreq = FixedText<9>::From(FrequencyRecordText(limits.RxLow + c.aboveLowEdge));
    r.TxOffset = FixedText<9>::From(FrequencyRecordText(c.repeater ? offset : 0.0));
    // The repeater channel sits near the band's low edge, so it listens
    // there and transmits higher up: both frequencies are inside the band.
    r.OffsetDirection = c.repeater ? OffsetSign::Plus : OffsetSign::Off;
    r.Name = FixedText<7>::From(c.name);
    r.RxToneMode = c.rxToneMode;
    r.TxToneMode = c.txToneMode;
    r.RxCtcssIndex = r.TxCtcssIndex = static_cast<std::int16_t>(c.ctcssIndex);
    r.RxDcsCode = r.TxDcsCode = static_cast<std::int16_t>(c.dcsCode);
    r.OptionalSignal = c.optionalSignal;
    // The table's 0, 1 or 2 is cast straight to the enum (0 is 25K, used by the 2-TONE channel).
    r.Bandwidth = static_cast<ChannelBandwidth>(c.bandwidth);
    r.TxPower = c.power;
    list.records[static_cast<std::size_t>(list.count++)] = r;
  }
}

void AddDemoSignalling(ConfigRecord& config) {
  auto& dtmf = config.Dtmf;
  constexpr std::string_view kDtmfCodes[] = {"101", "102", "201", "911"};
  for (std::size_t i = 0; i < std::size(kDtmfCodes); ++i) {
    dtmf.Memory[i].Code = FixedText<kDtmfLongCodeWidth>::WithNul(kDtmfCodes[i]);
    // The length is kept beside the code text.
    dtmf.Memory[i].Len = static_cast<std::int16_t>(kDtmfCodes[i].size());
  }
  dtmf.SelfId = FixedText<3>::From("101");

  struct TwoTone {
    std::uint16_t tone1, tone2;  // 0.1 Hz
    std::string_view name;
  };
  constexpr TwoTone kTwoTones[] = {{10600, 14000, "FIRE"}, {8850, 12300, "DEPOT"}, {15000, 0, "ALARM"}};
  for (std::size_t i = 0; i < std::size(kTwoTones); ++i) {
    auto& e = config.TwoTone.Entry[i];
    e.Free = false;
    e.Tone1 = kTwoTones[i].tone1;
    e.Tone2 = kTwoTones[i].tone2;
    // The count is 6000000 divided by the tone in 0.1 Hz steps, rounded down: 10600 gives 566,
    // 14000 gives 428.
    e.Count1 = static_cast<std::uint16_t>(6000000 / e.Tone1);
    // A single-tone entry has Tone2 0; its count is set to 0 rather than dividing by zero.
    e.Count2 = e.Tone2 == 0 ? 0 : static_cast<std::uint16_t>(6000000 / e.Tone2);
    e.Name = FixedText<kTwoToneNameWidth>::WithNul(kTwoTones[i].name);
  }

  auto& five = config.FiveTone;
  five.SelfId = FixedText<kFiveToneSelfIdWidth>::WithNul("10101");
  five.IdLen = 5;
  struct FiveTone {
    std::string_view code, name;
  };
  constexpr FiveTone kFiveTones[] = {{"12345", "BASE"}, {"12346", "MOBILE"}, {"12300", "GROUP"}};
  for (std::size_t i = 0; i < std::size(kFiveTones); ++i) {
    auto& e = five.Entry[i];
    e.Free = false;
    e.Len = static_cast<std::uint8_t>(kFiveTones[i].code.size());
    e.Code = FixedText<kFiveToneCodeWidth>::WithNul(kFiveTones[i].code);
    e.Name = FixedText<kFiveToneNameWidth>::WithNul(kFiveTones[i].name);
  }
}

// A few call IDs and names in the communication book, in call ID order.
void AddDemoBook(CommBook& book) {
  struct Contact {
    std::string_view callId, name;
  };
  constexpr Contact kContacts[] = {{"1001", "BASE"}, {"1002", "DEPOT"}, {"1023", "ANNA"}, {"1024", "MARCO"}};
  // Only the first four book entries are written; the others keep what the default data gave them.
  for (std::size_t i = 0; i < std::size(kContacts); ++i) {
    book[i].CallId = FixedText<5>::WithNul(kContacts[i].callId);
    book[i].Name = FixedText<7>::WithNul(kContacts[i].name);
  }
}

void PutText(RadioImage& image, std::size_t address, std::string_view text) {
  // Writes the characters' bytes starting at `address`, with no terminator after them.
  for (std::size_t i = 0; i < text.size(); ++i) image[address + i] = static_cast<std::uint8_t>(text[i]);
}

void FillDemoIdentity(RadioImage& image, std::uint8_t bandCode, std::uint8_t features) {
  namespace at = identity_layout;
  image[at::kBandCode] = bandCode;
  PutText(image, at::kAreaCode, "0595");
  image[at::kFlags] = features;
  PutText(image, at::kSerialNumber, "ZT9140000012345");
  PutText(image, at::kProductionDate, "2026-03-02");
  PutText(image, at::kManufactureCode, "01-1-E-1");
  PutText(image, at::kUserCode, "001A");
  PutText(image, at::kMaintenanceDate, "2026-09-14");
  PutText(image, at::kDealerCode, "DL-0042");
  PutText(image, at::kStockDate, "2026-03-20");
  PutText(image, at::kSellDate, "2026-04-08");
  PutText(image, at::kSeller, "Harbour Radio");
  PutText(image, at::kMaintenanceReason, "Firmware check and new battery contacts");
}

}  // namespace

// The band is set first because the demo channels take their frequencies from its limits, and the
// default data is set before the demo entries that overwrite parts of it.
RadioImage DemoRadioImage(std::uint8_t bandCode, std::uint8_t features) {
  AppState state;
  state.band.SetDataBand(bandCode);
  SetDefaultData(state.config);
  AddDemoChannels(state.channels, state.band.Limits);
  AddDemoSignalling(state.config);
  AddDemoBook(state.config.Book);
  ClearRadioImage(state.image);
  SilentPrompt quiet;
  // The silent prompt swallows any message the encoding raises, since nobody is there to answer
  // it.
  EncodeAllRegions(state, quiet);
  // Written after encoding, so these identity bytes are what the image holds at those addresses.
  FillDemoIdentity(state.image, bandCode, features);
  return state.image;
}

void MakeDemoRadio(SimulatedRadio& radio, std::uint8_t bandCode, std::uint8_t features) {
  radio.Config().identity.bandCode = bandCode;
  radio.Config().identity.features = features;
  radio.Image() = DemoRadioImage(bandCode, features);
}

}  // namespace tolvaro
