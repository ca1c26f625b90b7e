#pragma once
// The types of the language files' keys, without their names: enough to pass
// a key along or to declare a function that takes one. The names are in
// "text/language_keys.h" and, for the option dialog, "text/option_captions.h",
// so a new caption recompiles only the files that name captions of its area.

#include <cstdint>

namespace tolvaro {

enum class TextKey : std::int32_t;   // section "OTHER"
enum class OptionKey : std::int32_t; // section "OPTION"
enum class MsgKey : std::uint16_t;   // section "MSG", hexadecimal keys

}  // namespace tolvaro
