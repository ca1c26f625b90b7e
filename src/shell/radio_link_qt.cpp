/*
 * Builds the link stack for the windowed program: a simulated radio behind its own port, a Qt
 * serial device, a PortSwitch between the two, and a LinkEngine working through a RadioSession.
 * Each public action first reloads the port settings from the session, then starts one engine
 * operation.
 */
#include "shell/radio_link_qt.h"

#include "core/band.h"
#include "link/sample_image.h"

namespace tolvaro {
namespace {

SimulatedRadio MakeVirtualRadio() {
  SimulatedRadio radio;
  // The virtual radio starts out holding a sample image for the default band, so a read works
  // without hardware.
  radio.Image() = SampleRadioImage(static_cast<std::uint8_t>(kDefaultBandCode));
  return radio;
}

}  // namespace

// Members are built in declaration order. virtualPort_ and device_ come before port_, which binds
// references to both, and port_, timer_ and session_ come before engine_, which uses them.
RadioLinkQt::RadioLinkQt(AppState& state, ShellState& shell, FileCommands& files, Prompt& prompt,
                         RadioSessionView& view)
    : shell_(shell),
      radio_(MakeVirtualRadio()),
      virtualPort_(radio_),
      port_(device_, virtualPort_),
      session_(state, shell, files, prompt, view, ListSerialPorts),
      engine_(LinkContext{state, port_, timer_, prompt, shell.language, session_, shell.enteredPassword,
                          state.testData.live.bytes},
              session_.CurrentPortSettings()) {}

// Runs before every start, so the engine uses the link settings as they are now, not as they were
// at construction.
void RadioLinkQt::UseCurrentSettings() { engine_.SetSettings(session_.CurrentPortSettings()); }

void RadioLinkQt::Read() {
  UseCurrentSettings();
  engine_.StartRead();
}

void RadioLinkQt::Write() {
  UseCurrentSettings();
  engine_.StartWrite();
}

void RadioLinkQt::ReadEmbeddedInfo() {
  UseCurrentSettings();
  engine_.StartEmbeddedInfoRead();
}

}  // namespace tolvaro
