/*
 * Holds the editor table as one constexpr array and answers lookups on it by command, tree node
 * key or report section. Each lookup is a linear scan that returns a pointer into the static
 * array, valid for the whole run, or nullptr. A compile-time check ties every report section to
 * exactly one row. EditorVisible combines a row's shown rule with the current feature flags to
 * decide whether its menu item and node appear.
 */
#include "shell/editor_registry.h"

#include <algorithm>
#include <array>

#include "text/language_keys.h"

namespace tolvaro {
namespace {

using enum EditorShown;
using enum EditorStep;

// The Edit menu, top to bottom; the tree's nodes follow the same order. The
// channel editor is opened from the grid, whose node "N1" is the tree's own.
constexpr std::array kEditors = {
    EditorEntry{Command::EditChannel, "mnuEditCH", TextKey::MenuChannel, "", TextKey::Blank, Always, PerChannel,
                PrintSection::Channels, "channels"},
    EditorEntry{Command::ViewSetMode, "MnuViewSetMode", TextKey::MenuOptions, "N4", TextKey::NodeOptions, Always,
                MenuCaption, PrintSection::Options, "options"},
    // The radio view has nothing to show in this program.
    EditorEntry{Command::ViewRadio, "MnuViewRadio", TextKey::MenuRadio, "", TextKey::Blank, Never, None,
                std::nullopt, ""},
    EditorEntry{Command::ViewDtmf, "MnuViewDTMF", TextKey::MenuDtmf, "N5", TextKey::NodeDtmf, DtmfEnabled,
                MenuCaption, PrintSection::Dtmf, "dtmf"},
    EditorEntry{Command::View2Tone, "MnuView2Tone", TextKey::MenuTwoTone, "N6", TextKey::NodeTwoTone,
                TwoToneEnabled, MenuCaption, PrintSection::TwoTone, "2tone"},
    EditorEntry{Command::View5Tone, "MnuView5Tone", TextKey::MenuFiveTone, "N7", TextKey::NodeFiveTone,
                FiveToneEnabled, MenuCaption, PrintSection::FiveTone, "5tone"},
    EditorEntry{Command::ViewScan, "MnuViewScan", TextKey::MenuScan, "N10", TextKey::ScanTitle, Always, MenuCaption,
                std::nullopt, ""},
    EditorEntry{Command::ViewAlert, "MnuViewAlert", TextKey::MenuAlert, "N11", TextKey::AlertTitle, Always,
                MenuCaption, PrintSection::Alert, "alert"},
    EditorEntry{Command::CommBook, "MnuCommBook", TextKey::MenuCommBook, "N8", TextKey::NodeCommBook, Always,
                MenuCaption, PrintSection::CommBook, "book"},
    // Reads the radio's identity block: nothing of the configuration changes.
    EditorEntry{Command::EmbeddedInfo, "MnuEMg", TextKey::MenuEmbeddedInfo, "N9", TextKey::NodeEmbeddedInfo, Always,
                None, PrintSection::Embedded, "embedded"},
    // The factory test data are kept apart from the configuration's history.
    EditorEntry{Command::TestData, "mnuTestData", TextKey::MenuTestData, "N14", TextKey::NodeTestData, TestMode, None,
                std::nullopt, ""},
};

// Every report section belongs to exactly one editor.
constexpr bool EverySectionHasOneEditor() {
  // Each section index from 0 to kPrintSectionCount - 1 is cast back to PrintSection and must
  // match exactly one row that also has a command-line name. Rows whose report is std::nullopt
  // never compare equal, so the radio, scan and test-data rows count for no section.
  for (std::size_t s = 0; s < kPrintSectionCount; ++s) {
    const auto count = std::count_if(kEditors.begin(), kEditors.end(), [s](const EditorEntry& e) {
      return e.report == static_cast<PrintSection>(s) && !e.reportName.empty();
    });
    if (count != 1) return false;
  }
  return true;
}
// Fails the build when a section has no row, or when two rows claim the same section.
static_assert(EverySectionHasOneEditor());

template <typename Matches>
const EditorEntry* FindIf(Matches matches) {
  const auto it = std::find_if(kEditors.begin(), kEditors.end(), matches);
  // The first matching row wins, so a later row with the same key is never found.
  return it == kEditors.end() ? nullptr : &*it;
}

}  // namespace

std::span<const EditorEntry> EditorRegistry() { return kEditors; }

const EditorEntry* FindEditor(Command command) {
  return FindIf([command](const EditorEntry& e) { return e.command == command; });
}

const EditorEntry* FindEditorByTreeKey(std::string_view treeKey) {
  // Rows without a node keep an empty key, so without this check an empty key would return the
  // channel editor, the first such row.
  if (treeKey.empty()) return nullptr;
  return FindIf([treeKey](const EditorEntry& e) { return e.treeKey == treeKey; });
}

const EditorEntry* FindEditorByReport(PrintSection section) {
  return FindIf([section](const EditorEntry& e) { return e.report == section; });
}

bool EditorVisible(const EditorEntry& editor, const FeatureFlags& flags, bool testModeEnabled) {
  switch (editor.shown) {
    case Always: return true;
    case DtmfEnabled: return flags.DtmfEnabled.On();
    case TwoToneEnabled: return flags.TwoToneEnabled.On();
    case FiveToneEnabled: return flags.FiveToneEnabled.On();
    case TestMode: return testModeEnabled;
    case Never: return false;
  }
  // A value outside the listed enumerators falls out of the switch and counts as shown.
  return true;
}

}  // namespace tolvaro
