/*
 * Shows form-model state in Qt widgets with signals blocked, so displaying a value never reaches
 * the dialogs' change handlers as a user change. Also builds the named lists and labelled rows
 * that the editors share.
 */
#include "editors/editor_widgets_qt.h"

#include "shell/list_width_qt.h"

#include <QSignalBlocker>

namespace tolvaro {

namespace {

QStringList ListTexts(const ComboList& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) texts.append(QText(item));
  return texts;
}

}  // namespace

void ShowList(QComboBox* combo, const EditorList& list) {
  const QSignalBlocker block(combo);
  // Items are compared text by text. Refilling only on a difference leaves the items and width
  // alone when the model has only moved its position.
  bool same = combo->count() == list.Size();
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i) == QText(list.items[static_cast<std::size_t>(i)]);
  if (!same) {
    const QStringList items = ListTexts(list.items);
    combo->clear();
    combo->addItems(items);
    FitListWidth(combo, items);
  }
  // Position -1 leaves no item selected.
  combo->setCurrentIndex(list.position);
}

void ShowCheck(QCheckBox* box, bool checked) {
  const QSignalBlocker block(box);
  box->setChecked(checked);
}

void ShowRecordText(QLineEdit* field, const std::string& bytes) {
  const QString shown = QRecordText(bytes);
  // Skipping an unchanged text avoids setText, which would move the cursor of a field the user is
  // typing in.
  if (field->text() == shown) return;
  const QSignalBlocker block(field);
  field->setText(shown);
}

void FillList(QComboBox* list, const ComboList& items, int index) {
  const QSignalBlocker block(list);
  list->clear();
  const QStringList texts = ListTexts(items);
  list->addItems(texts);
  FitListWidth(list, texts);
  // An index outside the list selects the first item.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

QLabel* AddRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* field) {
  auto* caption = new QLabel(label);
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption->setBuddy(field);
  grid->addWidget(caption, row, column);
  grid->addWidget(field, row, column + 1);
  return caption;
}

}  // namespace tolvaro
