#pragma once
// The progress window of a read or write: the operation's title, the label
// "Completion percentage:", a bar, the value as "N%" and a Cancel button.
// Modal while shown; the exchange closes it. Cancel (or Esc) asks the
// exchange to end; the window's close button does nothing.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <string_view>

namespace tolvaro {

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent = nullptr);

  void SetCaption(std::string_view caption);
  void SetLabel(std::string_view label);
  void SetProgressValue(int percent);
  void SetCancelCaption(std::string_view caption);
  // Runs on Cancel and Esc.
  void SetCancelHandler(std::function<void()> handler) { cancel_ = std::move(handler); }
  QPushButton* CancelButton() const { return cancelButton_; }
  int Value() const { return bar_->value(); }
  QString ValueText() const { return value_->text(); }

 protected:
  void reject() override;  // Esc: the same as Cancel
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QLabel* value_;
  QPushButton* cancelButton_;
  std::function<void()> cancel_;
};

}  // namespace tolvaro
