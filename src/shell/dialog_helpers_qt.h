#pragma once
// Small helpers shared by the dialogs: the window title and the OK/Cancel row.
// Text conversions are in text/qstring_text_qt.h.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>
#include <string>

#include "text/language.h"
#include "text/qstring_text_qt.h"
#include "text/title_text.h"

namespace tolvaro {

// A caption as a window title: without its keyboard accelerator.
inline QString QTitle(const std::string& s) { return QText(TitleText(s)); }

// OK and Cancel with the captions TextKey::Ok and TextKey::Cancel; wired to accept/reject.
inline QDialogButtonBox* OkCancelButtons(QDialog* dialog, const Language& language) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CommandOK"));
  box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CommandCancel"));
  if (const auto ok = language.Text(TextKey::Ok); !ok.empty()) box->button(QDialogButtonBox::Ok)->setText(QText(ok));
  if (const auto cancel = language.Text(TextKey::Cancel); !cancel.empty())
    box->button(QDialogButtonBox::Cancel)->setText(QText(cancel));
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

}  // namespace tolvaro
