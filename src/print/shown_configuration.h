#pragma once
// A configuration as the application shows it, section by section in the
// report's order (channels, options, scan, DTMF, 2-Tone, 5-Tone,
// communication book, embedded information, emergency alert): for each shown
// field its owner (a channel or an entry, as the application labels it), its
// caption and its displayed text, and the names of the record numbers behind
// it. `tolvaro-cli show` lists it; the comparison of two configurations
// compares it and lists under "Other" the stored numbers no shown field
// names. Built through the editors' form models on copies, and for channels
// from the records and the editor's lists alone, so the state is only read.

#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"
#include "text/language.h"

namespace tolvaro {

enum class ConfigSection { Channels, Options, Scan, Dtmf, TwoTone, FiveTone, CommBook, Embedded, Alert };

struct ShownItem {
  std::string owner;  // "CH 10", an entry's number, or empty for a setting
  std::string label;
  std::string value;
  std::vector<std::string_view> fields;  // record numbers behind it (row names)
};

struct ShownSection {
  ConfigSection section;
  std::string title;
  std::vector<ShownItem> items;
};

std::vector<ShownSection> ShowConfiguration(const AppState& state, const Language& language);

// The title of the section of numbers no editor shows.
std::string OtherSectionTitle(LanguageIndex language);
// "CH 10": the grid's row title and the channel's row label.
std::string ChannelOwnerLabel(int number, const Language& language);

}  // namespace tolvaro
