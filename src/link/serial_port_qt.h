#pragma once
// The link's port and response timer on Qt: QSerialPort and QTimer, with the
// receive threshold emulated (bytes are collected until the expected count
// has arrived, then handed over all at once), and the port list of the system.

#include <QSerialPort>
#include <QTimer>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace tolvaro {

class QtSerialPort : public SerialPort {
 public:
  QtSerialPort();
  ~QtSerialPort() override;

  // 9600 baud, 8 data bits, no parity, the stop bits and handshaking of the
  // settings. False (the port closed) when the port cannot be opened or set up.
  bool Open(const PortSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  void ClearBuffers() override;
  void SetReceiveThreshold(std::size_t bytes) override;
  void Write(std::span<const std::uint8_t> bytes) override;

  // The system's text for the last failure to open, for diagnostics.
  std::string LastError() const { return lastError_; }
  std::optional<PortProblem> OpenProblem() const override { return problem_; }

 private:
  void OnReadyRead();
  // A read or write failed for good: close and report the loss once, from
  // the event loop.
  void OnPortFailed();

  QSerialPort port_;
  ReceiveAccumulator waiting_;
  std::string lastError_;
  std::optional<PortProblem> problem_;
  std::uint64_t opens_ = 0;  // a loss report of an earlier opening is dropped
};

class QtTimer : public Timer {
 public:
  QtTimer();
  void Start(int milliseconds) override;
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

// The serial devices of the system by name ("ttyUSB0", "ttyS0"), sorted.
std::vector<std::string> ListSerialPorts();

// Asks the driver to hand over received bytes at once instead of waiting for
// its latency timer (16 ms on common USB adapters, which would add about 16 s
// to a full read). Drivers that refuse are left as they are.
void RequestLowLatency(int fd);

}  // namespace tolvaro
