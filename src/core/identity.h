#pragma once
// The identity block (image bytes 16..255): band, serial number, dates and
// dealer data that only the radio (and the setting program) write.
//
//  off  width  field
//   23    1    BandCode (high nibble band group, low nibble index)
//   25    4    AreaCode (up to the first 0x00 or 0xFF)
//   32   16    SerialNumber        48  16  ProductionDate
//   64    8    ManufactureCode     72   4  UserCode
//   76    4    programming password (checked by the link)
//   80   16    MaintenanceDate     96  16  DealerCode
//  112   16    StockDate          128  16  SellDate
//  144   16    Seller             160  96  MaintenanceReason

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
