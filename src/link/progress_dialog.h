#pragma once
// The progress window of a read or write: the operation's title, the label
// "Completion percentage:", a bar and the value as "N%". Modal while shown;
// the exchange, not the user, closes it.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <string_view>

namespace tolvaro {

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent = nullptr);

  void SetCaption(std::string_view caption);
  void SetLabel(std::string_view label);
  void SetProgressValue(int percent);
  int Value() const { return bar_->value(); }
  QString ValueText() const { return value_->text(); }

 protected:
  void reject() override {}  // Esc does not abandon an exchange
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QLabel* value_;
};

}  // namespace tolvaro
