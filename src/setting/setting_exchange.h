#pragma once
// The setting program's exchange with the radio: reads the identity area
// (blocks 0x0010..0x00F0) or writes the band, the band-setting, killed and
// stunned flags, the programming password and the dealer data back. It uses
// the link's frames, checksum and echo rule over the same SerialPort and Timer
// interfaces, but is simpler than the programming link: it always opens with
// the factory wake-up, asks for no identity and no password, and gives up on
// the first silence of 500 ms.
//
//   read:  wake-up, R 0010 .. R 00F0, END
//   write: wake-up, R 0010, W 0010, R 0040, W 0040,
//          W 0010, W 0060, W 0070, W 0080, W 0090, END
//
// The write patches the radio's own blocks 0x0010 and 0x0040, so it changes
// only image bytes 0x17, 0x1D (bit 2), 0x1E (bits 0 and 1), 0x4C..0x4F and
// 0x60..0x9F.
//
// A write sends every dealer field of the window, so it is refused until a
// read has completed in this run on the same port: a write from an empty
// window would erase the radio's dealer data and password. The block 0x0010
// the write reads first must also match the read's in every bit the write does
// not change; otherwise another radio is on the cable and the write stops
// before it sends anything.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "link/frames.h"
#include "link/serial_port.h"
#include "setting/setting_record.h"
#include "setting/setting_texts.h"
#include "text/language.h"

namespace tolvaro {

enum class SetMode : std::int16_t { Idle = 0, Read = 1, Write = 2 };

// The step of a setting exchange.
enum class SettingStep : std::int16_t {
  Idle = 0,
  WakeUp = 1,           // waiting for 'Z' 'T' 06
  ReadBlocks = 3,       // read: waiting for the block requested
  RadioBand = 41,       // write: waiting for the radio's block 0x0010
  BandWritten = 4,      // write: waiting for the ack of block 0x0010
  Password = 5,         // write: waiting for the radio's block 0x0040
  PasswordWritten = 6,  // write: waiting for the ack of block 0x0040
  BlockList = 7,        // write: waiting for the ack of a block of the list
  End = 69,             // waiting for the ack of END
};

inline constexpr int kSettingTimerMs = 500;
// The blocks the last write step sends, in order.
inline constexpr std::array<std::uint16_t, 5> kSettingWriteList = {0x0010, 0x0060, 0x0070, 0x0080, 0x0090};
// The accumulation buffer keeps at most this many bytes of one reply.
inline constexpr std::size_t kSettingReceiveLimit = 101;

enum class SettingOutcome {
  Completed,
  NoPort,
  PortError,
  CommunicationError,
  PortLost,
  NotRead,     // a write before a read of the radio on this port
  OtherRadio,  // a write found another radio than the one read
};

// What the exchange asks of the window around it.
class SettingHost {
 public:
  virtual ~SettingHost() = default;
  // Takes the window's controls into the record, checking the band against
  // the record's band code (which the exchange has set to the radio's).
  virtual void GetDataByShow(SettingRecord& record) = 0;
  // Puts the record into the controls.
  virtual void ShowByData(const SettingRecord& record) = 0;
  // No port is chosen: the port list is built again.
  virtual void RefreshPorts() {}
  // The exchange is over (after its message has been shown).
  virtual void ExchangeFinished(SetMode /*mode*/, SettingOutcome /*outcome*/) {}
};

struct SettingContext {
  SettingRecord& record;
  SerialPort& port;
  Timer& timer;
  Prompt& prompt;
  SettingHost& host;
  LanguageIndex language = LanguageIndex::English;
};

class SettingExchange {
 public:
  explicit SettingExchange(SettingContext context);
  ~SettingExchange();
  SettingExchange(const SettingExchange&) = delete;
  SettingExchange& operator=(const SettingExchange&) = delete;

  // The port of the next exchange: a device name, a path, or empty for none.
  void SetPort(std::string port) { port_ = std::move(port); }
  const std::string& Port() const { return port_; }

  // The Read and Write buttons. True when the exchange started; its end comes
  // through SettingHost::ExchangeFinished. Refused while one is running.
  bool StartRead();
  bool StartWrite();
  // Ends a running exchange without a message (the window is closing).
  void Cancel();

  void OnDataReceived(std::span<const std::uint8_t> bytes);
  void OnTimerExpired();
  // The port went away (the cable was pulled): the exchange ends at once.
  void OnPortLost();

  SetMode Mode() const { return mode_; }
  SettingStep Step() const { return step_; }
  bool Busy() const { return mode_ != SetMode::Idle; }
  // The identity area as far as the last exchange filled it.
  const SettingBuffer& Buffer() const { return buffer_; }
  // Whether a read completed in this run on `port`, so a write may go there.
  bool HasRead(const std::string& port) const { return lastRead_ && lastRead_->port == port; }

 private:
  // What the last command expects back; nothing while a question is open.
  enum class Expect { Nothing, WakeUpAck, Block, Ack };

  bool Begin(SetMode mode);
  void Send(std::span<const std::uint8_t> bytes, std::size_t replyLength, Expect expect);
  void SendReadRequest(std::uint16_t address);
  void SendBlock(std::uint16_t address);
  void SendEnd();
  void NextStep();
  void EncodeForWrite();
  void Finish(SettingOutcome outcome);
  bool SameRadioAsRead(std::uint16_t block) const;
  void Tell(SetText text, PromptIcon icon);

  SettingContext context_;
  std::string port_;
  SetMode mode_ = SetMode::Idle;
  SettingStep step_ = SettingStep::Idle;
  std::uint16_t address_ = 0;      // block requested or sent last
  std::size_t listIndex_ = 0;      // position in kSettingWriteList
  std::size_t echoLength_ = 0;
  Expect expect_ = Expect::Nothing;
  std::vector<std::uint8_t> received_;
  frame::DataFrame lastFrame_{};
  int resendsOfFrame_ = 0;
  std::uint8_t radioBand_ = 0;     // byte 23 as the radio sent it in this write
  SettingBuffer buffer_;
  // The last read that completed: its port and the identity area it found.
  struct ReadRadio {
    std::string port;
    SettingBuffer buffer;
  };
  std::optional<ReadRadio> lastRead_;
};

}  // namespace tolvaro
