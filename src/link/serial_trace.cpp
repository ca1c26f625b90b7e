#include "link/serial_trace.h"

#include <cstdio>
#include <string>

namespace tolvaro {

void SerialTraceLog::Begin(std::string_view what) {
  origin_ = now_();
  out_ << "# " << what << '\n';
  out_.flush();
}

void SerialTraceLog::Stamp(std::string_view direction) {
  const auto ms = (now_() - origin_) / 1000;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%8lld ms  ", static_cast<long long>(ms));
  out_ << stamp << direction;
}

void SerialTraceLog::Line(std::string_view direction, std::span<const std::uint8_t> bytes) {
  Stamp(direction);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 3);
  for (const auto b : bytes) {
    hex.push_back(' ');
    hex.push_back(kHex[b >> 4U]);
    hex.push_back(kHex[b & 0x0FU]);
  }
  out_ << ' ' << hex << '\n';
  out_.flush();
}

void SerialTraceLog::Note(std::string_view text) {
  Stamp("--");
  out_ << "  " << text << '\n';
  out_.flush();
}

TracingSerialPort::TracingSerialPort(SerialPort& inner) : inner_(inner) {
  inner_.SetReceiveHandler([this](std::span<const std::uint8_t> bytes) {
    if (log_ != nullptr) log_->Received(bytes);
    Deliver(bytes);
  });
  inner_.SetLostHandler([this] {
    if (log_ != nullptr) log_->Note("port lost");
    ReportLost();
  });
}

TracingSerialPort::~TracingSerialPort() {
  inner_.SetReceiveHandler(nullptr);
  inner_.SetLostHandler(nullptr);
}

bool TracingSerialPort::Open(const PortSettings& settings) {
  const bool ok = inner_.Open(settings);
  if (log_ != nullptr)
    log_->Note((ok ? "open " : "cannot open ") + settings.port + " " + LineSettingsText(settings) +
               " handshaking " + std::to_string(settings.handshaking));
  return ok;
}

void TracingSerialPort::Close() {
  if (log_ != nullptr && inner_.IsOpen()) log_->Note("close");
  inner_.Close();
}

void TracingSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (log_ != nullptr) log_->Sent(bytes);
  inner_.Write(bytes);
}

}  // namespace tolvaro
