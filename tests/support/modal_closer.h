#pragma once
// Closes the modal window of a given object name as soon as it is shown, for
// Qt tests that drive a command which opens one; tells what it closed.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace tolvaro::test {

struct ModalCloser {
  QTimer timer;
  QString closed;
  explicit ModalCloser(const QString& name) {
    QObject::connect(&timer, &QTimer::timeout, [this, name] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() == name) {
        closed = name;
        modal->close();
      }
    });
    timer.start(20);
  }
};

}  // namespace tolvaro::test
