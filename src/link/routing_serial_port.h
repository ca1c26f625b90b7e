#pragma once
// A port that hands every call to one of several ports, chosen by the port
// name at each Open: the application reaches a real device or its built-in
// virtual radio through one SerialPort, so one link engine serves both.

#include <functional>

#include "link/serial_port.h"

namespace tolvaro {

class RoutingSerialPort : public SerialPort {
 public:
  using Chooser = std::function<SerialPort&(const PortSettings&)>;
  explicit RoutingSerialPort(Chooser choose) : choose_(std::move(choose)) {}

  bool Open(const PortSettings& settings) override {
    Close();
    current_ = &choose_(settings);
    current_->SetReceiveHandler([this](std::span<const std::uint8_t> bytes) { Deliver(bytes); });
    current_->SetLostHandler([this] { ReportLost(); });
    return current_->Open(settings);
  }
  void Close() override {
    if (current_ != nullptr) current_->Close();
  }
  bool IsOpen() const override { return current_ != nullptr && current_->IsOpen(); }
  void ClearBuffers() override {
    if (current_ != nullptr) current_->ClearBuffers();
  }
  void SetReceiveThreshold(std::size_t bytes) override {
    if (current_ != nullptr) current_->SetReceiveThreshold(bytes);
  }
  void Write(std::span<const std::uint8_t> bytes) override {
    if (current_ != nullptr) current_->Write(bytes);
  }
  std::optional<PortProblem> OpenProblem() const override {
    return current_ != nullptr ? current_->OpenProblem() : std::nullopt;
  }

 private:
  Chooser choose_;
  SerialPort* current_ = nullptr;  // not owned: the chooser's ports outlive this one
};

}  // namespace tolvaro
