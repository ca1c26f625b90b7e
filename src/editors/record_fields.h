#pragma once
// Reading and writing record members whatever their declared type (a 16-bit
// number, a flag, a mode enumeration): the editors work with list positions
// and check box states, the records keep their own types.

#include "core/stored_field.h"

namespace tolvaro {

template <typename Field>
constexpr int FieldValue(const Field& field) {
  return static_cast<int>(StoredValue(field));
}

template <typename Field>
constexpr void SetField(Field& field, int value) {
  field = FromStoredValue<Field>(static_cast<StoredInt<Field>>(value));
}

}  // namespace tolvaro
