#pragma once
// Factory test mode: the 16 factory adjustment bytes of image block 0x0000,
// their ".ted" file and the switch that turns the mode on.
//
// ".ted" file (16 bytes, no header):
//   0..1   kept by the radio        2  frequency adjust
//   3..6   power: higher, high, middle, low
//   7..9   deviation at 25K, 20K, 12.5K       10  microphone sensitivity
//  11..13  CTCSS level at 25K, 20K, 12.5K   14..15 kept by the radio

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaro {

inline constexpr std::size_t kTestDataSize = 16;
inline constexpr std::size_t kTestDataFileSize = kTestDataSize;

// The bytes are opaque to the program: it only stores and carries them.
struct TestDataRecord {
  std::array<std::uint8_t, kTestDataSize> bytes{};
  friend bool operator==(const TestDataRecord&, const TestDataRecord&) = default;
};

// The live record (used by the link and the dialog), its saved copy (part of
// the data file's snapshot, what ".ted" files load into and save from) and
// the last ".ted" file used, the save dialog's default name.
struct TestDataState {
  TestDataRecord live;
  TestDataRecord saved;
  std::string LastTestDataFile;
};

// Reads the first 16 bytes of a ".ted" file into the record and remembers
// the path. A missing, unreadable or short file changes nothing; false then.
bool LoadTestDataFile(const std::string& path, TestDataRecord& record, std::string& lastTestDataFile);

// Writes the 16 bytes (atomically) and remembers the path. False when the
// file could not be written; the caller reports it.
bool SaveTestDataFile(const std::string& path, const TestDataRecord& record, std::string& lastTestDataFile);

// The ".ted" path beside a data file: its last 4 characters replaced by
// ".ted" ("radio.dat" gives "radio.ted"); empty for paths of 3 characters or fewer.
std::string TestDataPathBeside(std::string_view dataFilePath);

// Load into / save from the saved copy, beside a data file. Loading is silent
// (false when nothing was loaded); saving returns false when the file could
// not be written. A path too short to hold ".ted" does nothing and succeeds.
bool LoadTestDataBeside(const std::string& dataFilePath, TestDataState& testData);
bool SaveTestDataBeside(const std::string& dataFilePath, TestDataState& testData);

// The text that, as the whole content of "TestData.ini", turns factory test
// mode on.
inline constexpr std::string_view kTestModeAccessText = "TolvaroFactoryTest";

// Whether the marker file's content turns test mode on: the access text,
// optionally followed by spaces, a NUL (and anything after it) or a final
// line ending. A line break followed by further text, or any other text,
// leaves the mode off.
bool IsTestModeAccessText(std::string_view content);

// "TestData.ini" in the per-user settings folder.
inline constexpr std::string_view kTestModeMarkerFile = "TestData.ini";

// Reads "<settingsFolder>/TestData.ini" and returns whether test mode is on;
// a missing or unreadable file leaves it off.
bool LoadTestDataSwitch(const std::string& settingsFolder);

}  // namespace tolvaro
