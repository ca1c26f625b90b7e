#include "link/serial_port_qt.h"

#include <QSerialPortInfo>
#include <algorithm>

#include "text/qstring_text_qt.h"

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace tolvaro {

QtSerialPort::QtSerialPort() {
  QObject::connect(&port_, &QSerialPort::readyRead, [this] { OnReadyRead(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
    // A hang-up or an unplugged adapter shows as a resource, read or write
    // error, repeated as long as the port stays open.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError)
      OnPortFailed();
  });
}

QtSerialPort::~QtSerialPort() { Close(); }

bool QtSerialPort::Open(const PortSettings& settings) {
  Close();
  ++opens_;
  waiting_.Clear();
  port_.clearError();
  problem_.reset();
  // A full path ("/dev/pts/4") is used as it is; a name is looked up in /dev.
  port_.setPortName(QPath(settings.port));
  if (!port_.open(QIODevice::ReadWrite)) {
    lastError_ = Utf8Text(port_.errorString());
    // Qt reports a refused open (no permission, a lock file, a port in
    // exclusive use) as a permission error; find out which.
    problem_ = DiagnosePortOpen(settings.port, port_.error() == QSerialPort::PermissionError);
    return false;
  }
  const auto flow = settings.handshaking == 1   ? QSerialPort::SoftwareControl
                    : settings.handshaking >= 2 ? QSerialPort::HardwareControl
                                                : QSerialPort::NoFlowControl;
  const bool configured = port_.setBaudRate(kBaudRate) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) &&
                          port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                          port_.setFlowControl(flow);
  if (!configured) {
    lastError_ = Utf8Text(port_.errorString());
    port_.close();
    return false;
  }
#ifdef __linux__
  if (settings.handshaking == 3) {
    // RTS and XON/XOFF together: Qt offers one or the other, so add the
    // software handshake on top of the hardware one.
    termios tio{};
    if (tcgetattr(static_cast<int>(port_.handle()), &tio) == 0) {
      tio.c_iflag |= IXON | IXOFF;
      tcsetattr(static_cast<int>(port_.handle()), TCSANOW, &tio);
    }
  }
  RequestLowLatency(static_cast<int>(port_.handle()));
#endif
  lastError_.clear();
  return true;
}

void QtSerialPort::Close() {
  if (port_.isOpen()) port_.close();
  waiting_.Clear();
}

void QtSerialPort::ClearBuffers() {
  if (port_.isOpen()) {
    port_.clear(QSerialPort::AllDirections);
    port_.readAll();  // bytes Qt had already taken from the driver
  }
  waiting_.Clear();
}

void QtSerialPort::SetReceiveThreshold(std::size_t bytes) {
  waiting_.SetThreshold(bytes);
#ifdef __linux__
  // Let the terminal driver hold back the wake-up until the whole reply is
  // there (VMIN with VTIME 0 makes poll wait for that many bytes), instead of
  // waking the program for the echo alone. Reads stay non-blocking.
  if (!port_.isOpen()) return;
  const int fd = static_cast<int>(port_.handle());
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  tio.c_cc[VMIN] = static_cast<cc_t>(bytes == 0 ? 1 : bytes > 255 ? 255 : bytes);
  tio.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &tio);
#endif
}

void QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (!port_.isOpen()) return;
  port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  // Hand the command to the driver now rather than on the next turn of the
  // event loop: every reply waits for it.
  port_.flush();
}

void QtSerialPort::OnPortFailed() {
  if (!port_.isOpen()) return;
  lastError_ = Utf8Text(port_.errorString());
  Close();
  // The error may be raised inside a call from the engine (a write): tell it
  // once that call has returned, unless the port was opened again meanwhile.
  QTimer::singleShot(0, &port_, [this, opening = opens_] {
    if (opening == opens_) ReportLost();
  });
}

void QtSerialPort::OnReadyRead() {
  const QByteArray data = port_.readAll();
  if (data.isEmpty()) {
    // Readable with nothing to read: end of file, the other end hung up.
    if (port_.error() != QSerialPort::NoError) OnPortFailed();
    return;
  }
  const auto* first = reinterpret_cast<const std::uint8_t*>(data.constData());
  if (waiting_.Add(std::span(first, static_cast<std::size_t>(data.size())))) {
    const auto all = waiting_.Take();
    Deliver(all);
  }
}

QtTimer::QtTimer() {
  timer_.setSingleShot(true);
  // Never early: a coarse timer may fire up to 5 % before its time and so
  // take a reply that comes in time for silence.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Expire(); });
}

void QtTimer::Start(int milliseconds) { timer_.start(milliseconds); }

std::vector<std::string> ListSerialPorts() {
  std::vector<std::string> names;
  for (const auto& info : QSerialPortInfo::availablePorts()) names.push_back(PathBytes(info.portName()));
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void RequestLowLatency([[maybe_unused]] int fd) {
#ifdef __linux__
  serial_struct serial{};
  if (fd < 0 || ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
  serial.flags |= ASYNC_LOW_LATENCY;
  ioctl(fd, TIOCSSERIAL, &serial);
#endif
}

}  // namespace tolvaro
