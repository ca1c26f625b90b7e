#pragma once
// A serial trace for chasing a failing cable: one line per chunk sent or
// received, with the milliseconds since the exchange began, the direction and
// the bytes in hexadecimal, and notes for opening and closing the port, timer
// expiries, resends and setting changes. TracingSerialPort is a decorator
// around any SerialPort; with no log attached it only passes calls through.
//
//     12 ms  TX  50 52 4F 47 52 41 4D
//     25 ms  RX  50 52 4F 47 52 41 4D 5A 54 06
//    325 ms  --  response timer expired (step 2)
//
// The programming password (data bytes 12..15 of block 0x0040) and the
// checksum that would give it away are shown as "**" in both directions,
// because traces are what users attach to bug reports; KeepSecrets(true)
// writes them as they are. A trace that cannot be written (a full disk) is
// reported once to the failure handler and then stops; the exchange it
// watches goes on.

#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial_port.h"

namespace tolvaro {

// Finds the password bytes in a stream of chunks: a data frame of block
// 0x0040 ('W' 00 40 10, 16 data bytes, checksum, 06), wherever it starts and
// however the chunks cut it.
class PasswordMask {
 public:
  // Whether each byte of the chunk is secret, in order.
  std::vector<bool> Secrets(std::span<const std::uint8_t> chunk);

 private:
  std::uint32_t last_ = 0;  // the last four bytes seen, newest lowest
  int inFrame_ = -1;        // index in the frame of the last byte, or -1
};

class SerialTraceLog {
 public:
  using Clock = std::function<std::int64_t()>;  // microseconds, any origin
  SerialTraceLog(std::ostream& out, Clock nowMicros) : out_(out), now_(std::move(nowMicros)) {}

  void KeepSecrets(bool keep) { keepSecrets_ = keep; }
  // Runs once, at the first line that cannot be written.
  void SetFailureHandler(std::function<void()> failed) { failed_ = std::move(failed); }
  bool Failed() const { return failedOnce_; }

  // A new exchange: the time origin moves to now and a heading is written.
  void Begin(std::string_view what);
  void Sent(std::span<const std::uint8_t> bytes) { Line("TX", bytes, sentMask_); }
  void Received(std::span<const std::uint8_t> bytes) { Line("RX", bytes, receivedMask_); }
  void Note(std::string_view text);

 private:
  void Stamp(std::string_view direction);
  void Line(std::string_view direction, std::span<const std::uint8_t> bytes, PasswordMask& mask);
  bool Writable() const { return !failedOnce_; }
  void Flush();

  std::ostream& out_;
  Clock now_;
  std::int64_t origin_ = 0;
  bool keepSecrets_ = false;
  PasswordMask sentMask_;
  PasswordMask receivedMask_;
  std::function<void()> failed_;
  bool failedOnce_ = false;
};

// Opens a trace file for writing (appending or from empty). A new file is
// created readable by its owner only; an existing one keeps its mode, except
// that a trace that will show secrets (KeepSecrets) is made its owner's only.
bool OpenTraceFile(std::ofstream& file, const std::string& path, bool append, bool showsSecrets = false);

class TracingSerialPort : public SerialPort {
 public:
  explicit TracingSerialPort(SerialPort& inner);
  ~TracingSerialPort() override;
  TracingSerialPort(const TracingSerialPort&) = delete;
  TracingSerialPort& operator=(const TracingSerialPort&) = delete;

  // nullptr switches the trace off.
  void SetLog(SerialTraceLog* log) { log_ = log; }

  bool Open(const PortSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return inner_.IsOpen(); }
  void ClearBuffers() override { inner_.ClearBuffers(); }
  void SetReceiveThreshold(std::size_t bytes) override { inner_.SetReceiveThreshold(bytes); }
  void Write(std::span<const std::uint8_t> bytes) override;
  std::optional<PortProblem> OpenProblem() const override { return inner_.OpenProblem(); }

 private:
  SerialPort& inner_;
  SerialTraceLog* log_ = nullptr;
};

}  // namespace tolvaro
