/*
 * Checks a channel record against the band limits and the value tables. Frequencies come from the
 * record's nine-digit texts as whole units and are compared with limits that LimitUnits converts
 * the same way. CheckChannel gathers at most one problem per field and adds them in a fixed field
 * order.
 */
#include "core/channel_check.h"

#include <algorithm>
#include <cmath>

#include "core/value_tables.h"

namespace tolvaro {
namespace {

// Only the text before the first NUL counts, and it must be exactly nine decimal digits. A shorter
// text, a sign or a point gives nothing.
std::optional<long long> DigitsUnits(std::string_view field) {
  const std::string_view digits = TrimAtNulView(field);
  if (digits.size() != 9 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long units = 0;
  for (const char c : digits) units = units * 10 + (c - '0');
  return units;
}

// Both limits are inclusive.
bool Inside(long long units, double low, double high) {
  return units >= LimitUnits(low) && units <= LimitUnits(high);
}

// A DCS code in 0..0777, which is 0..511, is offered. A mode outside the enum falls through to
// false.
bool ToneOffered(ToneMode mode, int ctcssIndex, int dcsCode) {
  switch (mode) {
    case ToneMode::None: return true;
    case ToneMode::Ctcss: return ctcssIndex >= 0 && ctcssIndex < static_cast<int>(kCtcssTones.size());
    case ToneMode::Dcs: return dcsCode >= 0 && dcsCode <= 0777;
  }
  return false;
}

}  // namespace

// Rounding keeps a product such as 489.995 × 100000 at 48999500 even when the double lands just
// below it.
long long LimitUnits(double mhz) { return std::llround(mhz * 100000.0); }

// This rejects control bytes 0x00..0x1F and 0x7F.
bool IsShowableNameByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x20 && b <= 0x7E) || b >= 0x80;
}

std::optional<long long> RxUnits(const ChannelRecord& record) { return DigitsUnits(record.RxFreq.View()); }

std::optional<long long> TxUnits(const ChannelRecord& record) {
  const auto rx = RxUnits(record);
  if (!rx) return std::nullopt;
  // Without a direction the channel transmits on its receive frequency, and the offset text is not
  // read.
  if (record.OffsetDirection != OffsetSign::Minus && record.OffsetDirection != OffsetSign::Plus) return rx;
  const auto offset = DigitsUnits(record.TxOffset.View());
  if (!offset) return std::nullopt;
  return record.OffsetDirection == OffsetSign::Minus ? *rx - *offset : *rx + *offset;
}

std::vector<ChannelProblem> CheckChannel(const ChannelRecord& r, const BandState& band) {
  std::vector<ChannelProblem> problems;
  const auto add = [&problems](ChannelField field, ChannelFault fault) { problems.push_back({field, fault}); };
  const auto& limits = band.Limits;
  const auto rx = RxUnits(r);
  if (!rx) add(ChannelField::RxFrequency, ChannelFault::NotAFrequency);
  else if (!Inside(*rx, limits.RxLow, limits.RxHigh)) add(ChannelField::RxFrequency, ChannelFault::OutsideBand);
  // The transmit side has its own frequency only with an offset direction;
  // without one the channel transmits where it receives.
  if (rx && (r.OffsetDirection == OffsetSign::Minus || r.OffsetDirection == OffsetSign::Plus)) {
    // The transmit side is checked only when the receive frequency parsed, so an unreadable
    // receive text gives one problem, not two.
    const auto tx = TxUnits(r);
    if (!tx) add(ChannelField::TxFrequency, ChannelFault::NotAFrequency);
    else if (!Inside(*tx, limits.TxLow, limits.TxHigh)) add(ChannelField::TxFrequency, ChannelFault::OutsideBand);
  }
  // NUL bytes are allowed because they pad the name.
  if (!std::ranges::all_of(r.Name.View(), [](char c) { return c == '\0' || IsShowableNameByte(c); }))
    add(ChannelField::Name, ChannelFault::NotShowable);
  // The number of steps offered depends on the configuration's band code.
  if (r.StepIndex < 0 || r.StepIndex >= static_cast<int>(StepList(band.DataBandCode).size()))
    add(ChannelField::Step, ChannelFault::NotOffered);
  if (const int bw = StoredValue(r.Bandwidth); bw < 0 || bw > 2) add(ChannelField::Bandwidth, ChannelFault::NotOffered);
  if (const int power = StoredValue(r.TxPower); power < 0 || power > 2)
    add(ChannelField::Power, ChannelFault::NotOffered);
  if (!ToneOffered(r.TxToneMode, r.TxCtcssIndex, r.TxDcsCode)) add(ChannelField::TxTone, ChannelFault::NotOffered);
  if (!ToneOffered(r.RxToneMode, r.RxCtcssIndex, r.RxDcsCode)) add(ChannelField::RxTone, ChannelFault::NotOffered);
  return problems;
}

}  // namespace tolvaro
