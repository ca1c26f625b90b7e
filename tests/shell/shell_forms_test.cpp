/*
 * Tests the shell's logic that runs without windows: reading and repairing the startup settings,
 * choosing the port at startup, the feature-flag file, the main window's tree, menus and title,
 * and the forms behind the model/band, embedded-information, port, language, About and fleet-write
 * windows. Tests that touch disk work in a TempFolder of their own and read back raw bytes with
 * Slurp. Most tests walk a table of cases through one call and compare the whole result. Language
 * texts are loaded from the test data folder, so the expected strings are those of the English and
 * Chinese text files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/startup_settings.h"
#include "shell/embedded_info_form.h"
#include "shell/fleet_write_form.h"
#include "shell/main_window_model.h"
#include "shell/model_band_form.h"
#include "shell/port_form.h"
#include "shell/small_forms.h"
#include "shell/startup.h"
#include "testing/scripted_prompt.h"
#include "text/language_keys.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test, named from gtest's random seed and the running test's name, and
// deleted again when the test ends.
struct TempFolder {
  fs::path path;
  TempFolder() {
    path = fs::temp_directory_path() / ("tolvaro-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears a folder left behind by an earlier run with the same seed and name; a leftover
    // Setting.ini would defeat the check that reading creates the file.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  // Only builds the path; the file itself is not created.
  std::string File(const char* name) const { return (path / name).string(); }
};

// Binary read, so NUL and 0xff bytes compare exactly; a file that cannot be opened yields an empty
// string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each case gives the file text, the settings expected back and whether a repair should be
// reported: only the first, fully valid text comes back unrepaired, and values such as
// IsFirstRun=true, Handshaking=9, StopBit=x or FactoryFres=1.5 fall back to the defaults {true,
// {"", 0, 1}, 0}.
TEST(StartupSettings, ReadsValidKeysAndDefaultsTheRest) {
  struct Case {
    const char* text;
    StartupSettings expected;
    bool repaired;
  };
  const Case cases[] = {
      {"[language]\nIsFirstRun=0\nSkin=2\ncomPort=ttyUSB0\nHandshaking=3\nStopBit=2\nFactoryFres=1\n",
       {false, {"ttyUSB0", 3, 2}, 1}, false},
      {"", {true, {"", 0, 1}, 0}, true},
      {"[language]\nIsFirstRun=true\ncomPort=0\nHandshaking=9\nStopBit=x\nFactoryFres=1.5\n",
       {true, {"", 0, 1}, 0}, true},
      {"\x01\x02garbage\n[language\ncomPort", {true, {"", 0, 1}, 0}, true},
  };
  for (const auto& c : cases) {
    // Reset before every case so the flag reflects only this read.
    bool repaired = false;
    EXPECT_EQ(ReadStartupSettings(IniFile::FromText(c.text), repaired), c.expected) << c.text;
    EXPECT_EQ(repaired, c.repaired) << c.text;
  }
}

// The configured port is kept if present, else the first present port is taken, else the virtual
// radio; the virtual radio itself is kept even though it is not in the list.
TEST(StartupSettings, PortCheckKeepsPresentPortElseFirstElseVirtualRadio) {
  const std::vector<std::string> two{"ttyUSB0", "ttyS0"};
  EXPECT_EQ(CheckStartupPort("ttyS0", two), "ttyS0");
  EXPECT_EQ(CheckStartupPort("ttyUSB7", two), "ttyUSB0");
  EXPECT_EQ(CheckStartupPort("", two), "ttyUSB0");
  EXPECT_EQ(CheckStartupPort("ttyUSB7", {}), kVirtualRadioPort);
  EXPECT_EQ(CheckStartupPort(std::string(kVirtualRadioPort), two), kVirtualRadioPort);
}

// The flag file holds four 16-bit little-endian values: 1, 0, -1 and 0x1234 become 01 00, 00 00,
// ff ff and 34 12, eight bytes in all.
TEST(StartupSettings, FeatureFlagsFileRoundTripsAndToleratesDamage) {
  TempFolder dir;
  const auto path = dir.File("Setting.ini");
  // A missing file reads as the default flags.
  EXPECT_EQ(ReadFeatureFlagsFile(path), FeatureFlags{});
  EXPECT_TRUE(fs::exists(path));  // reading creates the empty file
  // Any stored value is kept: the file is written back with the bytes it held.
  const FeatureFlags flags{FeatureFlag::FromStored(1), FeatureFlag::FromStored(0), FeatureFlag::FromStored(-1),
                           FeatureFlag::FromStored(0x1234)};
  ASSERT_TRUE(WriteFeatureFlagsFile(path, flags));
  EXPECT_EQ(Slurp(path), std::string("\x01\x00\x00\x00\xff\xff\x34\x12", 8));
  EXPECT_EQ(ReadFeatureFlagsFile(path), flags);
  // Three bytes are fewer than the eight needed, so the whole file reads as defaults.
  std::ofstream(path, std::ios::binary) << "abc";  // short
  EXPECT_EQ(ReadFeatureFlagsFile(path), FeatureFlags{});

  // A flag the program turns on (a read from a radio does) is stored as 1.
  ASSERT_TRUE(WriteFeatureFlagsFile(path, {true, false, true, true}));
  // Flags given as bools are stored as 1 or 0 in the same 16-bit layout.
  EXPECT_EQ(Slurp(path), std::string("\x01\x00\x00\x00\x01\x00\x01\x00", 8));
  EXPECT_EQ(ReadFeatureFlagsFile(path), (FeatureFlags{true, false, true, true}));
}

// The stored port ttyGONE is not among the present ports {"ttyACM0"} and IsFirstRun is set, so
// startup must replace the port, build the default data once and write a clean settings file back.
TEST(Startup, RepairsSettingsFileAndReadsFlags) {
  TempFolder dir;
  ShellState shell;
  shell.dataFolder = TOLVARO_TEST_DATA_DIR;
  shell.userFolder = dir.path.string();
  std::ofstream(shell.SetupFilePath()) << "[language]\nIsFirstRun=1\nSkin=3\ncomPort=ttyGONE\n";
  WriteFeatureFlagsFile(shell.FeatureFlagsPath(), {false, true, true, false});
  AppState state;
  int defaultsBuilt = 0;
  StartupHooks hooks;
  hooks.buildDefaultData = [&](AppState&, const ShellState&) { ++defaultsBuilt; };
  // The locale string "zh_CN.UTF-8" is expected to pick Chinese.
  RunStartup(state, shell, {"ttyACM0"}, "zh_CN.UTF-8", hooks);

  EXPECT_EQ(shell.language.Index(), LanguageIndex::Chinese);
  EXPECT_EQ(shell.settings.link.comPort, "ttyACM0");
  EXPECT_EQ(defaultsBuilt, 1);
  EXPECT_EQ(state.features, (FeatureFlags{false, true, true, false}));
  bool repaired = true;
  const auto written = ReadStartupSettings(*IniFile::Load(shell.SetupFilePath()), repaired);
  // The rewritten file reads back without repair, and the unrelated Skin key survives the rewrite.
  EXPECT_FALSE(repaired);
  EXPECT_FALSE(written.IsFirstRun);
  EXPECT_EQ(written.link.comPort, "ttyACM0");
  EXPECT_EQ(IniFile::Load(shell.SetupFilePath())->Get("language", "Skin"), "3");
}

// SaveLinkSettings replaces only the link values: Skin and FactoryFres keep what the file held,
// and a file that does not yet exist is created.
TEST(StartupSettings, SavingThePortKeepsTheOtherKeys) {
  TempFolder dir;
  const std::string path = (dir.path / "mysetup.ini").string();
  std::ofstream(path) << "[language]\nIsFirstRun=0\nSkin=3\ncomPort=ttyS0\nFactoryFres=1\n";
  ASSERT_TRUE(SaveLinkSettings(path, {"ttyUSB1", 2, 2}));
  bool repaired = true;
  const auto ini = *IniFile::Load(path);
  EXPECT_EQ(ReadStartupSettings(ini, repaired), (StartupSettings{false, {"ttyUSB1", 2, 2}, 1}));
  EXPECT_FALSE(repaired);
  EXPECT_EQ(ini.Get("language", "Skin"), "3");

  const std::string fresh = (dir.path / "none.ini").string();  // no file yet
  ASSERT_TRUE(SaveLinkSettings(fresh, {"virtual-radio", 0, 1}));
  EXPECT_EQ(IniFile::Load(fresh)->Get("language", "comPort"), "virtual-radio");
}

// Default flags give seven tree nodes and test mode adds N14; which of N5, N6 and N7 appear
// depends on the flags, as the cases list.
TEST(MainWindowModel, TreeFollowsFeatureFlagsAndTestMode) {
  // An empty Language is enough, since only node keys are compared.
  const Language none;
  struct Case {
    FeatureFlags flags;
    bool test;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {{}, false, {"N0", "N1", "N4", "N10", "N11", "N8", "N9"}},
      {{}, true, {"N0", "N1", "N4", "N10", "N11", "N8", "N9", "N14"}},
      {{true, true, true, false}, false, {"N0", "N1", "N4", "N5", "N6", "N7", "N10", "N11", "N8", "N9"}},
      {{false, false, true, true}, false, {"N0", "N1", "N4", "N5", "N10", "N11", "N8", "N9"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    for (const auto& n : FeatureTree(c.flags, c.test, none)) keys.push_back(n.key);
    EXPECT_EQ(keys, c.keys);
    // The DTMF, 2-Tone and 5-Tone view commands follow their own flags, and the test-data command
    // follows test mode alone.
    EXPECT_EQ(CommandVisible(Command::ViewDtmf, c.flags, c.test), c.flags.DtmfEnabled.On());
    EXPECT_EQ(CommandVisible(Command::View2Tone, c.flags, c.test), c.flags.TwoToneEnabled.On());
    EXPECT_EQ(CommandVisible(Command::View5Tone, c.flags, c.test), c.flags.FiveToneEnabled.On());
    EXPECT_EQ(CommandVisible(Command::TestData, c.flags, c.test), c.test);
  }
}

// Seven menus in a fixed order; the title joins model, band and file label, and a modified file
// adds '*' before its name.
TEST(MainWindowModel, MenuBarOrderAndTitle) {
  std::vector<TextKey> keys;
  for (const auto& m : MainMenus()) keys.push_back(m.key);
  EXPECT_EQ(keys, (std::vector<TextKey>{TextKey::MenuFile, TextKey::MenuModel, TextKey::MenuEdit, TextKey::MenuSettings,
                                        TextKey::MenuProgram, TextKey::MenuView, TextKey::MenuHelp}));
  const auto en = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  AppState state;
  const std::string model = "Tolvaro[KELVO VZ-47 (UHF):Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)][";
  EXPECT_EQ(WindowTitle(state, en, false), model + en.Text(TextKey::FileLabel) + ":new.dat]");
  EXPECT_EQ(WindowTitle(state, en, true), model + en.Text(TextKey::FileLabel) + ":*new.dat]");
  // Guards against both title checks passing with an empty label.
  EXPECT_FALSE(en.Text(TextKey::FileLabel).empty());
}

// A default state opens on the UHF model and its band; accepting with nothing changed returns
// false, shows no prompt and never calls the reset callback.
TEST(ModelBandForm, OpensOnCurrentBandAndOkWithoutChangeAsksNothing) {
  AppState state;
  ModelBandForm form(state);
  EXPECT_EQ(form.Models()[form.ModelIndex()], "KELVO VZ-47 (UHF)");
  EXPECT_EQ(form.Bands()[form.BandIndex()], "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)");
  ScriptedPrompt prompt;
  int resets = 0;
  EXPECT_FALSE(form.Accept(state, prompt, LanguageIndex::English, [&] { ++resets; }));
  EXPECT_TRUE(prompt.Messages().empty());
  EXPECT_EQ(resets, 0);
}

TEST(ModelBandForm, ChangingModelWarnsOnceAndConfirmSwitchesBand) {
  AppState state;
  ModelBandForm form(state);
  // Switching to model 0 moves the band choice to index 1 of that model's list.
  form.ChooseModel(0);
  EXPECT_EQ(form.BandIndex(), 1);
  ScriptedPrompt prompt;
  prompt.Answer(PromptAnswer::Ok);
  int resets = 0;
  // One warning is shown; after Ok the VHF band with code 3 and an Rx low limit of 136 is stored
  // and the reset runs once.
  EXPECT_TRUE(form.Accept(state, prompt, LanguageIndex::English, [&] { ++resets; }));
  ASSERT_EQ(prompt.Messages().size(), 1u);
  EXPECT_EQ(prompt.Messages()[0].text, "Frequency data will be cleared.");
  EXPECT_EQ(prompt.Messages()[0].title, "Warning");
  EXPECT_EQ(state.band.DataBandCode, 3);
  EXPECT_EQ(state.band.DataBandText, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)");
  EXPECT_DOUBLE_EQ(state.band.Limits.RxLow, 136);
  EXPECT_EQ(resets, 1);
}

// On Cancel the band stays as it was and the reset callback must not run, since it fails the test.
TEST(ModelBandForm, CancelInWarningKeepsEverything) {
  AppState state;
  const auto before = state.band;
  ModelBandForm form(state);
  form.ChooseBand(3);
  ScriptedPrompt prompt;
  prompt.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(form.Accept(state, prompt, LanguageIndex::English, [] { FAIL(); }));
  EXPECT_EQ(state.band, before);
}

// Band code 48 still opens on model 1, and accepting without a change prompts nothing.
TEST(ModelBandForm, UhfBandWhoseNameReadsVhfStillOpensOnItself) {
  AppState state;
  state.band.SetDataBand(48);
  ModelBandForm form(state);
  EXPECT_EQ(form.ModelIndex(), 1);
  EXPECT_EQ(form.ChosenCode(), 48);
  ScriptedPrompt prompt;
  EXPECT_FALSE(form.Accept(state, prompt, LanguageIndex::English, [] { FAIL(); }));
  EXPECT_TRUE(prompt.Messages().empty());
}

TEST(EmbeddedInfoForm, BandPositionAndFields) {
  struct Case {
    int code;
    int position;
  };
  // Band codes map to list positions, for example 0x31 to 25 and 0x23 to 19; 0x48 and the negative
  // -3 both land on position 0.
  for (const auto& c : {Case{0x31, 25}, Case{0x23, 19}, Case{0x0A, 10}, Case{0x48, 0}, Case{-3, 0}}) {
    IdentityRecord id;
    id.BandCode = static_cast<std::int16_t>(c.code);
    EXPECT_EQ(BuildEmbeddedInfoForm(id, "M", LanguageIndex::English).bandIndex, c.position) << c.code;
  }
  IdentityRecord id;
  id.BandCode = 0x31;
  // Sixteen characters fill the serial field with no NUL, yet all sixteen are shown; a date whose
  // first byte is NUL shows empty.
  id.SerialNumber = FixedText<16>::From("ABCDEFGHIJKLMNOP");
  id.ProductionDate.bytes[0] = '\0';
  const auto en = BuildEmbeddedInfoForm(id, "KELVO VZ-47 (UHF)", LanguageIndex::English);
  EXPECT_EQ(en.bands[en.bandIndex], "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)");
  EXPECT_EQ(en.fields[1].value, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(en.fields[2].value, "");
  EXPECT_EQ(en.descriptionLabel, "Description");
  const auto zh = BuildEmbeddedInfoForm(id, "x", LanguageIndex::Chinese);
  // The Chinese form leaves the description label empty.
  EXPECT_EQ(zh.descriptionLabel, "");
  EXPECT_EQ(zh.caption, "嵌入信息");
  EXPECT_EQ(zh.closeCaption, "关闭(&C)");
}

TEST(PortForm, VirtualRadioAlwaysListedAndSelectionSurvivesRefresh) {
  // The virtual radio is always the last item; when the configured port is absent, it is the one
  // chosen.
  PortForm form("ttyUSB1", "Virtual radio", {});
  EXPECT_EQ(form.Items(), (std::vector<std::string>{"Virtual radio"}));
  EXPECT_EQ(form.Chosen(), kVirtualRadioPort);  // the configured port is not there

  PortForm plugged("ttyUSB1", "Virtual radio", {"ttyS0", "ttyUSB1"});
  EXPECT_EQ(plugged.Selected(), 1);
  EXPECT_EQ(plugged.Chosen(), "ttyUSB1");
  // Losing the chosen port falls back to the first item.
  plugged.Refresh({"ttyS0"});  // unplugged: the first item
  EXPECT_EQ(plugged.Chosen(), "ttyS0");
  plugged.Choose(1);
  EXPECT_EQ(plugged.Chosen(), kVirtualRadioPort);
  // The virtual radio stays chosen when ports reappear, now at position 2; Choose(7) is out of
  // range and leaves the choice as it was.
  plugged.Refresh({"ttyS0", "ttyUSB1"});
  EXPECT_EQ(plugged.Selected(), 2);
  plugged.Choose(7);
  EXPECT_EQ(plugged.Selected(), 2);
}

TEST(SmallForms, PasswordLanguageAndProgressTexts) {
  const auto zh = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  const auto lf = BuildLanguageForm(zh);
  // The Chinese language is preselected at position 1; position 0 is English.
  EXPECT_EQ(lf.selected, 1);
  EXPECT_EQ(lf.items.size(), 2u);
  EXPECT_EQ(LanguageAtPosition(1), LanguageIndex::Chinese);
  EXPECT_EQ(LanguageAtPosition(0), LanguageIndex::English);
  EXPECT_EQ(BuildProgressTexts(false, LanguageIndex::English).caption, "Write data to radio");
  EXPECT_EQ(PercentText(42), "42%");
  // The About version line is the Version text followed by " 1.0.0".
  EXPECT_EQ(BuildAboutTexts(zh).version, zh.Text(TextKey::Version) + " 1.0.0");
  // The About window names the licence in either language.
  EXPECT_NE(BuildAboutTexts(zh).licence.find("GPL-3.0-or-later"), std::string::npos);
  EXPECT_NE(BuildAboutTexts(Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English)).licence.find("GPL-3.0-or-later"),
            std::string::npos);
}

}  // namespace
}  // namespace tolvaro

namespace tolvaro {
namespace {

TEST(FleetWriteForm, StartValuesNumberTheTickedRadios) {
  const Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::English);
  // Of three ports, the first is already ticked as the current port; ticking index 2 gives two
  // radios, on ttyUSB0 and ttyUSB2.
  FleetWriteForm form({"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2"}, "/dev/ttyUSB0", language);
  form.Tick(2, true);
  struct Case {
    const char* dtmf;
    const char* fiveTone;
    std::vector<std::string> ids;  // of the two ticked radios, when sound
    std::string error;
  };
  // Starts count up per ticked radio: " 101 " is trimmed, giving 101 and 102, and 5-Tone IDs are
  // padded to five digits ("7" gives 00007 and 00008). A DTMF start of 999 fails because the
  // second radio would need 1000.
  const std::vector<Case> cases = {
      {"", "", {"", ""}, ""},
      {" 101 ", "12001", {"DTMF ID 101, 5-Tone ID 12001", "DTMF ID 102, 5-Tone ID 12002"}, ""},
      {"", "7", {"5-Tone ID 00007", "5-Tone ID 00008"}, ""},
      {"999", "", {}, "DTMF ID 1000 has more digits than the radio holds (0 to 999)"},
      {"1a", "", {}, "DTMF ID 1a is not a number from 0 to 999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dtmf) + "/" + c.fiveTone);
    form.SetIdentityStarts(c.dtmf, c.fiveTone);
    EXPECT_EQ(form.Numbering().error, c.error);
    // Begin succeeds exactly when numbering reports no error.
    ASSERT_EQ(form.Begin(), c.error.empty());
    if (!c.error.empty()) continue;
    ASSERT_EQ(form.Radios().size(), 2u);
    EXPECT_EQ(form.Radios()[0].port, "/dev/ttyUSB0");
    EXPECT_EQ(form.Radios()[1].port, "/dev/ttyUSB2");
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(form.Radios()[i].ids, c.ids[i]);
    // Both radios are reported finished with success before the next case sets new starts.
    for (std::size_t i = 0; i < 2; ++i) form.RadioFinished(i, LinkOutcome::Success);
  }
}

// The window tells why the radios cannot be numbered, and their IDs, in the user's language.
TEST(FleetWriteForm, RefusalsAndIdsAreToldInChinese) {
  const Language language = Language::Load(TOLVARO_TEST_DATA_DIR, LanguageIndex::Chinese);
  FleetWriteForm form({"/dev/ttyUSB0", "/dev/ttyUSB1"}, "/dev/ttyUSB0", language);
  form.Tick(1, true);
  // The same limits in Chinese: a 5-Tone start of 99999 would give the second radio 100000, and
  // "-3" is rejected as not a number.
  const std::vector<std::pair<std::pair<const char*, const char*>, std::string>> cases = {
      {{"999", ""}, "DTMF ID 1000 超出对讲机可容纳的位数（0 至 999）"},
      {{"", "99999"}, "五音 ID 100000 超出对讲机可容纳的位数（0 至 99999）"},
      {{"1a", ""}, "DTMF ID 1a 不是 0 至 999 之间的数字"},
      {{"", "-3"}, "五音 ID -3 不是 0 至 99999 之间的数字"},
  };
  for (const auto& [starts, error] : cases) {
    form.SetIdentityStarts(starts.first, starts.second);
    EXPECT_EQ(form.Numbering().error, error);
    EXPECT_FALSE(form.Begin());
  }
  // The IDs column speaks the same language.
  form.SetIdentityStarts("101", "12001");
  ASSERT_TRUE(form.Begin());
  // In Chinese the two IDs are joined with a full-width comma.
  EXPECT_EQ(form.Radios()[1].ids, "DTMF ID 102，五音 ID 12002");
  // Two radios given the same identity (a radio's own value, as the port list gives it).
  EXPECT_EQ(NumberFleet(7, std::nullopt, {{}, {7, std::nullopt}}, LanguageIndex::Chinese).error,
            "两台对讲机将得到相同的 DTMF ID 7");
  // Without a language argument the error is in English; here the first radio takes 7 from the
  // start while the second carries its own 7.
  EXPECT_EQ(NumberFleet(7, std::nullopt, {{}, {7, std::nullopt}}).error, "two radios would get DTMF ID 7");
}

}  // namespace
}  // namespace tolvaro
