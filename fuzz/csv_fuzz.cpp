// A channel CSV file, imported as File > Import channels does it: any text
// imports without a crash, every refused row names a line of the file, and
// the channels that were stored can be written to the radio. Exported again
// and imported into the channels as they were before, the file gives the same
// export: what the CSV carries comes back unchanged.

#include <algorithm>
#include <memory>

#include "config/app_state.h"
#include "core/channel_codec.h"
#include "core/scripted_prompt.h"
#include "editors/channel_csv.h"
#include "fuzz_support.h"

using namespace tolvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Language language;

  auto base = std::make_unique<AppState>();
  base->band.SetDataBand(3);  // 136 - 174 MHz
  base->channels.count = 0;

  auto state = std::make_unique<AppState>(*base);
  const CsvImportResult result = ImportChannelsCsv(*state, language, text);
  // CRLF, LF and a bare CR each end a line.
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  FUZZ_CHECK(result.stored >= 0 && result.stored <= state->channels.count);
  for (const auto& problem : result.refused) {
    FUZZ_CHECK(problem.line >= 1 && problem.line <= lines);
    FUZZ_CHECK(!CsvProblemText(problem).empty());
    // A row's reasons quote only a few dozen characters of each value.
    FUZZ_CHECK(problem.reason.size() < 4096);
  }

  // Every stored channel reaches the radio's memory.
  ScriptedPrompt prompt;
  ChannelList channels = state->channels;
  ClearRadioImage(state->image);
  FUZZ_CHECK(EncodeChannels(channels, state->image, prompt));

  const std::string exported = ExportChannelsCsv(*state);
  auto again = std::make_unique<AppState>(*base);
  const CsvImportResult second = ImportChannelsCsv(*again, language, exported);
  FUZZ_CHECK(second.refused.empty());
  FUZZ_CHECK(ExportChannelsCsv(*again) == exported);
  return 0;
}
