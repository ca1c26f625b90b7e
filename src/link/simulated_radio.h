#pragma once
// A radio as the link sees it, for tests, the benchmark, radio-sim and the
// GUI's virtual radio. It takes the bytes the PC sends and gives back what
// comes down the cable: the echo of every byte (the cable returns what the PC
// transmits) and the radio's replies.
//
//  "PROGRAM"/"FALTORY"  -> 'Z' 'T' 06, session open
//  02                   -> identity reply (model, band, version, features, state)
//  'R' hi lo 10         -> data frame of that block
//  'W' hi lo 10 d*16 cs 06 -> 06 (stored), or 0A when the frame is damaged
//  "END"                -> 06, session closed
//
// Faults can be switched on to exercise the PC side's checks and retries.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/radio_image.h"
#include "link/frames.h"

namespace tolvaro {

struct SimulatedRadioConfig {
  frame::RadioIdentity identity{"ZT-914", 0x31, "V100", 0x00, 0x00};
  bool echo = true;            // false: the cable returns nothing of what the PC sends
  bool silent = false;         // the radio never answers (the echo still comes)
  bool garbage = false;        // every reply is replaced by noise of random length
  int dropReply = 0;           // the K-th reply (counted from 1) is not sent; once
  int silentAfter = 0;         // no reply after the K-th (0: no limit)
  int badChecksum = 0;         // the K-th data frame sent carries a wrong checksum; once
  int resendRequest = 0;       // the K-th data frame received is answered with 0A; once
  bool alwaysResend = false;   // every data frame received is answered with 0A
  int corruptWrite = 0;        // the K-th data frame stored keeps one changed byte, yet is acknowledged; once
  bool identityOnlyAfterWakeUp = false;  // the identity request is answered only right after a wake-up
  std::uint32_t noiseSeed = 1;
};

// What one batch of PC bytes produces on the line, in order.
struct RadioOutput {
  std::vector<std::uint8_t> echo;
  std::vector<std::vector<std::uint8_t>> replies;
};

class SimulatedRadio {
 public:
  explicit SimulatedRadio(SimulatedRadioConfig config = {});

  RadioOutput Receive(std::span<const std::uint8_t> bytes);

  RadioImage& Image() { return image_; }
  const RadioImage& Image() const { return image_; }
  SimulatedRadioConfig& Config() { return config_; }

  // Sets the programming password bytes (block 0x0040, bytes 12..15).
  void SetPassword(std::string_view password);

  // What happened, for tests.
  struct Log {
    std::vector<std::uint16_t> reads;   // block addresses requested
    std::vector<std::uint16_t> writes;  // block addresses stored
    int wakeUps = 0;
    int factoryWakeUps = 0;
    int identityRequests = 0;
    int ends = 0;
    int resendRequests = 0;
  };
  const Log& History() const { return log_; }
  void ClearHistory() { log_ = {}; }

 private:
  void Parse(RadioOutput& out);
  void Reply(RadioOutput& out, std::vector<std::uint8_t> bytes);
  std::uint32_t NextNoise();

  SimulatedRadioConfig config_;
  RadioImage image_;
  std::vector<std::uint8_t> pending_;
  bool session_ = false;
  bool justWokeUp_ = false;  // the last command was a wake-up
  int repliesSent_ = 0;
  int framesSent_ = 0;
  int framesReceived_ = 0;
  int framesStored_ = 0;
  std::uint32_t noise_;
  Log log_;
};

}  // namespace tolvaro
