// Text and code fields as every decoder reads them from a radio image: the
// record (and so the data file) holds exactly the bytes the reading rules
// give, and encoding the decoded records writes the bytes the encoders' rules
// give: the image's own bytes wherever the encoder keeps trailing spaces (tone
// names, codes), the text without them where it cuts with TrimAtNul (power-on
// texts, book names).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "config/regions.h"
#include "core/option_settings.h"
#include "files/data_file_format.h"
#include "support/image_bytes.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using test::ImageBytes;
using test::Put;

struct TextCase {
  const char* what;
  std::size_t address;         // where the field's bytes go in the image
  std::string imageBytes;      // the field as the radio holds it
  std::function<std::string(const ConfigRecord&)> field;  // the record field's raw bytes
  std::string recordBytes;     // what the reading rule gives
  std::string encodedBytes;    // what the encoder writes back for it
};

std::string S(const char* bytes, std::size_t n) { return std::string(bytes, n); }

const TextCase kCases[] = {
    // Power-on texts: every byte up to the first 0x00/0xFF, one NUL after a
    // shorter text. Their encoder cuts trailing spaces (TrimAtNul).
    {"message ending in spaces", 992, "Hi     ", [](const ConfigRecord& c) { return c.Options->PowerOnMessage.Raw(); },
     "Hi     ", S("Hi\0\0\0\0\0", 7)},
    {"message with spaces before its 0x00", 992, S("Hi  \0\0\0", 7),
     [](const ConfigRecord& c) { return c.Options->PowerOnMessage.Raw(); }, S("Hi  \0  ", 7), S("Hi  \0\0\0", 7)},
    {"full-width message", 992, "Welcome", [](const ConfigRecord& c) { return c.Options->PowerOnMessage.Raw(); },
     "Welcome", "Welcome"},
    {"password ending in a space", 528, S("12 \xFF" "34", 6),
     [](const ConfigRecord& c) { return c.Options->PowerOnPassword.Raw(); }, S("12 \0  ", 6), S("12 \0\0\0", 6)},
    // Book names: eight bytes up to 0xFF (which adds a NUL), then TrimAtNul,
    // at most seven.
    {"book name, spaces then 0x00", 7168, S("AB     \0", 8), [](const ConfigRecord& c) { return c.Book[0].Name.Raw(); },
     "AB     ", S("AB\0\0\0\0\0", 7)},
    {"book name, spaces to the eighth byte", 7168, "AB      ",
     [](const ConfigRecord& c) { return c.Book[0].Name.Raw(); }, S("AB\0    ", 7), S("AB\0\0\0\0\0", 7)},
    {"full-width book name", 7168, S("ABCDEFG\0", 8), [](const ConfigRecord& c) { return c.Book[0].Name.Raw(); },
     "ABCDEFG", "ABCDEFG"},
    // A 0xFF ends the name with a NUL, so spaces before it are part of the text.
    {"book name of spaces ended by 0xFF", 7168, S("       \xFF", 8),
     [](const ConfigRecord& c) { return c.Book[0].Name.Raw(); }, "       ", S("\0\0\0\0\0\0\0", 7)},
    {"book name with a space before 0xFF", 7168, S("0H M; \xFF\x7F", 8),
     [](const ConfigRecord& c) { return c.Book[0].Name.Raw(); }, S("0H M; \0", 7), S("0H M; \0", 7)},
    {"book name of eight bytes", 7168, "ABCDEFGH", [](const ConfigRecord& c) { return c.Book[0].Name.Raw(); },
     "ABCDEFG", "ABCDEFG"},
    // 2-Tone and 5-Tone names: every byte up to 0x00/0xFF, then one NUL.
    {"2-Tone name ending in spaces", 2816 + 8, "FIVE   ",
     [](const ConfigRecord& c) { return c.TwoTone.Entry[0].Name.Raw(); }, "FIVE   ", "FIVE   "},
    {"full-width 2-Tone name", 2816 + 16 + 8, "ABCDEFG",
     [](const ConfigRecord& c) { return c.TwoTone.Entry[1].Name.Raw(); }, "ABCDEFG", "ABCDEFG"},
    {"5-Tone name ending in spaces", 3328 + 24, "FIVE   ",
     [](const ConfigRecord& c) { return c.FiveTone.Entry[0].Name.Raw(); }, "FIVE   ", "FIVE   "},
    {"short 5-Tone name", 3328 + 32 + 24, S("AB\0\0\0\0\0", 7),
     [](const ConfigRecord& c) { return c.FiveTone.Entry[1].Name.Raw(); }, S("AB\0    ", 7), "AB     "},
    {"information-code name ending in a space", 1280 + 16, "KILL 1 ",
     [](const ConfigRecord& c) { return c.FiveTone.InfoCode[0].Name.Raw(); }, "KILL 1 ", "KILL 1 "},
    // 5-Tone codes: the digits cut to the length, then spaces (no NUL).
    {"5-Tone entry code", 3328 + 2, "\x05\x07\x12\x34\x5E",
     [](const ConfigRecord& c) { return c.FiveTone.Entry[0].Code.Raw(); }, "12345" + std::string(35, ' '),
     "\x05\x07\x12\x34\x5E"},
    {"5-Tone entry of length 0", 3328 + 32 + 2, S("\0\x07", 2),
     [](const ConfigRecord& c) { return c.FiveTone.Entry[1].Code.Raw(); }, std::string(40, ' '), S("\0\x07", 2)},
    {"PTT-ID begin code", 864 + 2, "\x03\x07\x12\x3E",
     [](const ConfigRecord& c) { return c.FiveTone.BeginCode.Code.Raw(); }, "123" + std::string(37, ' '),
     "\x03\x07\x12\x3E"},
    {"information code", 1280 + 2, S("\x04\x01\x02\x03\x0F", 5),
     [](const ConfigRecord& c) { return c.FiveTone.InfoCode[0].Code.Raw(); }, "123F" + std::string(8, ' '),
     S("\x04\x01\x02\x03\x0F", 5)},
    // The 5-Tone identity keeps its one NUL.
    {"5-Tone identity", 803, S("\x03\x07\x01\x02\x03\0\0", 7),
     [](const ConfigRecord& c) { return c.FiveTone.SelfId.Raw(); }, S("123\0  ", 6), S("\x03\x07\x01\x02\x03\0\0", 7)},
    // DTMF codes: the digits, then one NUL when shorter than the field.
    {"DTMF memory", 1024, S("\x12\x30\0\0\0\0\0\0\0\0\0\0\x03", 13),
     [](const ConfigRecord& c) { return c.Dtmf.Memory[0].Code.Raw(); }, S("123\0", 4) + std::string(20, ' '),
     S("\x12\x30\0\0\0\0\0\0\0\0\0\0\x03", 13)},
    {"full-width DTMF kill code", 752, "\x12\x34\x56\x78\x9A\xBC\xEF\x0E",
     [](const ConfigRecord& c) { return c.Dtmf.KillCode.Raw(); }, "123456789ABCEF", "\x12\x34\x56\x78\x9A\xBC\xEF\x0E"},
};

// A cleared image with a VFO channel and one book entry, so that the whole
// image encodes again.
RadioImage BaseImage() {
  RadioImage image;
  ClearRadioImage(image);
  for (std::size_t i = 0; i < 4; ++i) image[704 + i] = static_cast<std::uint8_t>(0x12 + 0x11 * i);
  Put(image, 6528, S("42\0\0\0", 5));
  return image;
}

TEST(DecodedTexts, RecordAndDataFileHoldTheBytesOfTheReadingRules) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    auto state = std::make_unique<AppState>();
    state->image = BaseImage();
    Put(state->image, c.address, c.imageBytes);
    DecodeAllRegions(*state);
    EXPECT_EQ(c.field(state->config), c.recordBytes);

    // The data file carries the field byte for byte.
    const auto file = DataFileBytes(state->config, state->channels.count);
    EXPECT_NE(std::search(file.begin(), file.end(), c.recordBytes.begin(), c.recordBytes.end()), file.end());

    ClearRadioImage(state->image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeAllRegions(*state, prompt)) << ::testing::PrintToString(prompt.Texts());
    EXPECT_EQ(ImageBytes(state->image, c.address, c.encodedBytes.size()), c.encodedBytes);
  }
}

}  // namespace
}  // namespace tolvaro
