#pragma once
// The progress window of a read or a write: the operation as its caption,
// "Completion percentage:", a bar and the figure. Modal for the application
// while the exchange runs; the user cannot close it, the exchange does.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <string>

namespace tolvaro {

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  ProgressDialog(const std::string& caption, const std::string& label, QWidget* parent = nullptr);
  void SetProgressValue(int percent);
  void SetCaption(const std::string& caption);
  int Value() const { return bar_->value(); }
  QString ValueText() const { return value_->text(); }

 protected:
  void reject() override {}  // Escape does not abandon a running exchange
  void closeEvent(QCloseEvent* event) override;

 private:
  QProgressBar* bar_;
  QLabel* value_;
};

}  // namespace tolvaro
