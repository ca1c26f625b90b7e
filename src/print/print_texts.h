#pragma once
// The built-in bilingual texts of printing: the print list dialog's captions,
// the report's title and header labels, the section names and "ON"/"OFF".

#include <string>

#include "text/language.h"

namespace tolvaro {

enum class PrintText {
  Off,
  On,
  FileNameLabel,
  SelectAllCaption,
  ClearAllCaption,
  SetupCaption,
  ChannelsCaption,
  OptionCaption,
  DtmfCaption,
  TwoToneCaption,
  FiveToneCaption,
  CommBookCaption,
  EmbeddedCaption,
  Title,
  OkCaption,
  CancelCaption,
  ModelLabel,
  FrequencyLabel,
  SelectPrintItems,
  PreviewCaption,
  ChannelsSection,
  OtherSection,
  StoredValues,  // a record whose stored values differ where no shown field does
};

std::string PrintTextOf(PrintText text, LanguageIndex language);

// "ON" for any value other than 0, else "OFF".
std::string OnOffText(int value, LanguageIndex language);

}  // namespace tolvaro
