#pragma once
// What storing channels from tables (CSV files, spreadsheet cells) tells the
// user about a row: refusal reasons and notices, in English and Chinese, with
// the row's values put in for "%1", "%2" and "%3". Values from files are put
// in through ShownValue/QuotedValue (text/shown_value.h), so a message never
// holds more than a few dozen characters of one value, nor a control
// character.

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/language.h"

namespace tolvaro {

enum class RowText {
  // The file as a whole.
  NoHeader,
  HeaderLacksColumns,
  HeaderTooWide,
  // A row's form.
  QuoteOpen,
  FewerFields,
  LocationNotMemory,
  LocationTwice,
  FieldTooLong,
  // A row's values.
  NoFrequency,
  NotANumber,
  DuplexUnknown,
  NameCharacter,
  ToneUnknown,
  CodeUnknown,
  PolarityUnknown,
  CrossModeForm,
  CrossModeUnknown,
  ToneModeUnknown,
  ModeUnknown,
  StepUnknown,
  StepKept,
  SkipUnknown,
  PowerUnknown,
  // Storing the channel.
  NoSuchChannel,
  NoChannelToChange,
  RxNotFrequency,
  TxNotFrequency,
  RxOutsideBand,
  TxOutsideBand,
  NameTooLong,
  NameNotShowable,
  StepNotOffered,
  BandwidthNotOffered,
  PowerNotOffered,
  TxToneNotOffered,
  RxToneNotOffered,
  SignalNotEnabled,
  SignalEntryUnused,
  // Notices: the row was stored, with this change.
  NameCut,
  RxMoved,
  TxMoved,
  // A refused row whose Location holds a channel.
  KeptOldChannel,
  // "line 7: ..." and the summary.
  LineReason,
  ImportSummary,
};

std::string RowTextOf(RowText id, LanguageIndex language, std::initializer_list<std::string_view> values = {});

}  // namespace tolvaro
