// DecodeAllRegions on any 16384-byte image (a shorter input is completed
// with erased 0xFF bytes), then encode into a cleared image and decode
// again: the records must come back the same, the texts as readers see them
// and the book in call-ID order (its encoder sorts it). Two more writes and
// reads then change nothing at all.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/comm_book.h"
#include "config/regions.h"
#include "fuzz_support.h"
#include "support/settled_texts.h"
#include "testing/scripted_prompt.h"

using namespace tolvaro;

namespace {

bool HasVfo(const ChannelList& list) {
  return list.count > 0 && list.records[static_cast<std::size_t>(list.count - 1)].Number == kSlotVFO + 1;
}

bool SameChannels(const ChannelList& a, const ChannelList& b) {
  return a.count == b.count && std::equal(a.records.begin(), a.records.begin() + a.count, b.records.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto state = std::make_unique<AppState>();
  auto image = state->image.All();
  std::fill(image.begin(), image.end(), 0xFF);
  std::copy_n(data, std::min(size, image.size()), image.begin());

  DecodeAllRegions(*state);
  auto first = std::make_unique<AppState>(*state);
  SortCommBook(first->config.Book);

  ClearRadioImage(state->image);
  ScriptedPrompt prompt;
  FUZZ_CHECK(EncodeAllRegions(*state, prompt));
  FUZZ_CHECK(prompt.Texts().empty());

  auto second = std::make_unique<AppState>(*state);
  DecodeAllRegions(*second);
  const ConfigRecord seen = testing::AsReadersSeeTexts(first->config);
  FUZZ_CHECK(testing::AsReadersSeeTexts(second->config) == seen);
  FUZZ_CHECK(second->config.Dtmf == first->config.Dtmf);  // codes byte for byte
  // An image without a valid VFO lists none; the records cannot say "no VFO",
  // so the cleared VFO slot of the written image reads as a VFO at 0 MHz.
  ChannelList secondChannels = second->channels;
  if (!HasVfo(first->channels)) {
    FUZZ_CHECK(HasVfo(secondChannels));
    --secondChannels.count;
  }
  FUZZ_CHECK(SameChannels(secondChannels, first->channels));

  // The bytes settle: after two more writes, a write and a read change nothing.
  auto previous = std::move(second);
  for (int write = 2; write <= 3; ++write) {
    ClearRadioImage(previous->image);
    FUZZ_CHECK(EncodeAllRegions(*previous, prompt));
    auto next = std::make_unique<AppState>(*previous);
    DecodeAllRegions(*next);
    FUZZ_CHECK(testing::AsReadersSeeTexts(next->config) == seen);
    if (write == 3) {
      FUZZ_CHECK(next->config == previous->config);
      FUZZ_CHECK(SameChannels(next->channels, previous->channels));
    }
    previous = std::move(next);
  }
  return 0;
}
