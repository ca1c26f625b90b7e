/*
 * Decodes the radio's identity block from the image into an IdentityRecord, and fills a record
 * with defaults built from a given calendar date. Text fields end at their first 0x00 and lose
 * trailing spaces, then are stored as FixedText::WithNul stores them, with one NUL and then space
 * padding.
 */
#include "core/identity.h"

#include <cstdio>
#include <string_view>

namespace tolvaro {
namespace {

// Reads a text field: bytes up to the first 0x00 or the full width, trailing
// spaces removed, stored with one NUL after the text and space padded.
template <std::size_t N>
FixedText<N> ReadTextField(const RadioImage& image, std::size_t offset) {
  std::string text;
  for (const auto b : image.Span(offset, N)) {
    if (b == 0x00) break;
    text.push_back(static_cast<char>(b));
  }
  // An empty or all-space text gives npos, and the whole text is erased.
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return FixedText<N>::WithNul(text);
}

std::string TwoDigits(int v) {
  char buf[8];
  // The modulo keeps the last two digits, so month 7 gives "07" and 123 gives "23".
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace

std::string ShortDateText(CalendarDate date) {
  char buf[16];
  // The modulos bound each part's width so the text fits buf.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
  return buf;
}

void DecodeIdentityBlock(const RadioImage& image, IdentityRecord& id) {
  namespace at = identity_layout;
  id.BandCode = image[at::kBandCode];
  id.AreaCode.clear();
  for (const auto b : image.Span(at::kAreaCode, at::kAreaCodeWidth)) {
    // The area code stops at 0xFF or 0x00 and is kept as a plain string, without padding.
    if (b == 0xFF || b == 0x00) break;
    id.AreaCode.push_back(static_cast<char>(b));
  }
  id.SerialNumber = ReadTextField<16>(image, at::kSerialNumber);
  id.ProductionDate = ReadTextField<16>(image, at::kProductionDate);
  id.ManufactureCode = ReadTextField<8>(image, at::kManufactureCode);
  id.UserCode = ReadTextField<4>(image, at::kUserCode);
  id.MaintenanceDate = ReadTextField<16>(image, at::kMaintenanceDate);
  id.DealerCode = ReadTextField<16>(image, at::kDealerCode);
  id.StockDate = ReadTextField<16>(image, at::kStockDate);
  id.SellDate = ReadTextField<16>(image, at::kSellDate);
  id.Seller = ReadTextField<16>(image, at::kSeller);
  id.MaintenanceReason = ReadTextField<96>(image, at::kMaintenanceReason);
}

void SetDefaultIdentity(IdentityRecord& id, CalendarDate today) {
  char serial[32];
  // Eight date digits followed by "00000001" make exactly 16 characters, so WithNul fills the
  // field and adds no NUL.
  std::snprintf(serial, sizeof serial, "%04d%02d%02d00000001", today.year % 10000, today.month % 100,
                today.day % 100);
  const std::string date = ShortDateText(today);
  id.BandCode = 0;
  id.SerialNumber = FixedText<16>::WithNul(serial);
  id.ProductionDate = FixedText<16>::WithNul(date);
  id.MaintenanceDate = FixedText<16>::WithNul(date);
  id.StockDate = FixedText<16>::WithNul(date);
  id.SellDate = FixedText<16>::WithNul(date);
  id.ManufactureCode = FixedText<8>::WithNul(TwoDigits(today.month) + "-1-E-1");
  id.UserCode = FixedText<4>::WithNul("001A");
  id.DealerCode = FixedText<16>::WithNul("");
  id.Seller = FixedText<16>::WithNul("");
  id.MaintenanceReason = FixedText<96>::WithNul("");
  id.FirmwareVersion = "V1.00";
  id.AreaCode = "0595";
  id.ModelCode = "ZT-914";
}

}  // namespace tolvaro
