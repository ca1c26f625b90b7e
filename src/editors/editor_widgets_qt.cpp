#include "editors/editor_widgets_qt.h"

#include "shell/list_width_qt.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace tolvaro {

QValidator::State FilterValidator::validate(QString& input, int& pos) const {
  QString kept;
  int keptBeforeCursor = 0;
  for (int i = 0; i < input.size(); ++i) {
    const char16_t c = input[i].unicode();
    const auto taken = c < 128 ? filter_(static_cast<char>(c)) : std::nullopt;
    if (!taken) continue;
    kept.append(QChar(*taken));
    if (i < pos) ++keptBeforeCursor;
  }
  input = kept;
  pos = keptBeforeCursor;
  return Acceptable;
}

void EditorDialog::Guard(QLineEdit* field, KeyFilter filter, int maxLength, bool contextMenu) {
  field->setValidator(new FilterValidator(filter, field));
  field->setMaxLength(maxLength);
  if (!contextMenu) field->setContextMenuPolicy(Qt::NoContextMenu);
  field->installEventFilter(this);
}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool EditorDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (!field) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // After the click has placed the cursor.
    QTimer::singleShot(0, field, &QLineEdit::selectAll);
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
      return true;
  }
  return false;
}

void ShowList(QComboBox* combo, const EditorList& list) {
  const QSignalBlocker block(combo);
  bool same = combo->count() == list.Size();
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i) == QString::fromStdString(list.items[static_cast<std::size_t>(i)]);
  if (!same) {
    QStringList items;
    items.reserve(list.Size());
    for (const auto& item : list.items) items.append(QString::fromStdString(item));
    combo->clear();
    combo->addItems(items);
    FitListWidth(combo, items);
  }
  combo->setCurrentIndex(list.position);
}

void ShowCheck(QCheckBox* box, bool checked) {
  const QSignalBlocker block(box);
  box->setChecked(checked);
}

void ShowText(QLineEdit* field, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (field->text() == shown) return;
  const QSignalBlocker block(field);
  field->setText(shown);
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
