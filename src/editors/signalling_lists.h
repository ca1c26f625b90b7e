#pragma once
// Lists, number formats and typing rules shared by the DTMF, 2-Tone and
// 5-Tone editors.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_helpers.h"
#include "config/config_record.h"
#include "editors/text_filter.h"

namespace tolvaro {

// `count` numbers first, first + step, ... as texts.
ComboList NumberList(int first, int step, int count);
// 0.0, 0.1, ... (count entries), one decimal place.
ComboList TenthsList(int first, int count);
// A value with one decimal place and at least one digit before the point ("#0.0").
std::string OneDecimal(double value);

// Whether text is non-empty and only the digits 0 to 9.
bool AllDigits(std::string_view text);
// Appends `fill` until the text has at least `size` characters.
std::string PadTo(std::string text, std::size_t size, char fill);

// The typing rules of the signalling fields live with the other key filters.
using KeyRule = KeyFilter;

// Copies what the 2-Tone and 5-Tone editors edit in their working copy (the
// signalling records and the option, scan and alert members they touch) back
// into the live configuration on OK.
void CopySignallingBack(const ConfigRecord& working, ConfigRecord& live);

}  // namespace tolvaro
