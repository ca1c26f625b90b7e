#include "setting/setting_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/band.h"

namespace tolvaro {
namespace {

namespace at = identity_layout;
constexpr std::uint8_t kBandSettingBit = 0x04;

// Calls `f(address, field, sent)` for every text field of the record; `sent`
// tells whether the write puts the field into the buffer.
template <typename Record, typename F>
void ForEachTextField(Record& r, F&& f) {
  auto& id = r.identity;
  f(at::kSerialNumber, id.SerialNumber, true);
  f(at::kProductionDate, id.ProductionDate, true);
  f(at::kManufactureCode, id.ManufactureCode, false);
  f(at::kUserCode, id.UserCode, false);
  f(at::kPassword, r.password, true);
  f(at::kMaintenanceDate, id.MaintenanceDate, true);
  f(at::kDealerCode, id.DealerCode, true);
  f(at::kStockDate, id.StockDate, true);
  f(at::kSellDate, id.SellDate, true);
  f(at::kSeller, id.Seller, true);
  f(at::kMaintenanceReason, id.MaintenanceReason, true);
}

// The bytes up to the first 0x00 or 0xFF, trailing spaces removed.
std::string ReadText(std::span<const std::uint8_t> field) {
  std::string text;
  for (const auto b : field) {
    if (b == 0x00 || b == 0xFF) break;
    text.push_back(static_cast<char>(b));
  }
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

bool Bit(std::uint8_t byte, int bit) { return ((byte >> bit) & 1U) != 0; }

bool AllDigits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::size_t SettingBuffer::Index(std::size_t address, std::size_t length) {
  if (address < kSettingFirstAddress || length > kSettingBufferSize ||
      address - kSettingFirstAddress > kSettingBufferSize - length) {
    std::fprintf(stderr, "setting buffer: access to %zu (+%zu) is outside 16..255\n", address, length);
    std::abort();
  }
  return address - kSettingFirstAddress;
}

IdentityRecord SettingRecord::DefaultIdentity() {
  IdentityRecord id;
  id.BandCode = kDefaultBandCode;
  return id;
}

void DecodeSettingBuffer(const SettingBuffer& buffer, SettingRecord& record) {
  record.identity.BandCode = buffer[at::kBandCode];
  record.identity.AreaCode = ReadText(buffer.Range(at::kAreaCode, at::kAreaCodeWidth));
  ForEachTextField(record, [&buffer](std::size_t address, auto& field, bool) {
    field.AssignWithNul(ReadText(buffer.Range(address, field.size())));
  });
  const auto flags = buffer[at::kFlags];
  const auto state = buffer[at::kState];
  record.flags = SettingFlags{Bit(flags, 7), Bit(flags, 6), Bit(flags, 5), Bit(flags, 4),
                              Bit(flags, 3), Bit(flags, 2), Bit(state, 0), Bit(state, 1)};
}

void EncodeSettingRecord(const SettingRecord& record, SettingBuffer& buffer) {
  buffer[at::kBandCode] = static_cast<std::uint8_t>(record.identity.BandCode & 0xFF);
  ForEachTextField(record, [&buffer](std::size_t address, const auto& field, bool sent) {
    if (!sent) return;
    const auto text = field.TextView();
    // A field that reads as the text the buffer already holds keeps its bytes
    // (0xFF padding, spaces before the end, bytes after the first 0x00), so a
    // write sends back exactly what the radio holds unless the user changed it.
    if (text == ReadText(buffer.Range(address, field.size()))) return;
    auto out = buffer.Range(address, field.size());
    std::ranges::fill(out, 0x00);
    std::ranges::transform(text, out.begin(), [](char c) { return static_cast<std::uint8_t>(c); });
  });
  auto& flags = buffer[at::kFlags];
  flags = static_cast<std::uint8_t>((flags & ~kBandSettingBit) | (record.flags.bandSetting ? kBandSettingBit : 0));
  // Bits 2..7 of the state byte are the radio's own; only killed and stunned
  // are this program's to set.
  auto& state = buffer[at::kState];
  state = static_cast<std::uint8_t>((state & ~0x03U) | (record.flags.stunned ? 0x02U : 0U) |
                                    (record.flags.killed ? 0x01U : 0U));
}

std::uint8_t SettingWrittenBits(std::size_t address) {
  if (address == at::kBandCode) return 0xFF;
  if (address == at::kFlags) return kBandSettingBit;
  if (address == at::kState) return 0x03;
  const auto within = [address](std::size_t first, std::size_t width) {
    return address >= first && address < first + width;
  };
  if (within(at::kPassword, 4) || within(at::kDealerCode, 16) || within(at::kStockDate, 16) ||
      within(at::kSellDate, 16) || within(at::kSeller, 16))
    return 0xFF;
  return 0x00;
}

std::optional<std::string> NextSerialNumber(std::string_view serial) {
  constexpr std::size_t kPrefix = 8;
  constexpr std::size_t kField = 16;
  const std::string_view prefix = serial.size() > kPrefix ? serial.substr(0, kPrefix) : std::string_view();
  const std::string_view number = serial.substr(prefix.size());
  if (!AllDigits(number)) return std::nullopt;
  // At most 16 digits, so the value and its successor fit 64 bits.
  unsigned long long value = 0;
  for (const char c : number) value = value * 10 + static_cast<unsigned>(c - '0');
  char digits[24];
  std::snprintf(digits, sizeof digits, "%08llu", value + 1);
  std::string next = std::string(prefix) + digits;
  if (next.size() > kField) return std::nullopt;
  return next;
}

void AdvanceSerialNumber(SettingRecord& record) {
  if (const auto next = NextSerialNumber(record.identity.SerialNumber.TextView()))
    record.identity.SerialNumber.AssignWithNul(*next);
}

}  // namespace tolvaro
