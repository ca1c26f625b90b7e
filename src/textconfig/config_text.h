#pragma once
// The whole configuration (the data file and its channel file) as a text
// file: YAML, `format: 1` first, then one section per region in report order
// (band, channels, options, scan, alert, dtmf, twoTone, fiveTone, book). Every
// byte of the pair comes back from the text, the same configuration always
// gives the same text, and a hand-edited text is read with every problem
// reported as FILE:LINE:COLUMN: message.

#include <string>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "core/channels.h"

namespace tolvaro {

inline constexpr int kConfigTextFormat = 1;

// What the text holds: the data file's record and the channel file's list.
struct TextConfiguration {
  ConfigRecord config;
  ChannelList channels;
  friend bool operator==(const TextConfiguration&, const TextConfiguration&) = default;
};

std::string ConfigurationText(const ConfigRecord& config, const ChannelList& channels);

struct TextProblem {
  int line = 0;    // from 1
  int column = 0;  // from 1
  std::string message;
  friend bool operator==(const TextProblem&, const TextProblem&) = default;
};

struct ReadTextResult {
  TextConfiguration configuration;  // meaningful only when there are no problems
  std::vector<TextProblem> problems;
  bool Ok() const { return problems.empty(); }
};

// Reads a text. A key left out has the value of a new configuration (the
// record defaults, and the default VFO channel when `channels` is left out).
ReadTextResult ReadConfigurationText(std::string_view text);

// "FILE:LINE:COLUMN: message", one line each.
std::string ProblemLines(std::string_view fileName, const std::vector<TextProblem>& problems);

// A file name that names a text configuration: it ends in ".yaml" (any case).
bool IsConfigurationTextName(std::string_view fileName);

}  // namespace tolvaro
