#pragma once
// Record fields as their stored integers. A record keeps a mode as an enum
// class over the integer the file and the image hold, and an on/off field as a
// StoredFlag, so any stored value (even one no mode names) survives a load and
// a save unchanged; tables that pack or serialise fields work on the integer
// through StoredField.

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace tolvaro {

// A flag type that keeps its stored integer (StoredFlag).
template <typename T>
concept StoredFlagValue = requires(T flag) {
  typename T::StoredType;
  { flag.Stored() } -> std::same_as<typename T::StoredType>;
  { T::FromStored(flag.Stored()) } -> std::same_as<T>;
};

namespace detail {
template <typename T>
struct StoredIntOf {
  using Type = T;
};
template <typename T>
  requires std::is_enum_v<T>
struct StoredIntOf<T> {
  using Type = std::underlying_type_t<T>;
};
template <StoredFlagValue T>
struct StoredIntOf<T> {
  using Type = typename T::StoredType;
};
}  // namespace detail

// The integer type a number, a mode or a flag is stored as.
template <typename T>
using StoredInt = typename detail::StoredIntOf<T>::Type;

// The integer stored for a mode, a flag or a number.
template <typename T>
constexpr StoredInt<T> StoredValue(T value) {
  static_assert(std::is_integral_v<StoredInt<T>>, "a stored field is an integer");
  if constexpr (std::is_enum_v<T>) {
    return static_cast<StoredInt<T>>(value);
  } else if constexpr (StoredFlagValue<T>) {
    return value.Stored();
  } else {
    return value;
  }
}

// The mode, flag or number for a stored integer.
template <typename T>
constexpr T FromStoredValue(StoredInt<T> stored) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(stored);
  } else if constexpr (StoredFlagValue<T>) {
    return T::FromStored(stored);
  } else {
    return stored;
  }
}

// Reads and writes one field of a record as its stored integer (16 bits
// unless the table says otherwise), whether the field is a number, a mode or
// a flag.
template <typename Record, typename Int = std::int16_t>
struct StoredField {
  Int (*get)(const Record&);
  void (*set)(Record&, Int);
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

// StoredFieldOf<&ChannelRecord::TxPower>: the accessor of one member, over
// the integer type the member is stored as.
template <auto Member>
inline constexpr StoredField<typename detail::MemberOf<decltype(Member)>::RecordType,
                             StoredInt<typename detail::MemberOf<decltype(Member)>::ValueType>>
    StoredFieldOf = {
        [](const typename detail::MemberOf<decltype(Member)>::RecordType& r) { return StoredValue(r.*Member); },
        [](typename detail::MemberOf<decltype(Member)>::RecordType& r,
           StoredInt<typename detail::MemberOf<decltype(Member)>::ValueType> v) {
          r.*Member = FromStoredValue<typename detail::MemberOf<decltype(Member)>::ValueType>(v);
        }};

}  // namespace tolvaro
