#pragma once
// One number of a settings record, declared once: how the record reads and
// writes it (as its stored integer), where the radio keeps it, and the name
// an encode failure and the "Other" lines of a comparison use for it. A
// record's rows in data-file order give its file layout and its image layout;
// the editors name the same rows for their captions, lists and hidden rules,
// so a field is added or moved in one place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/image_field.h"
#include "core/stored_field.h"
#include "core/text_helpers.h"

namespace tolvaro {

// How a number sits in its region of the image.
enum class ImageForm : std::uint8_t {
  None,           // record and data file only; the radio never sees it
  Byte,           // the number as one byte
  Bit,            // one bit of a byte that holds several flags
  ChannelNumber,  // a channel Number (1.., 0 none) stored as its slot: Number - 1, none as 0xFF
};

template <typename Record, typename Int>
struct FieldRow {
  using RecordType = Record;
  using IntType = Int;
  StoredField<Record, Int> value;
  std::string_view name;
  ImageForm form = ImageForm::None;
  std::size_t offset = 0;  // from the region's first byte
  unsigned bit = 0;        // for ImageForm::Bit
};

// FieldRowOf<&ScanSettings::ScanMode>("ScanMode", ImageForm::Byte, 0x00).
template <auto Member>
constexpr auto FieldRowOf(std::string_view name, ImageForm form = ImageForm::None, std::size_t offset = 0,
                          unsigned bit = 0) {
  using Record = typename detail::MemberOf<decltype(Member)>::RecordType;
  using Int = StoredInt<typename detail::MemberOf<decltype(Member)>::ValueType>;
  return FieldRow<Record, Int>{StoredFieldOf<Member>, name, form, offset, bit};
}

namespace detail {
// The record a region holds: the region itself, or its member `Part`.
template <auto Part, typename Region>
constexpr auto& RecordOf(Region& region) {
  if constexpr (std::is_same_v<decltype(Part), std::nullptr_t>) {
    return region;
  } else {
    return region.*Part;
  }
}
}  // namespace detail

// The image field of a Byte or ChannelNumber row, for the tables PutFields and
// GetFields walk, over `Region` (the record itself, or a record that holds it
// and is reached through `Part`).
template <const auto& Row, typename Region = typename std::remove_cvref_t<decltype(Row)>::RecordType,
          auto Part = nullptr>
constexpr ImageField<Region> ImageFieldOfRow() {
  using RowType = std::remove_cvref_t<decltype(Row)>;
  using Int = typename RowType::IntType;
  static_assert(Row.form == ImageForm::Byte || Row.form == ImageForm::ChannelNumber);
  if constexpr (Row.form == ImageForm::ChannelNumber) {
    return {Row.offset, ImageNumber::Byte,
            [](const Region& r) { return int{ClampToByte(Row.value.get(detail::RecordOf<Part>(r)) - 1)}; },
            [](Region& r, int v) { Row.value.set(detail::RecordOf<Part>(r), static_cast<Int>(ClampToByte(v + 1))); }, Row.name};
  } else {
    return {Row.offset, ImageNumber::Byte, [](const Region& r) { return static_cast<int>(Row.value.get(detail::RecordOf<Part>(r))); },
            [](Region& r, int v) { Row.value.set(detail::RecordOf<Part>(r), static_cast<Int>(v)); }, Row.name};
  }
}

// The image fields of rows that all sit in the image, in table order.
template <const auto& Rows>
constexpr auto ImageFieldsOfRows() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array{ImageFieldOfRow<*Rows[I]>()...};
  }(std::make_index_sequence<Rows.size()>{});
}

// Two lists of rows as one, the first list's rows first.
template <typename Row, std::size_t N, std::size_t M>
constexpr std::array<const Row*, N + M> JoinedRows(const std::array<const Row*, N>& first,
                                                   const std::array<const Row*, M>& second) {
  std::array<const Row*, N + M> rows{};
  for (std::size_t i = 0; i < N; ++i) rows[i] = first[i];
  for (std::size_t i = 0; i < M; ++i) rows[N + i] = second[i];
  return rows;
}

}  // namespace tolvaro
