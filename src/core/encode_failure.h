#pragma once
// Where an encoder stopped: the region, the entry or channel, the field and
// the image address of the value that did not fit. The encoder's own message
// stays what the user reads first; these details go with it (a message box's
// details, the command line's next lines), so a failed write can be traced to
// the record that caused it.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/prompt.h"

namespace tolvaro {

struct EncodeFailure {
  std::string_view region;  // "2-Tone", "5-Tone", "DTMF", "options", "channels"
  std::string item;         // "entry 5", "channel 12"; empty for the region's own settings
  std::string_view field;   // the record field, as the record names it
  std::size_t address = 0;  // the image address, when `hasAddress`
  bool hasAddress = false;
};

inline std::string EncodeFailureDetails(const EncodeFailure& failure) {
  std::string details = "Region: " + std::string(failure.region);
  if (!failure.item.empty()) details += "\nItem: " + failure.item;
  if (!failure.field.empty()) details += "\nField: " + std::string(failure.field);
  if (failure.hasAddress) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%04zX", failure.address);
    details += "\nImage address: " + std::string(address);
  }
  return details;
}

// Shows the encoder's message with the failure as its details.
inline void TellEncodeFailure(Prompt& prompt, std::string_view text, PromptIcon icon, const EncodeFailure& failure) {
  prompt.Show({std::string(text), PromptButtons::Ok, icon, std::string(), EncodeFailureDetails(failure)});
}

// "entry 5": items are counted from 1, as the editors show them.
inline std::string ItemText(std::string_view kind, std::size_t index) {
  return std::string(kind) + " " + std::to_string(index + 1);
}

}  // namespace tolvaro
