// Every flag that shares a byte with others (an ImageForm::Bit row) reaches
// the radio at its own bit and nowhere else, and is read back from that bit
// alone. Checked row by row against the offsets and bits the rows declare,
// for every record with rows, whatever builds the flag bytes: a flag left
// out of its byte's encoding or decoding fails here.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "core/alert_settings.h"
#include "core/option_settings.h"
#include "core/scan_settings.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

template <typename Record, typename Int>
struct RecordCodec {
  std::size_t region;  // the image address the rows' offsets count from
  std::function<void(const Record&, RadioImage&)> encode;
  std::function<void(const RadioImage&, Record&)> decode;
};

// The record with every bit row 0, so that one row set alone is the only
// flag on.
template <typename Record, typename Int, std::size_t N>
Record WithoutFlags(Record record, const std::array<const FieldRow<Record, Int>*, N>& rows) {
  for (const auto* row : rows)
    if (row->form == ImageForm::Bit) row->value.set(record, Int{0});
  return record;
}

// Checks each bit row of `rows`; returns how many there were.
template <typename Record, typename Int, std::size_t N>
int ExpectEachFlagAtItsBitAlone(const std::array<const FieldRow<Record, Int>*, N>& rows,
                                const RecordCodec<Record, Int>& codec, const Record& defaults) {
  const Record none = WithoutFlags(defaults, rows);
  RadioImage plain;
  codec.encode(none, plain);
  int checked = 0;
  for (const auto* row : rows) {
    if (row->form != ImageForm::Bit) continue;
    ++checked;
    SCOPED_TRACE(std::string(row->name));
    const std::size_t address = codec.region + row->offset;
    const auto mask = static_cast<std::uint8_t>(1U << row->bit);

    Record one = none;
    row->value.set(one, Int{1});
    RadioImage flagged;
    codec.encode(one, flagged);
    EXPECT_EQ(plain[address] & mask, 0) << "the bit is set without its flag";
    std::string wrong;  // "address: got/expected" of every byte other than expected
    for (std::size_t i = 0; i < kImageSize; ++i) {
      const auto expected = static_cast<std::uint8_t>(i == address ? plain[i] | mask : plain[i]);
      if (flagged[i] != expected)
        wrong += std::to_string(i) + ": " + std::to_string(flagged[i]) + "/" + std::to_string(expected) + " ";
    }
    EXPECT_EQ(wrong, "") << "flag at image byte " << address << " bit " << row->bit;

    Record read = none;
    codec.decode(flagged, read);
    for (const auto* other : rows) {
      if (other->form == ImageForm::Bit) {
        EXPECT_EQ(int{other->value.get(read)}, other == row ? 1 : 0) << "read back: " << other->name;
      }
    }
  }
  return checked;
}

TEST(FlagBitRows, EachFlagReachesTheImageAtItsOwnBitAlone) {
  ScriptedPrompt prompt;
  OptionSettings options;
  SetDefaultOptions(options);
  const RecordCodec<OptionSettings, std::int16_t> optionCodec{
      region::kOptions,
      [&prompt](const OptionSettings& o, RadioImage& image) { ASSERT_TRUE(EncodeOptions(o, {}, image, prompt)); },
      [](const RadioImage& image, OptionSettings& o) { DecodeOptions(image, o); }};
  // The option region holds the flag bytes today; a test over no rows would
  // prove nothing.
  EXPECT_GT(ExpectEachFlagAtItsBitAlone(kOptionRows, optionCodec, options), 0);
  EXPECT_TRUE(prompt.Messages().empty());

  ScanSettings scan;
  SetDefaultScan(scan);
  ExpectEachFlagAtItsBitAlone(kScanFieldRows,
                              RecordCodec<ScanSettings, std::uint8_t>{region::kScan, EncodeScan, DecodeScan}, scan);
  AlertSettings alert;
  SetDefaultAlert(alert);
  ExpectEachFlagAtItsBitAlone(kAlertFieldRows,
                              RecordCodec<AlertSettings, std::uint8_t>{region::kAlert, EncodeAlert, DecodeAlert},
                              alert);
}

}  // namespace
}  // namespace tolvaro
