/*
 * A dialog that edits the test data in form_, one two-character field per entry, laid out eight to
 * a column. Widgets and form meet only at fixed points: TakeFields copies the field texts into
 * form_ before load, save and accept, and ShowFields copies them back at construction and after a
 * load. An event filter on every field lets through only characters that TestDataKeyFilter
 * accepts, and makes Return move to the next field.
 */
#include "testmode/test_data_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"

namespace tolvaro {

TestDataDialog::TestDataDialog(TestDataState& state, const Language& language, Prompt& prompt,
                               FileChooser& chooser, QWidget* parent)
    : QDialog(parent), form_(state), language_(language.Index()), prompt_(prompt), chooser_(chooser) {
  setObjectName(QStringLiteral("FrmTestData"));
  const TestDataTexts texts = TestDataDialogTexts(language_);
  setWindowTitle(QTitle(texts.caption));

  // Two columns of eight byte fields, each with its label.
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < kTestDataSize; ++i) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    field->setMaxLength(2);
    // Three wide characters plus a margin fit the two characters a field holds.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->installEventFilter(this);
    auto* label = new QLabel(QText(texts.labels[i]), this);
    label->setBuddy(field);
    // Entry i goes to row i % 8 of column pair i / 8: entry 10 lands in row 2, label in column 2
    // and field in column 3.
    const int row = static_cast<int>(i % 8);
    const int column = static_cast<int>(i / 8) * 2;
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    fields_[i] = field;
  }
  // Keeps at least 140 pixels for the second pair's label column, which also spaces the two pairs
  // apart.
  grid->setColumnMinimumWidth(2, 140);

  load_ = new QPushButton(QText(texts.load), this);
  save_ = new QPushButton(QText(texts.save), this);
  // Neither button takes over as the dialog's default button when it gets focus.
  load_->setAutoDefault(false);
  save_->setAutoDefault(false);
  connect(load_, &QPushButton::clicked, this, [this] {
    // The typed values go into the form first; the fields are refreshed only when Load succeeds,
    // so a failed load leaves what the user typed.
    TakeFields();
    if (form_.Load(chooser_, language_)) ShowFields();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    // Save writes what the fields show now, not the values last loaded.
    TakeFields();
    form_.Save(chooser_, prompt_, language_);
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(load_);
  buttons->addWidget(save_);
  buttons->addStretch();
  buttons->addWidget(OkCancelButtons(this, language));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  ShowFields();
}

void TestDataDialog::ShowFields() {
  for (std::size_t i = 0; i < kTestDataSize; ++i) fields_[i]->setText(QRecordText(form_.Fields()[i]));
}

void TestDataDialog::TakeFields() {
  for (std::size_t i = 0; i < kTestDataSize; ++i) form_.Fields()[i] = RecordBytes(fields_[i]->text());
}

void TestDataDialog::accept() {
  TakeFields();
  // Accept checks the form and reports through prompt_; false keeps the dialog open.
  if (!form_.Accept(prompt_, language_)) {
    // The dialog stays open on the field to mend.
    if (const auto bad = form_.FirstBadField()) {
      fields_[*bad]->setFocus();
      fields_[*bad]->selectAll();
    }
    return;
  }
  QDialog::accept();
}

bool TestDataDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (!field) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // Entering a field selects its whole text (after the click has placed the cursor).
    QTimer::singleShot(0, field, &QLineEdit::selectAll);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Return and Enter are consumed here, so they move between fields and never accept the dialog.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    focusNextChild();
    return true;
  }
  // Cut, copy and paste are swallowed: only typed digits reach a field.
  if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
    return true;
  }
  const QString text = key->text();
  // Keys without a single printable character, such as arrows, Backspace and Delete, reach the
  // field unfiltered.
  if (text.size() != 1 || !text[0].isPrint()) return false;  // navigation and editing keys
  const char16_t typed = text[0].unicode();
  // Non-ASCII characters are refused without asking the filter. An accepted key is inserted as the
  // character the filter returns, which may differ from the one typed, and the original key is
  // swallowed either way.
  const auto taken = typed < 128 ? TestDataKeyFilter(static_cast<char>(typed)) : std::nullopt;
  if (taken) field->insert(QString(QChar(*taken)));
  return true;
}

}  // namespace tolvaro
