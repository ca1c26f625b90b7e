#pragma once
// What ties the program to one radio: the serial port and response timer on
// Qt, and the port wrapped for an optional serial trace.

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "link/serial_port_qt.h"
#include "link/serial_trace.h"

namespace tolvaro::cli {

struct RadioWire {
  RadioWire() : traced(port) {}
  RadioWire(const RadioWire&) = delete;
  RadioWire& operator=(const RadioWire&) = delete;

  // Starts a serial trace into `path`; false when the file cannot be written
  // (or, for a trace showing secrets, cannot be made its owner's only).
  bool StartTrace(const std::string& path, bool showsSecrets) {
    if (!OpenTraceFile(traceFile, path, false, showsSecrets)) return false;
    trace = std::make_unique<SerialTraceLog>(traceFile, [] {
      return std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    });
    trace->KeepSecrets(showsSecrets);
    traced.SetLog(trace.get());
    return true;
  }

  QtSerialPort port;
  TracingSerialPort traced;
  QtTimer timer;
  std::ofstream traceFile;
  std::unique_ptr<SerialTraceLog> trace;
};

}  // namespace tolvaro::cli
