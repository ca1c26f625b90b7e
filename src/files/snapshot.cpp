/*
 * Keeps the saved copy of the configuration and compares the live one against it. TakeSnapshot and
 * RestoreSnapshot copy in opposite directions between the live and saved fields of AppState,
 * including the test bytes when test mode is on. IsDataModified compares field by field, with
 * channels matched by Number and their text fields compared through SameChannelContent, so text
 * that differs only after a NUL counts as unchanged.
 */
#include "files/snapshot.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/byte_stream.h"
#include "core/channels.h"
#include "core/text_helpers.h"
#include "files/data_file_format.h"

namespace tolvaro {

void TakeSnapshot(AppState& state) {
  if (state.testModeEnabled) state.testData.saved = state.testData.live;
  // The band lives in `state.band`, so it is copied into the config first; the saved DataBandCode
  // then equals the live band and IsDataModified can compare the two.
  state.config.DataBandCode = state.band.DataBandCode;
  state.savedConfig = state.config;
  state.savedChannels.count = state.channels.count;
  // Only the first `count` records are copied; saved records beyond the count keep their earlier
  // bytes and are never compared.
  std::copy_n(state.channels.records.begin(), state.channels.count, state.savedChannels.records.begin());
}

void RestoreSnapshot(AppState& state) {
  if (state.testModeEnabled) state.testData.live = state.testData.saved;
  state.config = state.savedConfig;
  // The band object is rebuilt from the saved code rather than copied, so its derived data (such
  // as the limits) follows the restored band.
  state.band.SetDataBand(state.savedConfig.DataBandCode);
  state.channels.count = state.savedChannels.count;
  std::copy_n(state.savedChannels.records.begin(), state.savedChannels.count, state.channels.records.begin());
}

namespace {

// Text fields of a channel record in the channel file: {offset, width}.
struct TextField {
  std::size_t offset;
  std::size_t width;
};
// Entries must be in rising offset order and must not overlap: the comparison walks them with one
// running position.
constexpr std::array<TextField, 4> kChannelTextFields{{{6, 9}, {15, 9}, {24, 7}, {103, 5}}};

std::array<std::uint8_t, kChannelFileRecordSize> ChannelBytes(const ChannelRecord& record) {
  ByteWriter w;
  Serialize(w, record);
  std::array<std::uint8_t, kChannelFileRecordSize> out{};
  // The serialized bytes are cut or zero-padded to exactly one channel-file record.
  std::copy_n(w.Bytes().begin(), std::min(w.Size(), out.size()), out.begin());
  return out;
}

std::string_view View(const std::array<std::uint8_t, kChannelFileRecordSize>& bytes, TextField f) {
  return {reinterpret_cast<const char*>(bytes.data()) + f.offset, f.width};
}

}  // namespace

// Both records are compared as their channel-file bytes: the stretches between text fields byte
// for byte, each text field as trimmed text. With the first field {6, 9}, bytes 0..5 are compared
// exactly, bytes 6..14 as text, then the position moves to 15; after {103, 5} the rest from byte
// 108 to the end is compared exactly.
bool SameChannelContent(const ChannelRecord& a, const ChannelRecord& b) {
  const auto x = ChannelBytes(a);
  const auto y = ChannelBytes(b);
  std::size_t pos = 0;
  for (const auto field : kChannelTextFields) {
    if (!std::equal(x.begin() + static_cast<std::ptrdiff_t>(pos), x.begin() + static_cast<std::ptrdiff_t>(field.offset),
                    y.begin() + static_cast<std::ptrdiff_t>(pos))) {
      return false;
    }
    if (TrimAtNul(View(x, field)) != TrimAtNul(View(y, field))) return false;
    pos = field.offset + field.width;
  }
  return std::equal(x.begin() + static_cast<std::ptrdiff_t>(pos), x.end(), y.begin() + static_cast<std::ptrdiff_t>(pos));
}

bool IsDataModified(const AppState& state) {
  const ConfigRecord& live = state.config;
  const ConfigRecord& saved = state.savedConfig;
  // Cheap whole-record checks come first, so most edits are found before the channel loop runs.
  if (state.band.DataBandCode != saved.DataBandCode) return true;
  if (state.channels.count != state.savedChannels.count) return true;
  if (live.DecodeTime != saved.DecodeTime) return true;

  for (int i = 0; i < state.savedChannels.count; ++i) {
    const ChannelRecord& savedChannel = state.savedChannels.records[static_cast<std::size_t>(i)];
    // Channels are matched by Number, not by position, so the same channels in another order do
    // not count as a change.
    const int match = FindChannelIndex(state.channels, savedChannel.Number);
    if (match < 0 || !SameChannelContent(state.channels.records[static_cast<std::size_t>(match)], savedChannel)) {
      return true;
    }
  }

  if (!(live.Dtmf == saved.Dtmf) || !(live.TwoTone == saved.TwoTone) || !(live.FiveTone == saved.FiveTone)) return true;
  if (!(live.Options == saved.Options) || !(live.Book == saved.Book)) return true;
  if (!(live.Scan == saved.Scan) || !(live.Alert == saved.Alert)) return true;
  // The test bytes matter only in factory test mode; otherwise reaching here means nothing
  // differs.
  return state.testModeEnabled && state.testData.live != state.testData.saved;
}

}  // namespace tolvaro
