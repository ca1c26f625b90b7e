#pragma once
// A radio played by radio-sim on a pseudo-terminal of its own, for the Qt
// tests that talk to a radio through a real serial device.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace tolvaro::test {

class SimRadio {
 public:
  // The radio-sim built beside the test program.
  static QString Program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/radio-sim"); }
  static bool Built() { return QFile::exists(Program()); }

  // Starts a radio with radio-sim's `options` and waits for the path of its
  // terminal; Pty() stays empty when it did not start.
  explicit SimRadio(QStringList options) {
    options << QStringLiteral("--idle-timeout") << QStringLiteral("60");
    process_.start(Program(), options);
    if (!process_.waitForStarted()) return;
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    if (process_.canReadLine()) pty_ = QString::fromLocal8Bit(process_.readLine()).trimmed().toStdString();
  }
  SimRadio(const SimRadio&) = delete;
  SimRadio& operator=(const SimRadio&) = delete;
  ~SimRadio() {
    if (process_.state() != QProcess::NotRunning) Kill();
  }

  const std::string& Pty() const { return pty_; }

  // Stops the radio as SIGTERM does: it saves its memory (--save) and exits.
  // Its exit status; -1 when it did not end in time or crashed.
  int Stop() {
    process_.terminate();
    if (!process_.waitForFinished(10000) || process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
  }

  // Kills the radio at once, as a cable pulled out does; true when it is gone.
  bool Kill() {
    process_.kill();
    return process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
  std::string pty_;
};

}  // namespace tolvaro::test
