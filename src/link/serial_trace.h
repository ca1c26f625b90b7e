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

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "link/serial_port.h"

namespace tolvaro {

class SerialTraceLog {
 public:
  using Clock = std::function<std::int64_t()>;  // microseconds, any origin
  SerialTraceLog(std::ostream& out, Clock nowMicros) : out_(out), now_(std::move(nowMicros)) {}

  // A new exchange: the time origin moves to now and a heading is written.
  void Begin(std::string_view what);
  void Sent(std::span<const std::uint8_t> bytes) { Line("TX", bytes); }
  void Received(std::span<const std::uint8_t> bytes) { Line("RX", bytes); }
  void Note(std::string_view text);

 private:
  void Stamp(std::string_view direction);
  void Line(std::string_view direction, std::span<const std::uint8_t> bytes);

  std::ostream& out_;
  Clock now_;
  std::int64_t origin_ = 0;
};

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

 private:
  SerialPort& inner_;
  SerialTraceLog* log_ = nullptr;
};

}  // namespace tolvaro
