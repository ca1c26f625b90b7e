/*
 * Builds the special call dialog around a SpecialCallForm: entry and type lists on top, a
 * data-call group (called code and message), an ANI group (called code and separator), and
 * OK/Cancel. Choosing a type refreshes the separator and shows only the group that type uses. A
 * key filter on the message field refuses characters beyond the form's capacity with a prompt. On
 * OK the widgets' contents are copied into the form, and the dialog closes only when the form
 * accepts them.
 */
#include "editors/call_composer_dialog.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "editors/editor_widgets_qt.h"
#include "editors/signalling_lists.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

QPushButton* Captioned(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const std::string& text) {
  QPushButton* button = box->button(which);
  // An empty text keeps Qt's own caption for the standard button.
  if (!text.empty()) button->setText(QText(text));
  return button;
}

}  // namespace

SpecialCallDialog::SpecialCallDialog(FiveToneEditorForm& editor, SpecialCallTarget target, const Language& language,
                                     Prompt& prompt, QWidget* parent)
    : EditorDialog(parent), form_(editor, target, language), language_(language), prompt_(prompt) {
  setObjectName(QStringLiteral("FrmSpecial"));
  setWindowTitle(QTitle(language.Option(OptionKey::SpecialCall)));

  entry_ = new QComboBox;
  entry_->setObjectName(QStringLiteral("ComboEntry"));
  FillList(entry_, NumberList(0, 1, 100), form_.entry);
  type_ = new QComboBox;
  type_->setObjectName(QStringLiteral("ComboType"));
  FillList(type_, SpecialCallForm::Types(language), form_.type);
  ConnectPicked(type_, this, [this](int position) { ChooseType(position); });

  auto calledField = [this](const char* name) {
    // Starts with the form's default called code and takes at most five characters under the
    // called-code typing rule.
    auto* field = new QLineEdit(QStringLiteral("12345"));
    field->setObjectName(QAscii(name));
    ApplyTypingRule(field, CalledCodeKey, 5);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
      // A short code is reported only while the dialog is shown; the form's Accept checks it again
      // on OK.
      if (isVisible() && !SpecialCallForm::CalledCodeComplete(RecordBytes(field->text())))
        prompt_.Tell(language_.Msg(MsgKey::CodesNeedFiveDigits));
    });
    return field;
  };
  dataCalled_ = calledField("TextDataCalled");
  message_ = new QLineEdit;
  message_->setObjectName(QStringLiteral("TextMessage"));
  // The typing limit is the same target-dependent capacity the form checks.
  ApplyTypingRule(message_, MessageKey, static_cast<int>(form_.MessageCapacity()));
  message_->installEventFilter(this);  // after the typing rule: sees a full field first
  dataFrame_ = new QGroupBox(QText(language.Option(OptionKey::DataCall)));
  auto* data = RightAligned();
  data->addRow(QText(language.Option(OptionKey::CalledCode)), dataCalled_);
  data->addRow(QText(language.Option(OptionKey::Message)), message_);
  dataFrame_->setLayout(data);

  aniCalled_ = calledField("TextAniCalled");
  separator_ = new QComboBox;
  separator_->setObjectName(QStringLiteral("ComboSeparator"));
  FillList(separator_, SpecialCallForm::Separators(language), form_.separator);
  aniFrame_ = new QGroupBox(QStringLiteral("ANI"));
  auto* ani = RightAligned();
  ani->addRow(QText(language.Option(OptionKey::CalledCode)), aniCalled_);
  ani->addRow(QText(language.Option(OptionKey::Separator)), separator_);
  aniFrame_->setLayout(ani);

  const OptionKey entryKey = target == SpecialCallTarget::BeginCode ? OptionKey::PttIdBegin
                             : target == SpecialCallTarget::EndCode ? OptionKey::PttIdEnd
                                                                    : OptionKey::EntryNumber;
  auto* fields = RightAligned();
  auto* entryLabel = new QLabel(QText(language.Option(entryKey)));
  entryLabel->setObjectName(QStringLiteral("LabelEntry"));
  fields->addRow(entryLabel, entry_);
  // For a begin or end code the entry list is hidden; its label, chosen above, names which code is
  // composed.
  entry_->setVisible(target == SpecialCallTarget::DecodeEntry);
  fields->addRow(QText(language.Option(OptionKey::Type)), type_);

  auto* buttons = OkCancelButtons(this, language);
  Captioned(buttons, QDialogButtonBox::Ok, language.Option(OptionKey::Ok));
  Captioned(buttons, QDialogButtonBox::Cancel, language.Option(OptionKey::Cancel));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(dataFrame_);
  layout->addWidget(aniFrame_);
  layout->addWidget(buttons);
  // Runs last, once the type list, separator list and both groups exist, to set their first state.
  ChooseType(SpecialCallForm::DataCall);
}

void SpecialCallDialog::ChooseType(int position) {
  form_.ChooseType(position);
  // The form reloads the separator from the working copy, so the separator list drops any pick not
  // yet taken by OK.
  type_->setCurrentIndex(position);
  separator_->setCurrentIndex(form_.separator);
  // A PTT ID shows neither group.
  dataFrame_->setVisible(position == SpecialCallForm::DataCall);
  aniFrame_->setVisible(position == SpecialCallForm::Ani);
}

bool SpecialCallDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == message_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Only a single letter or digit counts as typing; editing keys and other characters pass on.
    const bool typing = text.size() == 1 && text[0].isLetterOrNumber();
    // With a selection the key replaces text, so it is let through even at capacity.
    if (typing && !message_->hasSelectedText() &&
        static_cast<std::size_t>(message_->text().size()) >= form_.MessageCapacity()) {
      // The code slot is full: say why the character is not taken.
      prompt_.Tell(language_.Msg(MsgKey::MessageTooLong));
      return true;
    }
  }
  return EditorDialog::eventFilter(watched, event);
}

void SpecialCallDialog::TakeFields() {
  // The form's fields are synced only here (the type through ChooseType), so Accept sees what the
  // widgets hold at OK.
  form_.entry = entry_->currentIndex();
  form_.separator = separator_->currentIndex();
  form_.dataCalledCode = RecordBytes(dataCalled_->text());
  form_.message = RecordBytes(message_->text());
  form_.aniCalledCode = RecordBytes(aniCalled_->text());
}

void SpecialCallDialog::accept() {
  TakeFields();
  // On false the form has already prompted, and the dialog stays open for correction.
  if (form_.Accept(prompt_)) EditorDialog::accept();
}

}  // namespace tolvaro
