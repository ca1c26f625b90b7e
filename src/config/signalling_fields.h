#pragma once
// The stored settings of the DTMF, 2-Tone and 5-Tone records, each once and by
// name, in data-file order: how the record reads and writes it. The text form
// of a configuration walks these rows, and the editors' setting rows name the
// field they edit by the same name (a test holds every editor row to a field
// here), so a setting has one name everywhere.
//
// The tables live in signalling_fields.cpp: a new row recompiles that file only.

#include <span>
#include <string_view>

#include "config/config_record.h"

namespace tolvaro {

template <typename Record>
struct SignallingField {
  std::string_view name;
  bool kept = false;  // carried through, never edited
  // A number: the stored integer, within the range of the member's type.
  long (*get)(const Record&) = nullptr;
  void (*set)(Record&, long) = nullptr;
  long min = 0;
  long max = 0;
  // A text (no get/set): its record bytes, and whether a shorter text ends in
  // one NUL before its padding.
  std::string_view (*text)(const Record&) = nullptr;
  std::span<char> (*bytes)(Record&) = nullptr;
  bool nulBeforePadding = false;
};

// The DTMF settings (the codes and memories aside).
std::span<const SignallingField<DtmfSettings>> DtmfSettingFields();
// The 2-Tone settings (the decode entries aside).
std::span<const SignallingField<TwoToneSettings>> TwoToneSettingFields();
// The 5-Tone settings (codes and entries aside) and the decode time, which the
// data file keeps beside them.
std::span<const SignallingField<ConfigRecord>> FiveToneSettingFields();

}  // namespace tolvaro
