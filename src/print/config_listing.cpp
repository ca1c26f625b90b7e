/*
 * Produces a plain-text listing of a configuration: model and band, then each shown section under
 * an underlined heading. The channel section becomes a column-aligned table of the grid's existing
 * rows; the other sections become label-value lines. Record fields of the options, scan and alert
 * sections that no shown item names are gathered and listed last under the Other heading. Widths
 * are counted in UTF-8 characters, so padding lines up with non-ASCII text.
 */
#include "print/config_listing.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "core/alert_settings.h"
#include "core/channels.h"
#include "core/option_settings.h"
#include "core/options.h"
#include "core/scan_settings.h"
#include "print/shown_configuration.h"
#include "shell/channel_grid.h"
#include "text/language_keys.h"
#include "text/shown_value.h"

namespace tolvaro {
namespace {

std::size_t Characters(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é" encoded as C3 A9
  // counts once.
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// UTF-8 text padded with spaces to `width` characters (printf pads bytes).
std::string PaddedTo(std::string text, std::size_t width) {
  const std::size_t characters = Characters(text);
  // Text already at or past the width is left whole, so a long cell pushes its line out instead of
  // being cut.
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

void Heading(std::ostringstream& out, const std::string& title) {
  // As many dashes as the title has characters, and at least one for an empty title.
  out << "\n" << title << "\n" << std::string(std::max<std::size_t>(Characters(title), 1), '-') << "\n";
}

// The grid's columns except the hidden aux-mode column.
constexpr std::array<std::size_t, 9> kListedColumns = {0, 1, 2, 3, 4, 6, 7, 8, 9};

void ListChannels(std::ostringstream& out, const AppState& state, const Language& language) {
  const GridContext grid = MakeGridContext(state, language);
  std::vector<std::string> titles = {language.Text(TextKey::ChannelRowTitle)};
  for (const std::size_t c : kListedColumns) {
    std::string title = GridTitles(language)[c];
    // Grid titles may span two lines; CR becomes a space and LF is removed, so CR LF between two
    // words leaves one space.
    std::replace(title.begin(), title.end(), '\r', ' ');
    title.erase(std::remove(title.begin(), title.end(), '\n'), title.end());
    titles.push_back(title);
  }
  std::vector<std::vector<std::string>> rows;
  for (int row = 1; row <= kGridRows; ++row) {
    // Slots without a channel are skipped, so the count printed below covers existing channels
    // only.
    if (!ChannelExists(state.channels, row)) continue;
    const auto cells = GridRowTexts(state, row, grid);
    std::vector<std::string> line = {GridRowLabel(row)};
    // Texts from a file never drive the terminal: control bytes print escaped.
    for (const std::size_t c : kListedColumns) line.push_back(ShownValue(cells[c], std::string::npos));
    rows.push_back(std::move(line));
  }
  std::vector<std::size_t> widths(titles.size());
  // Each column is as wide as the widest of its title and its cells.
  for (std::size_t c = 0; c < titles.size(); ++c) {
    widths[c] = Characters(titles[c]);
    for (const auto& r : rows) widths[c] = std::max(widths[c], Characters(r[c]));
  }
  const auto print = [&](const std::vector<std::string>& cells) {
    std::string line = " ";
    // Every cell is preceded by a space after the leading one, so each line starts with two
    // spaces.
    for (std::size_t c = 0; c < cells.size(); ++c) line += " " + PaddedTo(cells[c], widths[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  };
  print(titles);
  for (const auto& r : rows) print(r);
  out << "  (" << rows.size() << " channels)\n";
}

void ListItems(std::ostringstream& out, const std::vector<ShownItem>& items) {
  std::size_t width = 0;
  // A label with an owner is preceded by the owner and two spaces.
  const auto labelOf = [](const ShownItem& item) { return item.owner.empty() ? item.label : item.owner + "  " + item.label; };
  for (const ShownItem& item : items) width = std::max(width, Characters(labelOf(item)));
  for (const ShownItem& item : items) {
    // Labels are padded to the widest plus 2, so all values start in one column; trailing spaces
    // left by an empty value are then trimmed.
    std::string line = "  " + PaddedTo(labelOf(item), width + 2) + ShownValue(item.value, std::string::npos);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
  // An empty section prints a single dash, so its heading is not left bare.
  if (items.empty()) out << "  -\n";
}

// The numbers of a record no shown item names, by their record names.
template <typename Record, typename Rows>
void AddHidden(std::vector<ShownItem>& other, const std::string& owner, const Record& record, const Rows& rows,
               const std::vector<ShownItem>& shown) {
  // Collects the names of every field some shown item covers; each record row not among them is
  // added with its value read from the record.
  std::set<std::string_view> named;
  for (const ShownItem& item : shown) named.insert(item.fields.begin(), item.fields.end());
  for (const auto* row : rows)
    if (!named.contains(row->name)) other.push_back({owner, std::string(row->name), std::to_string(row->value.get(record)), {}});
}

}  // namespace

std::string ConfigurationListing(const AppState& state, const Language& language) {
  std::ostringstream out;
  out << "Model: " << state.band.ModelDisplayName() << "\n"
      << "Band:  " << state.band.DataBandCode << " " << state.band.DataBandText << "\n";
  const auto sections = ShowConfiguration(state, language);
  std::vector<ShownItem> other;
  for (const ShownSection& section : sections) {
    Heading(out, section.title);
    // The channel table adds nothing to the Other list.
    if (section.section == ConfigSection::Channels) {
      ListChannels(out, state, language);
      continue;
    }
    ListItems(out, section.items);
    const auto& c = state.config;
    // Only these three sections are checked for unnamed fields; the fields found are gathered
    // across sections and printed once at the end.
    if (section.section == ConfigSection::Options) AddHidden(other, section.title, *c.Options, kOptionRows, section.items);
    if (section.section == ConfigSection::Scan) AddHidden(other, section.title, *c.Scan, kScanFieldRows, section.items);
    if (section.section == ConfigSection::Alert) AddHidden(other, section.title, *c.Alert, kAlertFieldRows, section.items);
  }
  // The Other heading is printed even when nothing was gathered, and then shows a dash.
  Heading(out, OtherSectionTitle(language.Index()));
  ListItems(out, other);
  return out.str();
}

}  // namespace tolvaro
