#pragma once
// What the link engine needs from the outside world: a serial port and a
// one-shot response timer. The program supplies Qt adapters, the tests a
// virtual port and a manual clock. Both report their events through handlers
// that run on the engine's one thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "link/port_problem.h"

namespace tolvaro {

// Everything needed to open the cable's port. The line is always 9600 baud,
// no parity, 8 data bits ("9600,N,8," plus the stop bits).
struct PortSettings {
  std::string port;  // a device name ("ttyUSB0") or a full path ("/dev/pts/4")
  std::int16_t handshaking = 0;  // 0 none, 1 XON/XOFF, 2 RTS, 3 RTS and XON/XOFF
  std::int16_t stopBits = 1;
  friend bool operator==(const PortSettings&, const PortSettings&) = default;
};

inline constexpr int kBaudRate = 9600;

// The settings text of the line, such as "9600,N,8,1".
std::string LineSettingsText(const PortSettings& settings);
// The whole setting for people: port, line settings and handshaking, such as
// "ttyUSB0  9600,N,8,1  RTS" (nothing for no handshaking).
std::string PortSettingsText(const PortSettings& settings);

class SerialPort {
 public:
  using ReceiveHandler = std::function<void(std::span<const std::uint8_t>)>;
  using LostHandler = std::function<void()>;
  virtual ~SerialPort() = default;

  // Opens (or reopens) the port; false when it cannot be opened or configured.
  virtual bool Open(const PortSettings& settings) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Empties the transmit and receive buffers (bytes already received but not
  // yet delivered are dropped).
  virtual void ClearBuffers() = 0;
  // The handler runs once at least this many bytes are waiting, and receives
  // every waiting byte at once.
  virtual void SetReceiveThreshold(std::size_t bytes) = 0;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // Why the last Open failed, when the system tells something the user can
  // act on (not in the device's group, the port held by another program).
  virtual std::optional<PortProblem> OpenProblem() const { return std::nullopt; }
  void SetReceiveHandler(ReceiveHandler handler) { receive_ = std::move(handler); }
  // The port went away while open (the device was unplugged, the other end of
  // a pseudo-terminal hung up, a read or write failed for good). The port has
  // closed itself; the handler runs from the event loop, never from inside a
  // call into the port.
  void SetLostHandler(LostHandler handler) { lost_ = std::move(handler); }

 protected:
  void Deliver(std::span<const std::uint8_t> bytes) {
    if (receive_) receive_(bytes);
  }
  void ReportLost() {
    if (lost_) lost_();
  }

 private:
  ReceiveHandler receive_;
  LostHandler lost_;
};

class Timer {
 public:
  using ExpiryHandler = std::function<void()>;
  virtual ~Timer() = default;
  // Starts or restarts the one-shot timer.
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
  void SetExpiryHandler(ExpiryHandler handler) { expired_ = std::move(handler); }

 protected:
  void Expire() {
    if (expired_) expired_();
  }

 private:
  ExpiryHandler expired_;
};

// Collects received bytes until the threshold is reached, as the port's
// receive event does: the caller hands in what arrived and gets back the
// whole waiting buffer once it is long enough.
class ReceiveAccumulator {
 public:
  void SetThreshold(std::size_t bytes) { threshold_ = bytes == 0 ? 1 : bytes; }
  void Clear() { waiting_.clear(); }
  // Adds bytes; true when the waiting bytes (see Take) reach the threshold.
  bool Add(std::span<const std::uint8_t> bytes) {
    waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
    return waiting_.size() >= threshold_;
  }
  std::vector<std::uint8_t> Take() { return std::exchange(waiting_, {}); }

 private:
  std::size_t threshold_ = 1;
  std::vector<std::uint8_t> waiting_;
};

}  // namespace tolvaro
