// Channels from any text, as a CSV file and as cells pasted into the grid:
// no input crashes; every refused row names a line of the input; the
// channel list stays valid (unique Numbers, at most 203); and what is stored
// exports and imports again to the same CSV text.

#include <set>
#include <string_view>

#include "config/app_state.h"
#include "core/channels.h"
#include "editors/channel_csv.h"
#include "editors/grid_paste.h"
#include "fuzz_support.h"

using namespace tolvaro;

namespace {

void CheckList(const ChannelList& list) {
  FUZZ_CHECK(list.count >= 0 && list.count <= kSlotCount);
  std::set<int> numbers;
  for (int i = 0; i < list.count; ++i) {
    const int number = list.records[static_cast<std::size_t>(i)].Number;
    FUZZ_CHECK(number >= 1 && number <= kSlotCount);
    FUZZ_CHECK(numbers.insert(number).second);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Language language;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AppState state;
  state.band.SetDataBand(size % 2 == 0 ? 3 : 49);
  state.channels.count = 0;

  const auto result = ImportChannelsCsv(state, language, text);
  // CRLF, LF and a bare CR each end a line.
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  for (const auto& problem : result.refused) FUZZ_CHECK(problem.line >= 1 && problem.line <= lines);
  CheckList(state.channels);

  const std::string exported = ExportChannelsCsv(state);
  AppState again;
  again.band.SetDataBand(state.band.DataBandCode);
  again.channels.count = 0;
  const auto back = ImportChannelsCsv(again, language, exported);
  FUZZ_CHECK(back.refused.empty());
  FUZZ_CHECK(ExportChannelsCsv(again) == exported);

  // The same text pasted into the grid at a row the input chooses.
  const int row = 1 + static_cast<int>(size % kSlotCount);
  const int column = 1 + static_cast<int>(size % 10);
  PasteTsv(state, language, text, row, column);
  CheckList(state.channels);
  return 0;
}
