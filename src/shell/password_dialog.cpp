/*
 * A modal form that edits the programming password in one masked field, prefilled from `current`
 * and capped at kPasswordMaxLength characters, above OK and Cancel buttons. Password() turns the
 * edited text back into record bytes and normalizes it, so callers read it after the dialog is
 * accepted.
 */
#include "shell/password_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "link/password.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/small_forms.h"
#include "text/language_keys.h"

namespace tolvaro {

PasswordDialog::PasswordDialog(const std::string& current, const Language& language, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FrmPassWord"));
  setWindowTitle(QTitle(language.Text(TextKey::PasswordTitle)));
  field_ = new QLineEdit(QRecordText(current));
  field_->setObjectName(QStringLiteral("Text1"));
  field_->setEchoMode(QLineEdit::Password);
  field_->setMaxLength(kPasswordMaxLength);
  auto* fields = new QFormLayout;
  fields->addRow(new QLabel(QText(language.Text(TextKey::PasswordLabel))), field_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(OkCancelButtons(this, language));
}

std::string PasswordDialog::Password() const { return NormalizeEnteredPassword(RecordBytes(field_->text())); }

}  // namespace tolvaro
