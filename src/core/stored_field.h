#pragma once
// Record fields as their stored 16-bit integers. A record keeps a mode as an
// enum class over the integer the file and the image hold, so any stored value
// (even one no mode names) survives a load and a save unchanged; tables that
// pack or serialise fields work on the integer through StoredField.

#include <cstdint>
#include <type_traits>

namespace tolvaro {

// The integer stored for a mode or a number.
template <typename T>
constexpr std::int16_t StoredValue(T value) {
  if constexpr (std::is_enum_v<T>) {
    static_assert(std::is_same_v<std::underlying_type_t<T>, std::int16_t>, "a stored mode is 16 bits");
    return static_cast<std::int16_t>(value);
  } else {
    static_assert(std::is_same_v<T, std::int16_t>, "a stored number is 16 bits");
    return value;
  }
}

// Reads and writes one 16-bit field of a record as its stored integer,
// whether the field is a number or a mode.
template <typename Record>
struct StoredField {
  std::int16_t (*get)(const Record&);
  void (*set)(Record&, std::int16_t);
};

namespace detail {
template <typename Member>
struct MemberOf;
template <typename Record, typename Value>
struct MemberOf<Value Record::*> {
  using RecordType = Record;
  using ValueType = Value;
};
}  // namespace detail

// StoredFieldOf<&ChannelRecord::TxPower>: the accessor of one member.
template <auto Member>
inline constexpr StoredField<typename detail::MemberOf<decltype(Member)>::RecordType> StoredFieldOf = {
    [](const typename detail::MemberOf<decltype(Member)>::RecordType& r) { return StoredValue(r.*Member); },
    [](typename detail::MemberOf<decltype(Member)>::RecordType& r, std::int16_t v) {
      r.*Member = static_cast<typename detail::MemberOf<decltype(Member)>::ValueType>(v);
    }};

}  // namespace tolvaro
