// Random memory images: the option, scan, alert and book decoders accept any
// bytes, and what they read survives an encode and a second decode.

#include <gtest/gtest.h>

#include <random>

#include "core/alert_settings.h"
#include "core/comm_book.h"
#include "core/option_settings.h"
#include "core/options.h"
#include "core/scan_settings.h"
#include "support/random_image.h"
#include "testing/scripted_prompt.h"

namespace tolvaro {
namespace {

using testing::RandomImage;

// Texts compare as a reader sees them: trailing spaces of a full-width text
// are not sent to the radio.
void ExpectSameOptions(const OptionSettings& a, const OptionSettings& b) {
  OptionSettings x = a, y = b;
  EXPECT_EQ(x.PowerOnMessage.Text(), y.PowerOnMessage.Text());
  EXPECT_EQ(x.PowerOnPassword.Text(), y.PowerOnPassword.Text());
  x.PowerOnMessage = y.PowerOnMessage;
  x.PowerOnPassword = y.PowerOnPassword;
  EXPECT_EQ(x, y);
}

TEST(RegionCodecProperty, DecodeEncodeDecodeKeepsWhatTheImageHolds) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    RadioImage image = RandomImage(rng);
    const RadioImage original = image;

    OptionSettings options;
    ScanSettings scan;
    AlertSettings alert;
    CommBook book;
    const auto dtmf = DecodeOptions(image, options);
    DecodeScan(image, scan);
    DecodeAlert(image, alert);
    DecodeCommBook(image, book);
    ASSERT_EQ(image, original);  // decoding never writes

    // Encode into a cleared image, so that a field an encoder skips reads
    // back as the cleared byte instead of the random one it came from.
    ClearRadioImage(image);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeOptions(options, dtmf, image, prompt));
    EncodeScan(scan, image);
    EncodeAlert(alert, image);
    CommBook sorted = book;
    EncodeCommBook(sorted, image);
    EXPECT_TRUE(prompt.Messages().empty());

    OptionSettings options2;
    ScanSettings scan2;
    AlertSettings alert2;
    CommBook book2;
    EXPECT_EQ(DecodeOptions(image, options2), dtmf);
    DecodeScan(image, scan2);
    DecodeAlert(image, alert2);
    DecodeCommBook(image, book2);

    ExpectSameOptions(options, options2);
    EXPECT_EQ(scan, scan2);
    EXPECT_EQ(alert, alert2);
    SortCommBook(book);  // the encoder writes the book in sorted order
    for (std::size_t n = 0; n < kCommBookEntryCount; ++n) {
      EXPECT_EQ(book[n].Index, book2[n].Index);
      EXPECT_EQ(book[n].CallId, book2[n].CallId) << n;
      EXPECT_EQ(book[n].Name.Text(), book2[n].Name.Text()) << n;
    }
  }
}

}  // namespace
}  // namespace tolvaro
