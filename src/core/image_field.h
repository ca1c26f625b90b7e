#pragma once
// Numbers of a region as one table that both directions of its codec use:
// where each number sits (an offset from the region's first byte), how it is
// stored there (a byte, or a 16-bit word low or high byte first) and how the
// record reads and writes it. The encoder walks the table in order, so a
// value that does not fit stops the store exactly where the table says; the
// decoder walks the same table, so no offset is written twice.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/byte_store.h"
#include "core/radio_image.h"
#include "core/stored_field.h"
#include "core/text_helpers.h"

namespace tolvaro {

enum class ImageNumber : std::uint8_t { Byte, WordLowFirst, WordHighFirst };

template <typename Record>
struct ImageField {
  std::size_t offset;  // from the region's first byte
  ImageNumber form;
  int (*get)(const Record&);
  void (*set)(Record&, int);
  std::string_view name;  // the field as an encode failure names it
};

// FieldAt<&TwoToneSettings::ToneA>(0x10, "ToneA", ImageNumber::WordHighFirst):
// the member as it is, at that offset.
template <auto Member>
constexpr auto FieldAt(std::size_t offset, std::string_view name, ImageNumber form = ImageNumber::Byte) {
  using Record = typename detail::MemberOf<decltype(Member)>::RecordType;
  using Value = typename detail::MemberOf<decltype(Member)>::ValueType;
  return ImageField<Record>{offset, form, [](const Record& r) { return static_cast<int>(StoredValue(r.*Member)); },
                            [](Record& r, int v) { r.*Member = FromStoredValue<Value>(static_cast<StoredInt<Value>>(v)); },
                            name};
}

// A channel Number (1.., 0 for none) stored as its slot: Number - 1, none
// as 0xFF; 0xFF reads back as none.
template <auto Member>
constexpr auto ChannelNumberAt(std::size_t offset, std::string_view name) {
  using Record = typename detail::MemberOf<decltype(Member)>::RecordType;
  return ImageField<Record>{offset, ImageNumber::Byte, [](const Record& r) { return int{ClampToByte(r.*Member - 1)}; },
                            [](Record& r, int v) { r.*Member = ClampToByte(v + 1); }, name};
}

inline int ReadImageNumber(const RadioImage& image, std::size_t address, ImageNumber form) {
  switch (form) {
    case ImageNumber::WordLowFirst: return image[address] | image[address + 1] << 8;
    case ImageNumber::WordHighFirst: return image[address] << 8 | image[address + 1];
    case ImageNumber::Byte: break;
  }
  return image[address];
}

inline bool PutImageNumber(ByteStore& store, std::size_t address, ImageNumber form, int value) {
  switch (form) {
    case ImageNumber::WordLowFirst: return store.PutLowFirst(address, value);
    case ImageNumber::WordHighFirst: return store.PutHighFirst(address, value);
    case ImageNumber::Byte: break;
  }
  return store.Put(address, value);
}

// Stores every field of `record` at `base` + its offset, in table order;
// stops (the store fails) at the first value that does not fit. The table is
// a template argument so that the walk is unrolled with each field's offset,
// form and accessors as constants: the codecs run on every read and write.
template <const auto& Fields, typename Record>
bool PutFields(ByteStore& store, std::size_t base, const Record& record) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ([&] {
      static constexpr ImageField<Record> f = Fields[I];
      return PutImageNumber(store, base + f.offset, f.form, f.get(record));
    }() && ...);
  }(std::make_index_sequence<Fields.size()>{});
}

template <const auto& Fields, typename Record>
void GetFields(const RadioImage& image, std::size_t base, Record& record) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ([&] {
      static constexpr ImageField<Record> f = Fields[I];
      f.set(record, ReadImageNumber(image, base + f.offset, f.form));
    }(), ...);
  }(std::make_index_sequence<Fields.size()>{});
}

// The name of the field whose bytes hold `offset`, or "" when none does.
template <const auto& Fields>
std::string_view FieldNameAt(std::size_t offset) {
  for (const auto& f : Fields) {
    const std::size_t width = f.form == ImageNumber::Byte ? 1 : 2;
    if (offset >= f.offset && offset < f.offset + width) return f.name;
  }
  return {};
}

}  // namespace tolvaro
