#pragma once
// A message with a list under it: a short text (what happened), then the
// details (one line per refused row, say) in a read-only box that scrolls and
// whose text can be selected and copied, then OK. However long the list, the
// window fits on the screen. The prompt shows messages whose details are a
// list this way; views may also open it themselves.

#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QString>

namespace tolvaro {

class DetailsMessageDialog : public QDialog {
  Q_OBJECT
 public:
  DetailsMessageDialog(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& details,
                       QWidget* parent = nullptr);

  QPlainTextEdit* Details() const { return details_; }

 private:
  QPlainTextEdit* details_ = nullptr;
};

}  // namespace tolvaro
