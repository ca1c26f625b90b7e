/*
 * Shows a frameless splash centred on the primary screen, painting either the loaded picture or a
 * drawn title card. It runs its callback once, from the single-shot timer or a mouse press,
 * whichever comes first.
 */
#include "shell/splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "shell/main_window_model.h"
#include "shell/small_forms.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

SplashWindow::SplashWindow(const std::string& picturePath, std::function<void()> done, int milliseconds)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), done_(std::move(done)) {
  setObjectName(QStringLiteral("frmSplash"));
  // load returns false for a missing or unreadable file; the card then uses a fixed 480 by 300
  // size.
  hasPicture_ = picture_.load(QPath(picturePath));
  setFixedSize(hasPicture_ ? picture_.size() : QSize(480, 300));
  // With no primary screen the window keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::Finish);
  timer_.start(milliseconds);
}

void SplashWindow::mousePressEvent(QMouseEvent*) { Finish(); }

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (hasPicture_) {
    p.drawPixmap(0, 0, picture_);
    return;
  }
  p.fillRect(rect(), QColor(24, 60, 110));
  p.setPen(Qt::white);
  QFont f = font();
  f.setPointSize(28);
  f.setBold(true);
  p.setFont(f);
  // The title's rectangle loses 40 pixels at the bottom and the version's gains a 60-pixel top
  // offset, so the two lines sit above and below the centre.
  p.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QAscii(kProgramTitle));
  f.setPointSize(11);
  f.setBold(false);
  p.setFont(f);
  p.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
             QStringLiteral("Version %1").arg(QAscii(kProgramVersion)));
}

void SplashWindow::Finish() {
  // An empty done_ marks a finished splash, so a click after the timer, or a call made during
  // close() or done(), does nothing.
  if (!done_) return;
  timer_.stop();
  auto done = std::move(done_);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly.
  done_ = nullptr;
  close();
  // The callback runs last, after the window has closed.
  done();
}

}  // namespace tolvaro
