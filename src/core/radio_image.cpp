#include "core/radio_image.h"

#include <cstdio>
#include <cstdlib>

namespace tolvaro {

void ImageIndexOutOfRange(std::size_t index, std::size_t length) {
  std::fprintf(stderr, "RadioImage: access of %zu byte(s) at %zu is outside 0..16383\n", length, index);
  std::abort();
}

void ClearRadioImage(RadioImage& image) {
  image.Fill(region::kIdentity, 0x00F0, 0x00);
  image.Fill(region::kChannelEmptyBitmap, 0x0100, 0xFF);  // all channel slots empty, all scan-skip bits set
  image.Fill(0x0200, 0x0180, 0x00);                       // 0x0200..0x037F
  image.Fill(region::kTwoToneEmptyBitmap, 0x0020, 0xFF);  // all 2-Tone and 5-Tone entries empty
  image.Fill(region::kAlert, kImageSize - region::kAlert, 0x00);
  image.Fill(region::kFillFF, 0x0010, 0xFF);
}

}  // namespace tolvaro
