#pragma once
// The setting program's captions and messages. It has no language file: every
// text is built in, in English and Chinese, and the locale picks one.

#include <string>

#include "text/language.h"

namespace tolvaro {

enum class SetText {
  WindowCaption,
  RadioFrame,
  DealerFrame,
  ModelLabel,
  BandLabel,
  PortLabel,
  VirtualRadio,
  ReadButton,
  WriteButton,
  ExitButton,
  // The thirteen text fields, in the order of their index (text 0 .. text 12).
  AreaCode,
  SerialNumber,
  ProductionDate,
  MaintenanceDate,
  MaintenanceReason,
  Version,
  ManufactureCode,
  UserCode,
  DealerCode,
  StockDate,
  SellDate,
  Seller,
  Password,
  PasswordConfirm,  // the new programming password typed a second time
  // The eight flag boxes.
  FiveTone,
  TwoTone,
  Dtmf,
  Scrambler,
  Factory,
  BandSetting,
  Killed,
  Stunned,
  // Messages.
  NoPort,
  PortError,
  CommunicationError,
  ReadComplete,
  WriteComplete,
  BandOverwrite,
  BandTooFar,
  NotSentTip,
  BandCodeOnly,
  ReadFirst,
  OtherRadio,
  PasswordNotConfirmed,
};

std::string SettingText(SetText text, LanguageIndex language);

}  // namespace tolvaro
