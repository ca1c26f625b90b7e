/*
 * Masks the programming password in traced bytes and writes the trace lines. PasswordMask keeps a
 * rolling window of the last four bytes to spot the password block's frame head, then counts frame
 * positions, so the head may come in any chunk. SerialTraceLog stamps each line with the time
 * since Begin, hexes it through one mask per direction and flushes every line, latching the first
 * write failure. TracingSerialPort takes over the inner port's handlers and logs around the calls
 * it forwards.
 */
#include "link/serial_trace.h"

#include <cstdio>
#include <string>

#include "core/platform_files.h"
#include "core/private_files.h"

namespace tolvaro {

namespace {

// 'W' 00 40 10: the head of a data frame of the password block.
constexpr std::uint32_t kPasswordFrameHead = 0x57004010U;
// Indices count from the frame's first byte: the head takes 0..3, so data byte 12 sits at 4 + 12 =
// 16.
constexpr int kFirstPasswordByte = 4 + 12;  // frame index: head, then data bytes 12..15
constexpr int kLastPasswordByte = 4 + 15;
constexpr int kChecksumByte = 20;
constexpr int kLastFrameByte = 21;

}  // namespace

std::vector<bool> PasswordMask::Secrets(std::span<const std::uint8_t> chunk) {
  std::vector<bool> secret(chunk.size(), false);
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    // Shifting by 8 pushes the oldest byte out of the 32 bits, so after the bytes 57 00 40 10 the
    // value equals the head.
    last_ = (last_ << 8U) | chunk[i];
    if (inFrame_ >= 0) {
      ++inFrame_;
      secret[i] = (inFrame_ >= kFirstPasswordByte && inFrame_ <= kLastPasswordByte) || inFrame_ == kChecksumByte;
      if (inFrame_ == kLastFrameByte) inFrame_ = -1;
    } else if (last_ == kPasswordFrameHead) {
      // 3 is the head's own last index, so the next byte counts as 4, data byte 0; inside a frame
      // the head is not looked for.
      inFrame_ = 3;
    }
  }
  return secret;
}

void SerialTraceLog::Flush() {
  out_.flush();
  // A failed stream stays failed, so the handler runs once and Writable then stops all later
  // output.
  if (out_ || failedOnce_) return;
  failedOnce_ = true;
  if (failed_) failed_();
}

void SerialTraceLog::Begin(std::string_view what) {
  origin_ = now_();
  if (!Writable()) return;
  out_ << "# " << what << '\n';
  Flush();
}

void SerialTraceLog::Stamp(std::string_view direction) {
  // Microseconds to whole milliseconds, truncated: 12 700 µs after Begin prints as 12 ms.
  const auto ms = (now_() - origin_) / 1000;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%8lld ms  ", static_cast<long long>(ms));
  out_ << stamp << direction;
}

void SerialTraceLog::Line(std::string_view direction, std::span<const std::uint8_t> bytes, PasswordMask& mask) {
  // The mask follows the stream even when the trace cannot be written, so
  // that it never loses its place.
  const auto secret = mask.Secrets(bytes);
  if (!Writable()) return;
  Stamp(direction);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    hex.push_back(' ');
    if (secret[i] && !keepSecrets_) {
      hex.append("**");
      continue;
    }
    hex.push_back(kHex[bytes[i] >> 4U]);
    hex.push_back(kHex[bytes[i] & 0x0FU]);
  }
  out_ << ' ' << hex << '\n';
  Flush();
}

void SerialTraceLog::Note(std::string_view text) {
  if (!Writable()) return;
  Stamp("--");
  out_ << "  " << text << '\n';
  Flush();
}

bool OpenTraceFile(std::ofstream& file, const std::string& path, bool append, bool showsSecrets) {
  // The stream would create the file with the umask's mode: make it first.
  if (!CreatePrivateFile(path, showsSecrets)) return false;
  file.open(platform::NativePath(path), std::ios::binary | std::ios::out | (append ? std::ios::app : std::ios::trunc));
  return file.is_open();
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

// The handlers capture this, so they are removed before this object goes while the inner port
// lives on.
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
