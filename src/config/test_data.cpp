/*
 * Moves the 16-byte test-data record between memory and ".ted" files, and decides from a marker
 * file whether test mode is on. Loading reads through ReadFileUpTo with a size cap, and saving
 * goes through WriteFileAtomically. Both update the caller's lastTestDataFile only when they
 * succeed. The Beside functions derive the ".ted" name from a data file path and work on
 * TestDataState::saved.
 */
#include "config/test_data.h"

#include <algorithm>

#include "core/atomic_write.h"
#include "core/file_read.h"

namespace tolvaro {

bool LoadTestDataFile(const std::string& path, TestDataRecord& record, std::string& lastTestDataFile) {
  const auto read = ReadFileUpTo(path, kSmallFileLimit);
  // A file longer than 16 bytes still loads and its extra bytes are ignored. A shorter one returns
  // here before the record or the path is touched.
  if (!read.Ok() || read.bytes.size() < kTestDataSize) return false;
  std::copy_n(read.bytes.begin(), kTestDataSize, record.bytes.begin());
  lastTestDataFile = path;
  return true;
}

bool SaveTestDataFile(const std::string& path, const TestDataRecord& record, std::string& lastTestDataFile) {
  if (!WriteFileAtomically(path, std::span<const std::uint8_t>(record.bytes))) return false;
  lastTestDataFile = path;
  return true;
}

std::string TestDataPathBeside(std::string_view dataFilePath) {
  // The stem is simply cut by 4 characters, extension or not: "radio.dat" (9 characters) keeps
  // "radio" and gives "radio.ted".
  if (dataFilePath.size() <= 3) return {};
  // A 4-character path has no room for a stem: it becomes ".ted" itself.
  return std::string(dataFilePath.substr(0, dataFilePath.size() - 4)) + ".ted";
}

bool LoadTestDataBeside(const std::string& dataFilePath, TestDataState& testData) {
  const auto path = TestDataPathBeside(dataFilePath);
  if (path.empty()) return false;
  return LoadTestDataFile(path, testData.saved, testData.LastTestDataFile);
}

bool SaveTestDataBeside(const std::string& dataFilePath, TestDataState& testData) {
  const auto path = TestDataPathBeside(dataFilePath);
  // Unlike loading, an empty path counts as success here, so a save of the data file is not
  // reported as failed for it.
  if (path.empty()) return true;
  return SaveTestDataFile(path, testData.saved, testData.LastTestDataFile);
}

bool IsTestModeAccessText(std::string_view content) {
  // The match is exact and case-sensitive. For "TolvaroFactoryTest  \r\n" the rest is "  \r\n",
  // then "  " after the break is removed, so the result is true. For "TolvaroFactoryTest\nX" the
  // rest does not end in a break, so the result is false.
  if (!content.starts_with(kTestModeAccessText)) return false;
  std::string_view rest = content.substr(kTestModeAccessText.size());
  // Everything after a NUL is not part of the text.
  if (const auto nul = rest.find('\0'); nul != std::string_view::npos) rest = rest.substr(0, nul);
  // Editors end the last line with a line break; only that one is allowed.
  if (rest.ends_with("\r\n")) rest.remove_suffix(2);
  else if (rest.ends_with('\n')) rest.remove_suffix(1);
  // An empty rest (the bare access text) also passes, because all_of holds on an empty range.
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' '; });
}

bool LoadTestDataSwitch(const std::string& settingsFolder) {
  const auto read = ReadFileUpTo(settingsFolder + "/" + std::string(kTestModeMarkerFile), kSmallFileLimit);
  if (!read.Ok()) return false;
  // The view carries an explicit size, so embedded NULs reach IsTestModeAccessText instead of
  // ending the text early.
  return IsTestModeAccessText(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
}

}  // namespace tolvaro
