#pragma once
// The splash window: the start picture of the language for two seconds or
// until it is clicked; a plain title card when the picture is missing.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace tolvaro {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  // `done` runs once, when the timer fires or the picture is clicked.
  SplashWindow(const std::string& picturePath, std::function<void()> done, int milliseconds = 2000);
  bool ShowsPicture() const { return hasPicture_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Finish();
  QPixmap picture_;
  bool hasPicture_ = false;
  std::function<void()> done_;
  QTimer timer_;
};

}  // namespace tolvaro
