#pragma once
// The identity block (image 0x0010..0x00FF): band, serial number, dates and
// dealer data that only the radio (and the setting program) write.
//
//  image  width  field
//  0x17     1    BandCode (high nibble band group, low nibble index)
//  0x19     4    AreaCode (up to the first 0x00 or 0xFF)
//  0x1D     1    feature and band-setting flags
//  0x1E     1    killed (bit 0) and stunned (bit 1) state
//  0x20    16    SerialNumber        0x30  16  ProductionDate
//  0x40     8    ManufactureCode     0x48   4  UserCode
//  0x4C     4    programming password (checked by the link)
//  0x50    16    MaintenanceDate     0x60  16  DealerCode
//  0x70    16    StockDate           0x80  16  SellDate
//  0x90    16    Seller              0xA0  96  MaintenanceReason

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/fixed_text.h"
#include "core/radio_image.h"

namespace tolvaro {

struct IdentityRecord {
  std::int16_t BandCode = 0;
  std::string AreaCode;
  FixedText<16> SerialNumber = FixedText<16>::Blank();
  FixedText<16> ProductionDate = FixedText<16>::Blank();
  FixedText<8> ManufactureCode = FixedText<8>::Blank();
  FixedText<4> UserCode = FixedText<4>::Blank();
  FixedText<16> MaintenanceDate = FixedText<16>::Blank();
  FixedText<16> DealerCode = FixedText<16>::Blank();
  FixedText<16> StockDate = FixedText<16>::Blank();
  FixedText<16> SellDate = FixedText<16>::Blank();
  FixedText<16> Seller = FixedText<16>::Blank();
  FixedText<96> MaintenanceReason = FixedText<96>::Blank();
  std::string FirmwareVersion = "V1.00";
  std::string ModelCode = "ZT-914";

  friend bool operator==(const IdentityRecord&, const IdentityRecord&) = default;
};

// Image addresses of the identity block's fields, for every program that
// reads or writes them.
namespace identity_layout {
inline constexpr std::size_t kBandCode = 0x17;
inline constexpr std::size_t kAreaCode = 0x19;
inline constexpr std::size_t kAreaCodeWidth = 4;
inline constexpr std::size_t kFlags = 0x1D;
inline constexpr std::size_t kState = 0x1E;
inline constexpr std::size_t kSerialNumber = 0x20;
inline constexpr std::size_t kProductionDate = 0x30;
inline constexpr std::size_t kManufactureCode = 0x40;
inline constexpr std::size_t kUserCode = 0x48;
inline constexpr std::size_t kPassword = 0x4C;
inline constexpr std::size_t kMaintenanceDate = 0x50;
inline constexpr std::size_t kDealerCode = 0x60;
inline constexpr std::size_t kStockDate = 0x70;
inline constexpr std::size_t kSellDate = 0x80;
inline constexpr std::size_t kSeller = 0x90;
inline constexpr std::size_t kMaintenanceReason = 0xA0;
}  // namespace identity_layout

struct CalendarDate {
  int year = 2000;
  int month = 1;
  int day = 1;
};

// The date as the program writes a short date: ISO 8601 ("2026-12-12"), which
// reads the same in every locale and sorts correctly.
std::string ShortDateText(CalendarDate date);

void DecodeIdentityBlock(const RadioImage& image, IdentityRecord& identity);
void SetDefaultIdentity(IdentityRecord& identity, CalendarDate today);

}  // namespace tolvaro
