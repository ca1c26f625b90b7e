#pragma once
// An on/off field as the file or the image stores it. The code sees a bool;
// the stored integer is kept, so a value other than the two the program
// writes (from an older or damaged file) survives a load and a save with the
// same bytes. Any value other than 0 reads as on.

#include <concepts>
#include <cstdint>

namespace tolvaro {

template <std::integral Int, Int StoredOn>
class StoredFlag {
 public:
  using StoredType = Int;
  // What the program stores when it turns the flag on.
  static constexpr Int kStoredOn = StoredOn;

  constexpr StoredFlag() = default;
  constexpr StoredFlag(bool on) : stored_(on ? kStoredOn : Int{0}) {}  // NOLINT: a flag is a bool in the code
  // Only a bool turns a flag on or off; a stored integer goes through FromStored.
  template <typename T>
    requires(!std::same_as<T, bool>)
  StoredFlag(T) = delete;
  static constexpr StoredFlag FromStored(Int stored) {
    StoredFlag flag;
    flag.stored_ = stored;
    return flag;
  }

  constexpr bool On() const { return stored_ != 0; }
  constexpr explicit operator bool() const { return On(); }
  constexpr Int Stored() const { return stored_; }

  friend bool operator==(const StoredFlag&, const StoredFlag&) = default;

 private:
  Int stored_ = 0;
};

// A check box of a record: 1 on, 0 off.
using CheckFlag = StoredFlag<std::int16_t, 1>;
// The same, stored in one byte.
using ByteCheckFlag = StoredFlag<std::uint8_t, 1>;

}  // namespace tolvaro
