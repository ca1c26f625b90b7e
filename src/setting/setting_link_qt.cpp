#include "setting/setting_link_qt.h"

#include <string_view>

#include "core/band.h"
#include "link/sample_image.h"
#include "config/startup_settings.h"

namespace tolvaro {

void FillSampleIdentity(RadioImage& image) {
  auto put = [&image](std::size_t address, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) image[address + i] = static_cast<std::uint8_t>(text[i]);
  };
  image[23] = static_cast<std::uint8_t>(kDefaultBandCode);
  put(25, "0595");
  image[29] = 0xE0;  // 5-Tone, 2-Tone, DTMF
  image[30] = 0x00;
  put(32, "ABCDEFGH00000001");
  put(48, "2026-01-05");
  put(64, "01-1-E-1");
  put(72, "001A");
  put(80, "2026-01-05");
}

SettingLink::SettingLink(SettingRecord& record, Prompt& prompt, SettingHost& host, LanguageIndex language)
    : virtualRadio_(),
      virtualPort_(virtualRadio_, 1),
      port_([this](const PortSettings& s) -> SerialPort& {
        if (s.port == kVirtualRadioPort) return virtualPort_;
        return serialPort_;
      }),
      exchange_(SettingContext{record, port_, timer_, prompt, host, language}) {
  virtualRadio_.Image() = SampleRadioImage(static_cast<std::uint8_t>(kDefaultBandCode));
  FillSampleIdentity(virtualRadio_.Image());
}

}  // namespace tolvaro
