/*
 * Converts between stored field values and their values in the configuration text. Each NumberForm
 * pairs a format function with a parse function for integers, list items, DCS codes, tenths or
 * references. Format returns nothing, through Raw, when a stored number has no text in that form,
 * and the caller then writes it as `!raw`. Parse returns either the number or a message naming the
 * problem. Fixed-width texts and frequencies are written as quoted characters when their bytes
 * round-trip exactly, and otherwise as `!hex` byte pairs that are parsed back to the field's exact
 * width.
 */
#include "textconfig/text_value.h"

#include <charconv>
#include <cstdio>

#include "core/channels.h"
#include "core/frequency.h"
#include "core/value_tables.h"
#include "text/record_text.h"

namespace tolvaro {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text is not all digits, so "" and a lone "-" fail ParseDecimal.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A record byte people can read: its character is not a control character.
bool IsReadableByte(char byte) {
  // The byte is judged by its record character: C0 controls below 0x20, DEL and the C1 range
  // 0x7F–0x9F are not readable.
  const char32_t c = RecordCharOf(static_cast<unsigned char>(byte));
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F);
}

// Text longer than the width is cut to it. "AB" at width 5 gives "AB" plus NUL plus two spaces
// with NulThenSpaces, and "AB" plus three spaces with Spaces. A full-width text gets no NUL.
std::string Padded(std::string_view text, std::size_t width, Padding padding) {
  std::string bytes(text.substr(0, width));
  if (padding == Padding::NulThenSpaces && bytes.size() < width) bytes.push_back('\0');
  bytes.resize(width, ' ');
  return bytes;
}

// The characters a reader sees in the bytes: trailing spaces dropped, then
// cut at the first NUL.
std::string_view ShownText(std::string_view bytes) {
  while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
  // With no NUL, find returns npos and the whole view is kept.
  return bytes.substr(0, bytes.find('\0'));
}

// Each byte becomes two uppercase hex digits with spaces between them, so bytes 0x01 and 0xAB give
// "01 AB".
std::string HexBytes(std::string_view bytes) {
  std::string text;
  char pair[4];
  for (const char b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
    if (!text.empty()) text.push_back(' ');
    text += pair;
  }
  return text;
}

// Spaces are skipped anywhere, and every other position must start a pair of two hex digits. A
// lone last digit fails on `i + 2 > text.size()`, and "A B" fails because from_chars stops before
// the space.
ParsedBytes ParseHexBytes(std::string_view text, std::size_t width) {
  std::string bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + std::min(i + 2, text.size()), value, 16);
    if (ec != std::errc{} || end != text.data() + std::min(i + 2, text.size()) || i + 2 > text.size()) {
      return {std::nullopt, "hexadecimal bytes are pairs of digits 0-9, A-F separated by spaces"};
    }
    bytes.push_back(static_cast<char>(value));
    i += 2;
  }
  // The count must equal the width exactly, so three pairs for a 4-byte field give "holds 3 bytes
  // where the field has 4".
  if (bytes.size() != width) {
    return {std::nullopt, "holds " + std::to_string(bytes.size()) + " bytes where the field has " +
                              std::to_string(width)};
  }
  return {bytes, {}};
}

// Returning nothing marks a stored number that the form cannot show, and the caller writes it as
// `!raw`.
std::optional<TextValue> Raw(long) { return std::nullopt; }

}  // namespace

// Accepts an optional leading '-' and 1 to 9 digits, so the value fits even a 32-bit long. "-5"
// gives -5 and "0012" gives 12; "+5" and 10-digit numbers give nothing.
std::optional<long> ParseDecimal(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (!AllDigits(digits) || digits.size() > 9) return std::nullopt;
  long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return negative ? -value : value;
}

// Used for `!raw` values and for integer forms; the message quotes the text or gives the range, as
// in "300 is out of range 0..255".
ParsedNumber ParseRawNumber(std::string_view text, long min, long max) {
  const auto value = ParseDecimal(text);
  if (!value) return {std::nullopt, "\"" + std::string(text) + "\" is not a whole number"};
  if (*value < min || *value > max) {
    return {std::nullopt, std::to_string(*value) + " is out of range " + std::to_string(min) + ".." +
                              std::to_string(max)};
  }
  return {value, {}};
}

// A stored value outside min..max has no plain form, so it is written as `!raw`.
NumberForm IntegerForm(long min, long max) {
  return {[min, max](long stored, const TextContext&) -> std::optional<TextValue> {
            if (stored < min || stored > max) return Raw(stored);
            return TextValue{std::to_string(stored), ValueStyle::Plain};
          },
          [min, max](std::string_view text, const TextContext&) { return ParseRawNumber(text, min, max); }};
}

namespace {
// `items` is called with the context on every format and parse, so a band list follows the
// context's band code.
NumberForm ItemsForm(std::function<std::vector<std::string>(const TextContext&)> items) {
  return {[items](long stored, const TextContext& context) -> std::optional<TextValue> {
            const auto list = items(context);
            // A stored index outside the list, negative or past its end, is written as `!raw`.
            if (stored < 0 || stored >= static_cast<long>(list.size())) return Raw(stored);
            return TextValue{list[static_cast<std::size_t>(stored)], ValueStyle::Quoted};
          },
          [items](std::string_view text, const TextContext& context) -> ParsedNumber {
            const auto list = items(context);
            for (std::size_t i = 0; i < list.size(); ++i)
              if (list[i] == text) return {static_cast<long>(i), {}};
            std::string known;
            // The message names at most the first 12 items, then adds ", ..." when there are more.
            for (std::size_t i = 0; i < list.size() && i < 12; ++i) known += (i ? ", " : "") + Quote(list[i]);
            if (list.size() > 12) known += ", ...";
            return {std::nullopt, Quote(text) + " is not an item of the list (" + known + ")"};
          }};
}
}  // namespace

NumberForm ListForm(std::vector<std::string> items) {
  return ItemsForm([items](const TextContext&) { return items; });
}

NumberForm BandListForm(std::vector<std::string> (*items)(int bandCode)) {
  return ItemsForm([items](const TextContext& context) { return items(context.bandCode); });
}

NumberForm DcsCodeForm() {
  return {[](long stored, const TextContext&) -> std::optional<TextValue> {
            // Stored indexes outside 0..kDcsCodeCount-1 are written as `!raw`.
            if (stored < 0 || stored >= kDcsCodeCount) return Raw(stored);
            return TextValue{DcsCodeText(static_cast<int>(stored)), ValueStyle::Quoted};
          },
          [](std::string_view text, const TextContext&) -> ParsedNumber {
            // Three octal digits, as the DCS lists show them: "023" is D023.
            for (int value = 0; value < kDcsCodeCount; ++value)
              if (DcsCodeText(value) == text) return {value, {}};
            // The text must equal one of the DCS code texts exactly; any other text is rejected
            // with this message.
            return {std::nullopt, Quote(text) + " is not a DCS code (three octal digits, 000..777)"};
          }};
}

// Stored tenths are written with one decimal: 3217 becomes "321.7" and 5 becomes "0.5".
NumberForm TenthsForm() {
  return {[](long stored, const TextContext&) -> std::optional<TextValue> {
            if (stored < 0 || stored > 0xFFFF) return Raw(stored);
            return TextValue{std::to_string(stored / 10) + "." + std::to_string(stored % 10), ValueStyle::Plain};
          },
          [](std::string_view text, const TextContext&) -> ParsedNumber {
            const auto point = text.find('.');
            const std::string_view whole = text.substr(0, point);
            // With no point the tenth defaults to "0", so "321" is read as 3210. The tenth must be
            // exactly one digit, so "321.75" fails, and ".5" fails on its empty whole part.
            const std::string_view tenth = point == std::string_view::npos ? "0" : text.substr(point + 1);
            if (!AllDigits(whole) || whole.size() > 5 || tenth.size() != 1 || !IsDigit(tenth[0])) {
              return {std::nullopt, Quote(text) + " is not a tone in Hz with one decimal (321.7)"};
            }
            long value = 0;
            std::from_chars(whole.data(), whole.data() + whole.size(), value);
            value = value * 10 + (tenth[0] - '0');
            // Up to five whole digits can still exceed the 16-bit stored range, so 6553.6 and
            // above are rejected here.
            if (value > 0xFFFF) return {std::nullopt, Quote(text) + " is out of range 0.0..6553.5"};
            return {value, {}};
          }};
}

NumberForm ReferenceForm(ReferenceKind kind) {
  return {[kind](long stored, const TextContext&) -> std::optional<TextValue> {
            const auto text = ReferenceText(kind, static_cast<int>(stored));
            // A stored value that does not fit an int, or has no reference text, is written as
            // `!raw`.
            if (!text || stored != static_cast<int>(stored)) return Raw(stored);
            return TextValue{*text, ValueStyle::Plain};
          },
          [kind](std::string_view text, const TextContext&) -> ParsedNumber {
            const auto parsed = ParseReference(kind, text);
            if (!parsed.stored) return {std::nullopt, parsed.problem};
            return {*parsed.stored, {}};
          }};
}

TextValue TextFieldValue(std::string_view bytes, Padding padding) {
  // A text padded with spaces ends where its spaces begin; one that ends in a
  // NUL ends there, or fills the field (trailing spaces included) without one.
  const std::string_view text =
      padding == Padding::Spaces ? ShownText(bytes) : bytes.substr(0, bytes.find('\0'));
  // The bytes are quoted only when padding the extracted text gives them back exactly. With
  // Spaces, "AB" plus NUL plus space yields "AB", which pads to "AB" plus two spaces, so it is
  // written as hex.
  bool readable = Padded(text, bytes.size(), padding) == bytes;
  // A NUL or control character inside the text also forces hex.
  for (const char b : text) readable = readable && b != '\0' && IsReadableByte(b);
  if (!readable) return {HexBytes(bytes), ValueStyle::Hex};
  return {RecordBytesAsUtf8(text), ValueStyle::Quoted};
}

// A 9-digit frequency is split after its fourth digit, which is read as MHz: "014502500" gives
// "145.02500".
TextValue FrequencyValue(std::string_view bytes) {
  if (bytes == kNoFrequency) return {"none", ValueStyle::Plain};
  // Bytes that are not nine digits are written as hex.
  if (bytes.size() != 9 || !AllDigits(bytes)) return {HexBytes(bytes), ValueStyle::Hex};
  int mhz = 0;
  std::from_chars(bytes.data(), bytes.data() + 4, mhz);
  return {std::to_string(mhz) + "." + std::string(bytes.substr(4)), ValueStyle::Quoted};
}

// A quoted text is converted to record bytes and must convert back to the same UTF-8, so
// characters the record set lacks are rejected. Control bytes are refused, and the length is
// capped at the width before padding.
ParsedBytes ParseTextField(const TextValue& value, std::size_t width, Padding padding) {
  if (value.style == ValueStyle::Hex) return ParseHexBytes(value.text, width);
  if (value.style == ValueStyle::Raw) return {std::nullopt, "a text is written as characters or as !hex bytes"};
  const std::string bytes = Utf8AsRecordBytes(value.text);
  if (RecordBytesAsUtf8(bytes) != value.text) {
    return {std::nullopt, "holds a character the radio cannot store (or text that is not UTF-8)"};
  }
  for (const char b : bytes) {
    if (!IsReadableByte(b)) return {std::nullopt, "holds a control character; write such bytes as !hex"};
  }
  if (bytes.size() > width) {
    return {std::nullopt, "has " + std::to_string(bytes.size()) + " characters where the field holds at most " +
                              std::to_string(width)};
  }
  return {Padded(bytes, width, padding), {}};
}

ParsedBytes ParseFrequencyField(const TextValue& value) {
  if (value.style == ValueStyle::Hex) return ParseHexBytes(value.text, 9);
  if (value.style == ValueStyle::Raw) return {std::nullopt, "a frequency is written as MHz (\"145.02500\")"};
  // "none" stores the no-frequency bytes, matching what FrequencyValue writes for them.
  if (value.text == "none") return {std::string(kNoFrequency), {}};
  // MHz with at most five decimals (10 Hz), so nothing is rounded away.
  const std::string_view text = value.text;
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  // At most 4 whole digits and 5 decimals, so "145.025" passes and "145." fails, because a point
  // must have decimals after it.
  const bool wellFormed = AllDigits(whole) && whole.size() <= 4 && decimals.size() <= 5 &&
                          (decimals.empty() ? point == std::string_view::npos : AllDigits(decimals));
  const std::string stored = wellFormed ? FreqTextToStored(text) : std::string();
  // Any text that is not well formed, or that FreqTextToStored does not turn into 9 bytes, is
  // rejected with the same message.
  if (stored.size() != 9) {
    return {std::nullopt, Quote(text) + " is not a frequency in MHz with at most five decimals (145.02500)"};
  }
  return {stored, {}};
}

}  // namespace tolvaro
