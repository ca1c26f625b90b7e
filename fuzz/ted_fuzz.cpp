// The ".ted" file, and the "TestData.ini" switch that turns factory test
// mode on: any bytes load without a crash; a file of at least 16 bytes loads
// exactly its first 16 and saves them back unchanged, a shorter one changes
// nothing.

#include <algorithm>

#include "fuzz_support.h"
#include "config/test_data.h"
#include "core/atomic_write.h"

using namespace tolvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  folder.Empty();
  const std::span<const std::uint8_t> input(data, size);
  const auto path = folder.Put("radio.ted", input);

  TestDataRecord record;
  record.bytes.fill(0xA5);
  const TestDataRecord before = record;
  std::string last = "unchanged";
  const bool loaded = LoadTestDataFile(path, record, last);
  FUZZ_CHECK(loaded == (size >= kTestDataFileSize));
  if (!loaded) {
    FUZZ_CHECK(record == before && last == "unchanged");
  } else {
    FUZZ_CHECK(std::ranges::equal(record.bytes, input.first(kTestDataSize)) && last == path);
    const auto copy = folder.File("copy.ted");
    FUZZ_CHECK(SaveTestDataFile(copy, record, last));
    const auto saved = ReadWholeFile(copy);
    FUZZ_CHECK(saved && std::ranges::equal(*saved, input.first(kTestDataSize)));
  }

  // The same bytes as the content of the switch file.
  folder.Put(std::string(kTestModeMarkerFile), input);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(LoadTestDataSwitch(folder.Path().string()) == IsTestModeAccessText(text));
  if (IsTestModeAccessText(text)) FUZZ_CHECK(text.starts_with(kTestModeAccessText));
  return 0;
}
