#pragma once
// Small helpers shared by the dialogs: the window title, the OK/Cancel row,
// the form layout of the editors and the look of fields that only show a value.
// Text conversions are in text/qstring_text_qt.h.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <string>

#include "text/language.h"
#include "text/language_keys.h"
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

// A form whose captions line up on the right, next to their fields.
inline QFormLayout* RightAligned() {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return form;
}

// A field that shows a value the user cannot change: read-only, on the
// window's background instead of an entry's, with the arrow pointer instead
// of the text cursor, so it does not look like a place to type. Its text can
// still be selected and copied.
inline void ShowReadOnly(QLineEdit* field) {
  field->setReadOnly(true);
  QPalette palette = field->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
  field->setPalette(palette);
  field->setCursor(Qt::ArrowCursor);
}

}  // namespace tolvaro
