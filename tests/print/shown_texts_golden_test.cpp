// The texts the report, the terminal listing and the comparison build from a
// configuration, held against saved copies: the demo radio in both bands and
// both languages, a random memory image, and channels holding values no list
// offers (letters in a frequency, list values out of range, flags stored as 2).
// Any change of a character, a position or a font shows here.
//
// When a text differs, the test writes what it built next to the saved copy
// with the suffix ".actual"; compare the two and copy it over the saved copy
// only when the change is intended.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "config/regions.h"
#include "files/default_data.h"
#include "link/demo_radio.h"
#include "print/config_listing.h"
#include "print/configuration_diff.h"
#include "print/report_layout.h"
#include "support/random_image.h"

namespace tolvaro {
namespace {

const std::string kGoldenDir = TOLVARO_GOLDEN_DIR;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectSameAsSaved(const std::string& text, const std::string& name) {
  const std::string path = kGoldenDir + "/" + name;
  const std::string saved = ReadFile(path);
  if (text == saved) {
    std::remove((path + ".actual").c_str());
    return;
  }
  std::ofstream(path + ".actual", std::ios::binary) << text;
  // The first differing line, to point at the change.
  std::istringstream a(saved), b(text);
  std::string lineA, lineB;
  int line = 1;
  while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) ++line;
  ADD_FAILURE() << name << " differs from the saved copy at line " << line << "\n  saved: " << lineA
                << "\n  built: " << lineB << "\n(built text in " << path << ".actual)";
}

// Every run of every page, one per line: place, font, where it must end, text.
std::string ReportText(const Report& report) {
  std::string text = "font " + report.fontFamily + "\n";
  for (std::size_t p = 0; p < report.pages.size(); ++p) {
    text += "== page " + std::to_string(p + 1) + "\n";
    for (const TextRun& r : report.pages[p].runs) {
      char place[96];
      std::snprintf(place, sizeof place, "%.4f %.4f %d%s%s %.4f|", r.x, r.y, r.pointSize, r.bold ? " bold" : "",
                    r.centred ? " centred" : "", r.right);
      text += place + r.text + "\n";
    }
  }
  return text;
}

std::string DiffText(const AppState& first, const AppState& second, const Language& language) {
  std::string text;
  for (const ConfigDifference& d : CompareConfigurations(first, second, language)) text += DifferenceLine(d) + "\n";
  return text;
}

AppState Fresh() {
  AppState state;
  NewConfiguration(state, {.isFirstRun = true, .factoryFrequencies = false, .dataFolder = TOLVARO_TEST_DATA_DIR});
  state.file.DataFileName = "/home/user/radios/fleet.dat";
  return state;
}

// The configuration a read of this memory gives.
AppState Decoded(const RadioImage& image, std::int16_t band) {
  AppState state = Fresh();
  state.band.SetDataBand(band);
  state.image = image;
  DecodeAllRegions(state);
  return state;
}

AppState DemoRadio(std::uint8_t band) {
  AppState state = Decoded(DemoRadioImage(band), band);
  state.features.FiveToneEnabled = true;
  state.features.TwoToneEnabled = true;
  state.features.DtmfEnabled = true;
  return state;
}

// The demo radio with channels that hold what no editor would store.
AppState OddChannels() {
  AppState state = DemoRadio(0x31);
  auto& r = state.channels.records;
  r[0].RxFreq = FixedText<9>::From("04A550000");
  r[1].TxOffset = FixedText<9>::From("00-500000");
  r[1].OffsetDirection = OffsetSign::Plus;
  r[2].StepIndex = 40;
  r[2].Bandwidth = static_cast<ChannelBandwidth>(9);
  r[2].TxPower = static_cast<TxPowerLevel>(3);
  r[2].OffsetDirection = static_cast<OffsetSign>(5);
  r[3].DtmfPttId = 7;
  r[3].FiveTonePttId = -1;
  r[3].BusyLock = static_cast<BusyLockMode>(4);
  r[3].Scrambler = 3;
  r[3].SquelchMode = static_cast<SquelchType>(9);
  r[3].TxInhibit = CheckFlag::FromStored(2);
  r[3].ScanSkip = CheckFlag::FromStored(2);
  r[4].RxFreq = FixedText<9>::From("FFFFFFFFF");
  r[5].RxFreq = FixedText<9>::From("");
  r[5].TxOffset = FixedText<9>::From("xyz");
  return state;
}

AppState RandomRadio() {
  std::mt19937 rng(2026);
  return Decoded(testing::RandomImage(rng), 0x31);
}

PrintSelection ChannelsOnly() {
  PrintSelection selection;
  selection.Set(PrintSection::Channels, true);
  return selection;
}

class ShownTextsGolden : public ::testing::Test {
 protected:
  static Report Print(const AppState& state, const Language& language, const PrintSelection& selection) {
    return BuildReport(state, language, selection, {796, "2026-12-13", "09:30"});
  }
  const Language en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  const Language zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
};

TEST_F(ShownTextsGolden, DemoRadioReportInBothLanguages) {
  const AppState uhf = DemoRadio(0x31);
  ExpectSameAsSaved(ReportText(Print(uhf, en, PrintSelection::All())), "demo_uhf_report_en.txt");
  ExpectSameAsSaved(ReportText(Print(uhf, zh, PrintSelection::All())), "demo_uhf_report_zh.txt");
  ExpectSameAsSaved(ReportText(Print(DemoRadio(0x22), en, ChannelsOnly())), "demo_vhf_channels_en.txt");
}

TEST_F(ShownTextsGolden, DemoRadioListingInBothLanguages) {
  ExpectSameAsSaved(ConfigurationListing(DemoRadio(0x31), en), "demo_uhf_listing_en.txt");
  ExpectSameAsSaved(ConfigurationListing(DemoRadio(0x31), zh), "demo_uhf_listing_zh.txt");
  ExpectSameAsSaved(ConfigurationListing(DemoRadio(0x22), en), "demo_vhf_listing_en.txt");
}

TEST_F(ShownTextsGolden, ChannelsNoListOffers) {
  const AppState odd = OddChannels();
  ExpectSameAsSaved(ReportText(Print(odd, en, ChannelsOnly())) + ReportText(Print(odd, zh, ChannelsOnly())),
                    "odd_channels_report.txt");
  ExpectSameAsSaved(ConfigurationListing(odd, en) + ConfigurationListing(odd, zh), "odd_channels_listing.txt");
  ExpectSameAsSaved(DiffText(DemoRadio(0x31), odd, en) + DiffText(odd, DemoRadio(0x31), zh), "odd_channels_diff.txt");
}

TEST_F(ShownTextsGolden, RandomImage) {
  const AppState random = RandomRadio();
  ExpectSameAsSaved(ReportText(Print(random, en, ChannelsOnly())), "random_channels_report_en.txt");
  ExpectSameAsSaved(ConfigurationListing(random, en), "random_listing_en.txt");
  ExpectSameAsSaved(DiffText(DemoRadio(0x31), random, en), "random_diff_en.txt");
}

}  // namespace
}  // namespace tolvaro
