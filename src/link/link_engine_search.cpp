// The setting search of the exchange engine: when the radio does not answer
// the wake-up or the identity request, every port setting of every candidate
// port is tried until a radio of the expected model answers.
#include "link/link_engine.h"

#include <algorithm>

namespace tolvaro {

void LinkEngine::StartCommSearch() {
  auto& exchange = exchange_;
  auto& search = exchange.search;
  if (exchange.searchDone) {
    // The search has run in this exchange and the radio fell silent again:
    // searching once more could go round for ever.
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  exchange.searchDone = true;
  Note("setting search");
  search.searchingFor = commMode_;
  commMode_ = CommMode::Search;
  search.responder.reset();
  search.savedCaption = exchange.progressCaption;
  context_.host.SetProgressCaption(Message(Msg::CommSearch));
  context_.port.Close();
  search.ports = context_.host.CandidatePorts();
  if (search.ports.empty()) {
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  search.portIndex = 0;
  settings_.port = search.ports.front();
  settings_.handshaking = 0;
  settings_.stopBits = 1;
  TryNextCommSetting(false);
}

void LinkEngine::TryNextCommSetting(bool advance) {
  auto& search = exchange_.search;
  if (advance) {
    if (++settings_.handshaking > 3) {
      settings_.handshaking = 0;
      if (++settings_.stopBits > 2) {
        settings_.stopBits = 1;
        ++search.portIndex;
      }
    }
  }
  for (;;) {
    if (search.portIndex >= search.ports.size()) {
      EndCommSearch();
      return;
    }
    settings_.port = search.ports[search.portIndex];
    if (OpenWithCurrentSettings()) break;
    // A port that cannot be opened is skipped with all its settings.
    ++search.portIndex;
    settings_.handshaking = 0;
    settings_.stopBits = 1;
  }
  exchange_.wakeUpSends.Reset();
  exchange_.identitySends.Reset();
  if (trace_ != nullptr)
    trace_->Note("search tries " + settings_.port + " " + LineSettingsText(settings_) + " handshaking " +
                 std::to_string(settings_.handshaking));
  ShowSearchProgress();
  RunDetour(StepKind::SearchWakeUp);
}

// The search's window says what it does and which setting it tries; the bar
// shows how many of the settings have been tried.
void LinkEngine::ShowSearchProgress() {
  constexpr std::size_t kSettingsPerPort = 8;  // 4 handshaking x 2 stop bits
  const auto& search = exchange_.search;
  const std::size_t tried = search.portIndex * kSettingsPerPort +
                            static_cast<std::size_t>(settings_.stopBits - 1) * 4 +
                            static_cast<std::size_t>(settings_.handshaking);
  const std::size_t total = std::max<std::size_t>(1, search.ports.size() * kSettingsPerPort);
  context_.host.SetProgressText(Message(Msg::CommSearch) + "\n" + Message(Msg::SearchTrying) +
                                PortSettingsText(settings_));
  context_.host.SetProgressValue(static_cast<int>(tried * 100 / total));
}

void LinkEngine::EndSearchProgress() {
  context_.host.SetProgressCaption(exchange_.search.savedCaption);
  context_.host.SetProgressText({});
  context_.host.SetProgressValue(0);
}

// The identity of a radio answered on the setting tried: the right model
// ends the search on that setting; any other is remembered (the first one)
// in case no setting finds the right one.
void LinkEngine::TakeSearchIdentity(const frame::RadioIdentity& identity) {
  auto& search = exchange_.search;
  context_.waitTimer.Stop();
  DecodeIdentity(identity);
  if (context_.app.band.ModelCodeText == kExpectedModel) {
    commMode_ = search.searchingFor;
    context_.host.SaveCommSetting(settings_);
    EndSearchProgress();
    // The session goes on with its identity request; no new wake-up.
    BeginStep(exchange_.sessionStart + 1);
    return;
  }
  if (!search.responder) search.responder = settings_;
  TryNextCommSetting(true);
}

void LinkEngine::EndCommSearch() {
  auto& exchange = exchange_;
  if (!exchange.search.responder) {
    FinishComm(LinkOutcome::NoAnswer);
    return;
  }
  commMode_ = exchange.search.searchingFor;
  EndSearchProgress();
  settings_ = *exchange.search.responder;
  context_.host.SaveCommSetting(settings_);
  OpenWithCurrentSettings();
  // The session starts again with its wake-up, its sends as the search left them.
  exchange.detour.reset();
  exchange.step = exchange.sessionStart;
  SendStep(exchange.plan[exchange.step].kind);
}

}  // namespace tolvaro
