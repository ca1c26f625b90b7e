/*
 * Builds the options dialog as a view over OptionEditorForm. Each combo box, check box and text
 * field writes the user's change straight into the form. Show then copies the whole form back into
 * the widgets and reapplies its enable and visibility rules. Shown lists are laid out two per grid
 * row, and hidden ones still get a combo box so Show can fill them. accept writes the form into
 * the AppState before the dialog closes.
 */
#include "editors/option_editor_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/option_settings.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"
#include "text/option_captions.h"

namespace tolvaro {

OptionEditorDialog::OptionEditorDialog(AppState& state, const Language& language, QWidget* parent)
    : EditorDialog(parent), state_(state), form_(state, language) {
  setObjectName(QStringLiteral("FrmOption"));
  setWindowTitle(QTitle(language.Text(option_caption::kOptionsTitle)));

  // The shown lists in two columns, the hidden ones carry their values only.
  // The channel display band has no label: it sits beside dual watch, which
  // the display mode sets with it.
  const int band = OptionListOf(option_field::kChannelDisplayBand);
  const int bandBeside = OptionListOf(option_field::kDualWatch);
  // After the form takes a pick, every widget is redrawn, because one choice can change whether
  // another list is enabled or visible.
  const auto pick = [this](int list, int position) {
    form_.Choose(list, position);
    Show();
  };
  auto* grid = new QGridLayout;
  int shown = 0;
  for (int i = 0; i < kOptionListCount; ++i) {
    // The band list is created inside the dual-watch pair when the loop reaches that list, so it
    // gets no label or grid slot of its own.
    if (i == band) continue;  // placed beside its neighbour below
    auto* combo = NewRowList(this, i, pick);
    lists_[static_cast<std::size_t>(i)] = combo;
    // Hidden combos stay in lists_ so Show still writes their values, but they take no grid slot
    // and do not advance `shown`.
    if (OptionListHidden(i)) {
      combo->setVisible(false);
      continue;
    }
    if (i == bandBeside) {
      auto* pair = new QWidget(this);
      auto* layout = new QHBoxLayout(pair);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(combo);
      auto* alt = NewRowList(pair, band, pick);
      lists_[static_cast<std::size_t>(band)] = alt;
      layout->addWidget(alt);
      // Label and widget go to row shown/2, at column 0 and 1 or at column 2 and 3; for example
      // the fourth shown list (shown 3) lands in row 1, columns 2 and 3.
      AddRow(grid, shown / 2, (shown % 2) * 2, QText(language.Text(OptionListLabelKey(i))), pair);
      ++shown;
      continue;
    }
    AddRow(grid, shown / 2, (shown % 2) * 2, QText(language.Text(OptionListLabelKey(i))), combo);
    ++shown;
  }
  // Columns 1 and 3 hold the widgets, so only the widgets widen with the dialog and the labels
  // keep their size.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  auto* checks = new QHBoxLayout;
  for (int j = 0; j < kOptionCheckCount; ++j) {
    auto* box = new QCheckBox(QText(language.Text(kOptionCheckRows[static_cast<std::size_t>(j)].label)), this);
    box->setObjectName(QStringLiteral("Check1_%1").arg(j));
    connect(box, &QCheckBox::toggled, this, [this, j](bool on) { form_.SetCheck(j, on); });
    checks_[static_cast<std::size_t>(j)] = box;
    if (OptionCheckHidden(j)) {
      box->setVisible(false);
    } else {
      checks->addWidget(box);
    }
  }
  checks->addStretch();

  auto* texts = new QGridLayout;
  auto* messageRow = new QWidget(this);
  auto* messageLayout = new QHBoxLayout(messageRow);
  messageLayout->setContentsMargins(0, 0, 0, 0);
  messageLayout->setSpacing(2);
  for (std::size_t i = 0; i < kPowerOnMessageBoxes; ++i) {
    auto* box = new QLineEdit(messageRow);
    box->setObjectName(QStringLiteral("Text1_%1").arg(i));
    ApplyTypingRule(box, NameKey, 1);
    // Each box is sized to fit two wide characters plus a small margin.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
    box->setAlignment(Qt::AlignCenter);
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      form_.SetMessageBox(i, RecordBytes(t));
      // textEdited fires only on the user's typing, not on the text Show sets, so focus moves on
      // only while typing; clearing a box leaves the focus where it is.
      if (!t.isEmpty()) focusNextChild();
    });
    messageLayout->addWidget(box);
    message_[i] = box;
  }
  messageLayout->addStretch();
  AddRow(texts, 0, 0, QText(language.Text(option_caption::kPowerOnMessage)), messageRow);
  passwordEnabled_ = new QCheckBox(QText(language.Text(option_caption::kPowerOnPassword)), this);
  passwordEnabled_->setObjectName(QStringLiteral("Check2"));
  // Calls Show so the password label and field appear or disappear with the check box.
  connect(passwordEnabled_, &QCheckBox::toggled, this, [this](bool on) {
    form_.SetPasswordEnabled(on);
    Show();
  });
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("Text2"));
  ApplyTypingRule(password_, DigitKey, static_cast<int>(kPowerOnPasswordDigits));
  connect(password_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetPassword(RecordBytes(t)); });
  auto* passwordRow = new QHBoxLayout;
  passwordRow->addWidget(passwordEnabled_);
  passwordLabel_ = new QLabel(QText(language.Text(option_caption::kOptionPassword)), this);
  passwordLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  passwordLabel_->setBuddy(password_);
  passwordRow->addWidget(passwordLabel_);
  passwordRow->addWidget(password_);
  passwordRow->addStretch();
  // Row 1, column 1 of the text grid sits under the message boxes' widget column, so the password
  // row lines up with them.
  texts->addLayout(passwordRow, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(checks);
  layout->addLayout(texts);
  layout->addWidget(OkCancelButtons(this, language));
  // The widgets are created empty; this first Show loads them with the form's values.
  Show();
}

void OptionEditorDialog::Show() {
  for (int i = 0; i < kOptionListCount; ++i) ShowList(lists_[static_cast<std::size_t>(i)], form_.lists[static_cast<std::size_t>(i)]);
  lists_[1]->setEnabled(form_.List1Enabled());
  lists_[18]->setVisible(form_.AltListVisible());
  for (int j = 0; j < kOptionCheckCount; ++j) ShowCheck(checks_[static_cast<std::size_t>(j)], form_.checks[static_cast<std::size_t>(j)]);
  for (std::size_t i = 0; i < kPowerOnMessageBoxes; ++i) ShowRecordText(message_[i], form_.message[i]);
  ShowCheck(passwordEnabled_, form_.passwordEnabled);
  ShowRecordText(password_, form_.password);
  passwordLabel_->setVisible(form_.PasswordVisible());
  // The label and its field are always hidden or shown together.
  password_->setVisible(form_.PasswordVisible());
}

void OptionEditorDialog::accept() {
  // The form is written into the state first; the base accept then closes the dialog as Accepted,
  // which the caller checks before rebuilding its tree.
  form_.Accept(state_);
  EditorDialog::accept();
}

}  // namespace tolvaro
