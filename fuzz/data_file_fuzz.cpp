// The data file pair from one input: the first 8586 bytes (the data file's
// size, or fewer) are the data file, the rest its channel file. Opening must
// never crash; a refused pair says so. An opened pair saves to the same bytes,
// opens again to the same records and encodes for a write (an encoder may
// refuse a value, with its message).

#include <algorithm>
#include <memory>

#include "config/regions.h"
#include "core/atomic_write.h"
#include "files/data_file.h"
#include "files/data_file_format.h"
#include "fuzz_support.h"
#include "testing/scripted_prompt.h"

using namespace tolvaro;

namespace {

bool SameChannels(const ChannelList& a, const ChannelList& b) {
  return a.count == b.count &&
         std::equal(a.records.begin(), a.records.begin() + a.count, b.records.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  folder.Empty();
  const std::span<const std::uint8_t> input(data, size);
  const auto split = std::min(size, kDataFileSize);
  const auto dataPath = folder.Put("config.dat", input.first(split));
  folder.Put("config.fre", input.subspan(split));

  auto state = std::make_unique<AppState>();
  ScriptedPrompt prompt;
  if (!OpenDataFile(*state, dataPath, prompt, LanguageIndex::English)) {
    FUZZ_CHECK(!prompt.Texts().empty());  // "file error." was shown
    return 0;
  }
  FUZZ_CHECK(prompt.Texts().empty());
  FUZZ_CHECK(state->channels.count >= 0 && state->channels.count <= kSlotCount);

  // Saved again, the files hold the bytes that were opened.
  const auto copyPath = folder.File("copy.dat");
  FUZZ_CHECK(SaveDataFileAs(*state, copyPath, prompt, LanguageIndex::English));
  const auto savedData = ReadWholeFile(copyPath);
  const auto savedChannels = ReadWholeFile(folder.File("copy.fre"));
  FUZZ_CHECK(savedData && std::ranges::equal(*savedData, input.first(split)));
  const auto channelBytes = static_cast<std::size_t>(state->channels.count) * kChannelFileRecordSize;
  FUZZ_CHECK(savedChannels && std::ranges::equal(*savedChannels, input.subspan(split, channelBytes)));

  auto reopened = std::make_unique<AppState>();
  FUZZ_CHECK(OpenDataFile(*reopened, copyPath, prompt, LanguageIndex::English));
  FUZZ_CHECK(reopened->config == state->config);
  FUZZ_CHECK(SameChannels(reopened->channels, state->channels));

  // A write encodes the records into a cleared image.
  ClearRadioImage(state->image);
  ScriptedPrompt encodePrompt;
  if (EncodeAllRegions(*state, encodePrompt))
    DecodeAllRegions(*state);
  else
    FUZZ_CHECK(!encodePrompt.Texts().empty());
  return 0;
}
