/*
 * Holds the state behind the several-radios write window: the offered ports with their ticks, the
 * typed identity starts, and, once a write begins, one row per ticked radio. The dialog feeds
 * ticks, added paths and starts in. Begin turns the ticked ports and the numbering into radio
 * rows. The fleet then calls RadioProgress and RadioFinished, which update a row and pass its
 * index to the OnRadioChanged callback. running_ is set by Begin and cleared when the last radio
 * finishes, and it gates CanWrite and Summary.
 */
#include "shell/fleet_write_form.h"

#include <algorithm>
#include <iterator>

#include "config/startup_settings.h"
#include "text/language_keys.h"
#include "text/messages.h"

namespace tolvaro {

FleetWriteForm::FleetWriteForm(const std::vector<std::string>& ports, const std::string& configuredPort,
                               const Language& language)
    : language_(language) {
  // The virtual radio is skipped among the given ports so that it is listed exactly once, as the
  // last row.
  for (const auto& port : ports)
    if (port != kVirtualRadioPort) ports_.push_back({port, port == configuredPort});
  ports_.push_back({std::string(kVirtualRadioPort), configuredPort == kVirtualRadioPort});
}

std::optional<std::string> FleetWriteForm::PortLabel(const std::string& port) const {
  if (port == kVirtualRadioPort) return language_.Text(TextKey::VirtualRadio);
  return std::nullopt;
}

// Rows past the end are ignored.
void FleetWriteForm::Tick(std::size_t row, bool ticked) {
  if (row < ports_.size()) ports_[row].ticked = ticked;
}

bool FleetWriteForm::AddPort(const std::string& path) {
  // Spaces and tabs are trimmed at both ends, so "  /dev/ttyUSB2\t" becomes "/dev/ttyUSB2"; a path
  // of only blanks is refused.
  const auto first = path.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::string port = path.substr(first, path.find_last_not_of(" \t") - first + 1);
  // Duplicates are compared after trimming, so a path with extra spaces is still refused.
  if (std::ranges::any_of(ports_, [&](const PortRow& row) { return row.port == port; })) return false;
  // Above the virtual radio, which stays last.
  ports_.insert(std::prev(ports_.end()), {port, true});
  return true;
}

std::vector<std::string> FleetWriteForm::TickedPorts() const {
  std::vector<std::string> ticked;
  for (const auto& row : ports_)
    if (row.ticked) ticked.push_back(row.port);
  return ticked;
}

void FleetWriteForm::SetIdentityStarts(std::string dtmf, std::string fiveTone) {
  dtmfStart_ = std::move(dtmf);
  fiveToneStart_ = std::move(fiveTone);
}

FleetNumbering FleetWriteForm::Numbering() const {
  const std::size_t radios = TickedPorts().size();
  FleetNumbering refused;
  const LanguageIndex language = language_.Index();
  // Trims spaces only; blank gives no start, which keeps the configuration's ID. At most six
  // digits are parsed, so stoi stays in range. For example, " 42 " with a limit of 999 gives 42,
  // while "1000" sets the error.
  auto start = [&](const std::string& typed, int largest, Msg name) -> std::optional<int> {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string digits = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    if (digits.size() <= 6 && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) &&
        std::stoi(digits) <= largest)
      return std::stoi(digits);
    refused.error = MessageText(Msg::FleetStartNotNumber, language,
                                {MessageText(name, language), digits, std::to_string(largest)});
    return std::nullopt;
  };
  const auto dtmf = start(dtmfStart_, kLargestDtmfOwnId, Msg::FleetDtmfIdName);
  const auto fiveTone = start(fiveToneStart_, kLargestFiveToneOwnId, Msg::FleetFiveToneIdName);
  // When both starts are refused, the 5-Tone error, written last, is the one reported.
  if (!refused.error.empty()) return refused;
  return NumberFleet(dtmf, fiveTone, std::vector<RadioIdentities>(radios), language);
}

bool FleetWriteForm::Begin() {
  // Numbering runs again here so the rows use the starts set last.
  const FleetNumbering numbering = Numbering();
  if (!numbering.error.empty()) return false;
  radios_.clear();
  const auto ports = TickedPorts();
  for (std::size_t i = 0; i < ports.size(); ++i) {
    RadioRow row;
    row.port = ports[i];
    row.result = MessageText(Msg::FleetWaiting, language_.Index());
    row.identities = numbering.radios[i];
    row.ids = IdentitiesText(row.identities, language_.Index());
    radios_.push_back(std::move(row));
  }
  // With no ticked port, Begin still returns true but nothing runs.
  running_ = !radios_.empty();
  return true;
}

std::string FleetWriteForm::Summary() const {
  if (running_ || radios_.empty()) return {};
  // For example, with 2 of 3 rows ok, %1 becomes 2 and %2 becomes 3.
  const auto written = std::ranges::count_if(radios_, [](const RadioRow& r) { return r.ok; });
  std::string text = MessageText(Msg::FleetSummary, language_.Index());
  text.replace(text.find("%1"), 2, std::to_string(written));
  text.replace(text.find("%2"), 2, std::to_string(radios_.size()));
  return text;
}

void FleetWriteForm::RadioProgress(std::size_t radio, std::string_view caption, int percent) {
  if (radio >= radios_.size()) return;
  radios_[radio].percent = percent;
  radios_[radio].result = caption;
  Changed(radio);
}

void FleetWriteForm::RadioFinished(std::size_t radio, LinkOutcome outcome) {
  if (radio >= radios_.size()) return;
  auto& row = radios_[radio];
  row.finished = true;
  row.ok = outcome == LinkOutcome::Success;
  // A success shows a full bar even if the last progress report was lower.
  if (row.ok) row.percent = 100;
  std::string text = row.ok ? MessageText(Msg::FleetWritten, language_.Index())
                            : LinkOutcomeReason(outcome, CommMode::Write, language_);
  // The reason is made one line for a table cell: carriage returns are dropped and newlines become
  // spaces.
  std::erase(text, '\r');
  std::ranges::replace(text, '\n', ' ');
  row.result = text;
  // The run stays on while any radio has not finished.
  running_ = std::ranges::any_of(radios_, [](const RadioRow& r) { return !r.finished; });
  Changed(radio);
}

void FleetWriteForm::Changed(std::size_t radio) {
  if (changed_) changed_(radio);
}

}  // namespace tolvaro
