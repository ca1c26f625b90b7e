#pragma once
// One value of the text form of a configuration, and the forms that turn a
// stored integer or stored bytes into it and back. Every value is read as
// text and converted by the program's own functions, so "023" in a DCS field
// is the code D023 and "on" or "yes" mean nothing special.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textconfig/config_references.h"

namespace tolvaro {

// How a value is written: a plain word or number, a quoted text, the stored
// bytes as hexadecimal (`!hex 41 42 00`) where characters would not give
// them back, or the stored integer (`!raw 60`) where no list item or key
// names it.
enum class ValueStyle { Plain, Quoted, Hex, Raw };

struct TextValue {
  std::string text;
  ValueStyle style = ValueStyle::Plain;
  friend bool operator==(const TextValue&, const TextValue&) = default;
};

// What the reader knows while it reads: the band decides the step list.
struct TextContext {
  int bandCode = 49;
};

// A stored integer, or the problem that kept the text from being one.
struct ParsedNumber {
  std::optional<long> value;
  std::string problem;
};

// How a number is shown and read: as itself, as an item of a list (the
// position is stored), as a DCS code's octal digits, as tenths of a hertz or
// as a reference. A stored value the form cannot show is written raw.
struct NumberForm {
  std::function<std::optional<TextValue>(long stored, const TextContext&)> format;
  std::function<ParsedNumber(std::string_view text, const TextContext&)> parse;
};

NumberForm IntegerForm(long min, long max);
// Items of a fixed list; the stored value is the position.
NumberForm ListForm(std::vector<std::string> items);
// Items of a list that depends on the band (the steps).
NumberForm BandListForm(std::vector<std::string> (*items)(int bandCode));
NumberForm DcsCodeForm();
NumberForm TenthsForm();  // 3217 is "321.7"
NumberForm ReferenceForm(ReferenceKind kind);

// The stored integer of a value written raw, checked against the field's
// integer range.
ParsedNumber ParseRawNumber(std::string_view text, long min, long max);
// A decimal integer with an optional "-", nothing else.
std::optional<long> ParseDecimal(std::string_view text);

// How the characters of a text field become its stored bytes.
enum class Padding {
  Spaces,        // the text, then spaces to the width
  NulThenSpaces, // the text, one NUL when shorter than the width, then spaces
};

// A text field's bytes as a value: the characters when the field's padding
// rule gives back exactly these bytes from them and every byte is a
// character people can read; the hexadecimal bytes otherwise.
TextValue TextFieldValue(std::string_view bytes, Padding padding);
// A frequency field ("014502500"): "145.02500", `none` for "FFFFFFFFF", the
// hexadecimal bytes for anything else.
TextValue FrequencyValue(std::string_view bytes);

// The stored bytes of a value (exactly `width` of them), or the problem.
struct ParsedBytes {
  std::optional<std::string> bytes;
  std::string problem;
};
ParsedBytes ParseTextField(const TextValue& value, std::size_t width, Padding padding);
ParsedBytes ParseFrequencyField(const TextValue& value);

}  // namespace tolvaro
