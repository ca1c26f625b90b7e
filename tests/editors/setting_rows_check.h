#pragma once
// Every setting row of a signalling editor has its widget in the dialog:
// found by the row's object name, beside the row's caption, shown unless the
// row keeps it hidden.

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <span>

#include "editors/signalling_setting_rows.h"
#include "text/language.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

template <typename Row>
void CheckSettingRows(QWidget* dialog, std::span<const Row> rows, const Language& language) {
  const auto labels = dialog->findChildren<QLabel*>();
  for (const Row& row : rows) {
    QWidget* widget = dialog->findChild<QWidget*>(QAscii(row.objectName));
    QVERIFY2(widget != nullptr, row.field.data());
    const auto caption = std::find_if(labels.begin(), labels.end(), [widget](QLabel* l) { return l->buddy() == widget; });
    QVERIFY2(caption != labels.end(), row.field.data());
    QCOMPARE((*caption)->text(), QText(CaptionText(row.caption, language)));
    QCOMPARE(widget->isVisibleTo(dialog), !row.hiddenInDialog);
  }
}

}  // namespace tolvaro
