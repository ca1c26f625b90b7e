// The reader of configuration texts. Any bytes either read or give problems
// with a line and column inside the text, never a crash; a text that reads is
// written again, and that text reads to the same configuration and writes
// the same text.

#include <algorithm>

#include "fuzz_support.h"
#include "textconfig/config_text.h"

using namespace tolvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadTextResult read = ReadConfigurationText(text);
  if (!read.Ok()) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const TextProblem& p : read.problems) {
      FUZZ_CHECK(p.line >= 1 && p.line <= lines + 1);
      FUZZ_CHECK(p.column >= 1);
      FUZZ_CHECK(!p.message.empty());
    }
    return 0;
  }
  const auto& c = read.configuration;
  const std::string written = ConfigurationText(c.config, c.channels);
  const ReadTextResult again = ReadConfigurationText(written);
  FUZZ_CHECK(again.Ok());
  FUZZ_CHECK(again.configuration == c);
  FUZZ_CHECK(ConfigurationText(again.configuration.config, again.configuration.channels) == written);
  return 0;
}
