/*
 * Shows the DTMF editor form and its special call form in Qt dialogs. DtmfEditorDialog copies the
 * widgets into the form with TakeFields before any form rule runs: leaving the identity, choosing
 * a separator, composing a special call or pressing OK. It then shows the result again with
 * ShowFields, so typed text survives when the form rewrites codes. Focus changes on the code edits
 * tell the form which field a special call writes into.
 */
#include "editors/dtmf_editor_dialog.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editors/editor_widgets_qt.h"
#include "editors/signalling_lists.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"

namespace tolvaro {

namespace {

// FillList blocks signals while filling, and an index outside the list selects the first item.
QComboBox* NewList(const char* name, const ComboList& items, int index) {
  auto* list = new QComboBox;
  list->setObjectName(QAscii(name));
  FillList(list, items, index);
  return list;
}

}  // namespace

DtmfSpecialDialog::DtmfSpecialDialog(const Language& language, QWidget* parent) : EditorDialog(parent) {
  setObjectName(QStringLiteral("FrmDTMFSpecial"));
  setWindowTitle(QStringLiteral("DTMF Special Call"));
  type_ = NewList("ComboType", DtmfSpecialForm::Types(), form_.type);
  called_ = new QLineEdit(QRecordText(form_.calledCode));
  called_->setObjectName(QStringLiteral("TextCalled"));
  // Only digits, at most three. Leaving the field pads the text through the form and shows the
  // padded text.
  ApplyTypingRule(called_, DigitKey, 3);
  connect(called_, &QLineEdit::editingFinished, this, [this] {
    form_.calledCode = RecordBytes(called_->text());
    form_.LeaveCalledCode();
    called_->setText(QRecordText(form_.calledCode));
  });
  calledFrame_ = new QWidget;
  auto* calledForm = RightAligned();
  calledForm->setContentsMargins(0, 0, 0, 0);
  calledForm->addRow(QText(language.Option(OptionKey::CalledCode)), called_);
  calledFrame_->setLayout(calledForm);
  // The called code is hidden for PTTID, which Compose builds from the separator and identity
  // alone.
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_.type = index;
    calledFrame_->setVisible(index == DtmfSpecialForm::Ani);
  });

  auto* fields = RightAligned();
  fields->addRow(QText(language.Option(OptionKey::Type)), type_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(calledFrame_);
  layout->addWidget(OkCancelButtons(this, language));
}

void DtmfSpecialDialog::accept() {
  // Both values are read again from the widgets, so OK uses what is shown even when
  // editingFinished has not run. An unpadded called code is padded later by Compose.
  form_.type = type_->currentIndex();
  form_.calledCode = RecordBytes(called_->text());
  EditorDialog::accept();
}

// Constructing form_ runs its Show, which may already correct the live record before the dialog
// appears.
DtmfEditorDialog::DtmfEditorDialog(DtmfSettings& live, const Language& language, Prompt& prompt, QWidget* parent)
    : EditorDialog(parent), form_(live), language_(language), prompt_(prompt) {
  setObjectName(QStringLiteral("FrmDTMF"));
  setWindowTitle(QStringLiteral("DTMF"));
  const DtmfEditorLists lists = MakeDtmfEditorLists(language);
  settings_.emplace(DtmfSettingRows(), lists, language, form_.Fields(), this);
  selfId_ = settings_->Of<QLineEdit>("SelfId");
  separator_ = settings_->Of<QComboBox>("Separator");
  auto* settingsFrame = new QGroupBox(QText(language.Text(TextKey::DtmfTitle)));
  settingsFrame->setLayout(settings_->Layout());

  auto* codeGrid = new QGridLayout;
  auto addCode = [&](int field, const QString& label, int row, int column) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("TextCode%1").arg(field));
    ApplyTypingRule(edit, DtmfCodeKey, static_cast<int>(DtmfCodeFieldWidth(field)));
    // The filter sees focus changes, so eventFilter can record the current code field.
    edit->installEventFilter(this);
    // Wide enough for 24 digits, the longest code field, plus a 12 pixel margin.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))) + 12);
    auto* caption = new QLabel(label);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(edit);
    codeGrid->addWidget(caption, row, column);
    codeGrid->addWidget(edit, row, column + 1);
    codes_[static_cast<std::size_t>(field)] = edit;
  };
  const auto label = [&language](int field) { return QText(DtmfCodeFieldLabel(field, language)); };
  // k / 8 picks the column pair and k % 8 the row, so M1..M8 fill the left pair and M9..M16 the
  // right. Begin and end share row 8; kill and stun share row 9.
  for (int k = 0; k < 16; ++k) addCode(k, label(k), k % 8, (k / 8) * 2);
  addCode(kDtmfBeginField, label(kDtmfBeginField), 8, 0);
  addCode(kDtmfEndField, label(kDtmfEndField), 8, 2);
  addCode(kDtmfKillField, label(kDtmfKillField), 9, 0);
  addCode(kDtmfStunField, label(kDtmfStunField), 9, 2);
  special_ = new QPushButton(QText(language.Text(TextKey::DtmfSpecialCall)));
  special_->setObjectName(QStringLiteral("CommandSpecial"));
  // Not auto-default, so the button does not become the default when it takes the focus, and Enter
  // keeps going to the dialog's default button.
  special_->setAutoDefault(false);
  connect(special_, &QPushButton::clicked, this, &DtmfEditorDialog::OpenSpecialCall);
  auto* hint = new QLabel(QText(language.Text(TextKey::DtmfCodeHint)));
  auto* hintRow = new QHBoxLayout;
  hintRow->addWidget(hint);
  hintRow->addStretch();
  hintRow->addWidget(special_);
  auto* codesLayout = new QVBoxLayout;
  codesLayout->addLayout(codeGrid);
  codesLayout->addLayout(hintRow);
  auto* codesFrame = new QGroupBox(QText(language.Text(TextKey::DtmfCodes)));
  codesFrame->setLayout(codesLayout);

  connect(selfId_, &QLineEdit::editingFinished, this, [this] {
    // TakeFields comes first because LeaveSelfId rewrites codes from fields_. Codes typed but not
    // yet taken would otherwise be overwritten by ShowFields.
    TakeFields();
    form_.LeaveSelfId();
    ShowFields();
  });
  ConnectPicked(separator_, this, [this](int index) {
    TakeFields();
    form_.ChooseSeparator(index);
    ShowFields();
  });

  auto* panes = new QHBoxLayout;
  panes->addWidget(settingsFrame);
  panes->addWidget(codesFrame, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panes);
  layout->addWidget(OkCancelButtons(this, language));
  ShowFields();
}

void DtmfEditorDialog::ShowFields() {
  const auto& f = form_.Fields();
  settings_->Show();
  for (int i = 0; i < kDtmfCodeFieldCount; ++i) codes_[static_cast<std::size_t>(i)]->setText(QRecordText(f.codes[static_cast<std::size_t>(i)]));
}

void DtmfEditorDialog::TakeFields() {
  auto& f = form_.Fields();
  settings_->Take();
  for (int i = 0; i < kDtmfCodeFieldCount; ++i) f.codes[static_cast<std::size_t>(i)] = RecordBytes(codes_[static_cast<std::size_t>(i)]->text());
}

bool DtmfEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Clicking Special moves the focus to the button, not to a code edit, so the current field
    // stays the code edit that was focused last.
    for (int i = 0; i < kDtmfCodeFieldCount; ++i)
      if (watched == codes_[static_cast<std::size_t>(i)]) form_.EnterCodeField(i);
  }
  return EditorDialog::eventFilter(watched, event);
}

void DtmfEditorDialog::OpenSpecialCall() {
  if (!form_.SpecialCallAllowed()) return;
  // The codes are taken before the modal dialog opens, so what was typed so far survives the
  // ShowFields after it. A cancelled special call changes nothing.
  TakeFields();
  DtmfSpecialDialog special(language_, this);
  if (special.exec() != QDialog::Accepted) return;
  form_.SetCurrentCode(special.Form().Compose(form_.SeparatorText(), form_.Fields().selfId));
  ShowFields();
}

void DtmfEditorDialog::accept() {
  TakeFields();
  if (!form_.Accept(prompt_, language_)) {
    // A refused OK keeps the dialog open with the kill code focused, and the live record is not
    // written.
    codes_[kDtmfKillField]->setFocus();
    return;
  }
  EditorDialog::accept();
}

}  // namespace tolvaro
