#pragma once
// What the link engine asks of the program around it: the progress window,
// the feature menus, the port candidates and settings of the setting search,
// encoding before a write and the completion of a read. Every hook has a
// harmless default so that a caller overrides only what it shows.

#include <string>
#include <string_view>
#include <vector>

#include "link/comm_mode.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"

namespace tolvaro {

class LinkHost {
 public:
  virtual ~LinkHost() = default;

  // Progress window: shown (modal in the GUI) for reads and writes.
  virtual void ShowProgress(std::string_view /*caption*/) {}
  virtual void SetProgressCaption(std::string_view /*caption*/) {}
  virtual void SetProgressValue(int /*percent*/) {}
  // The body text of the progress window (what the exchange is doing); empty
  // gives back the usual label.
  virtual void SetProgressText(std::string_view /*text*/) {}
  virtual void CloseProgress() {}

  // Offered before a read when the configuration has unsaved changes.
  virtual void OfferToSaveChanges() {}
  // The feature flags may have changed (menus and feature tree).
  virtual void FeaturesChanged() {}

  // Ports the communication-setting search tries, in order.
  virtual std::vector<std::string> CandidatePorts() { return {}; }
  // The search settled on a setting: keep and save it.
  virtual void SaveCommSetting(const PortSettings& /*settings*/) {}

  // Clears and encodes the records into the image before a write; false when
  // an encoder failed (it has shown its own message).
  virtual bool EncodeForWrite() { return true; }
  // A write's radio has answered and passed the identity, band and password
  // checks; nothing has been written to it yet. Called once per write, just
  // before its first block goes out (the place for a backup of what is sent).
  virtual void WriteAccepted() {}
  // Something the exchange did on its own that the user should hear of (for
  // example that a factory write kept the radio's adjustment values).
  virtual void Report(std::string_view /*text*/) {}
  // A read finished: adopt the radio's band, decode the image into the
  // records, mark the data as a new untitled file and redraw.
  virtual void ReadCompleted() {}
  // An embedded-information read finished (identity block decoded): show it.
  virtual void EmbeddedInfoCompleted() {}
  // The exchange is over (after every message has been shown).
  virtual void ExchangeFinished(CommMode /*mode*/, LinkOutcome /*outcome*/) {}
};

}  // namespace tolvaro
