// The factory block of a factory write: the radio's adjustment values are
// kept or overwritten by the calibration policy, never lost silently.
#include "link/link_engine.h"

#include <algorithm>

namespace tolvaro {
namespace {

// Bytes 2-13 of a factory block: the adjustment values.
constexpr std::size_t kFirstAdjustment = 2;
constexpr std::size_t kAdjustmentEnd = 14;

std::string AdjustmentHex(std::span<const std::uint8_t> block) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = kFirstAdjustment; i < kAdjustmentEnd; ++i) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kHex[block[i] >> 4U]);
    text.push_back(kHex[block[i] & 0x0FU]);
  }
  return text;
}

std::string Substitute(std::string text, std::string_view marker, std::string_view value) {
  if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

bool LinkEngine::TakeRadiosFactoryBlock(const frame::Block& block) {
  auto& test = context_.testData;
  // Bytes 0, 1, 14 and 15 are the radio's own and always kept.
  for (const std::size_t i : {0, 1, 14, 15}) test[i] = block[i];
  const auto radios = std::span(block).subspan(kFirstAdjustment, kAdjustmentEnd - kFirstAdjustment);
  const auto live = std::span(test).subspan(kFirstAdjustment, kAdjustmentEnd - kFirstAdjustment);
  if (std::ranges::equal(radios, live)) return true;

  // The radio's calibration is never lost silently: overwrite only when the
  // user (or the caller's policy) says so.
  const auto radioText = AdjustmentHex(block);
  const auto liveText = AdjustmentHex(test);
  bool overwrite = calibrationPolicy_ == CalibrationPolicy::Overwrite;
  if (calibrationPolicy_ == CalibrationPolicy::Ask) {
    context_.waitTimer.Stop();
    wire_.Forget();  // bytes that arrive while the question is open are not a reply
    const auto serial = exchangeSerial_;
    const auto text = Substitute(Substitute(Message(Msg::CalibrationDiffers), "%1", radioText), "%2", liveText);
    const auto answer = context_.prompt.Show({text, PromptButtons::YesNo, PromptIcon::Warning, {}});
    if (!StillRunning(serial)) return false;
    overwrite = answer == PromptAnswer::Yes;
  }
  if (!overwrite) std::ranges::copy(radios, live.begin());
  const auto report = overwrite ? Message(Msg::CalibrationOverwritten) + liveText
                                : Message(Msg::CalibrationKept) + radioText;
  Note(report);
  context_.host.Report(report);
  return true;
}

}  // namespace tolvaro
