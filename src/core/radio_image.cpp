#include "core/radio_image.h"

#include <cstdio>
#include <cstdlib>

namespace tolvaro {

void ImageIndexOutOfRange(std::size_t index, std::size_t length) {
  std::fprintf(stderr, "RadioImage: access of %zu byte(s) at %zu is outside 0..16383\n", length, index);
  std::abort();
}

void ClearRadioImage(RadioImage& image) {
  image.Fill(16, 240, 0x00);
  image.Fill(256, 256, 0xFF);   // all channel slots empty, all scan-skip bits set
  image.Fill(512, 384, 0x00);
  image.Fill(896, 32, 0xFF);    // all 2-Tone and 5-Tone entries empty
  image.Fill(928, kImageSize - 928, 0x00);
  image.Fill(region::kFillFF, 16, 0xFF);
}

}  // namespace tolvaro
