/*
 * Builds the radio-setting window and keeps it in step with `form_`, which holds the state it
 * shows. User edits, flag toggles and list picks go into the form as they happen; `ShowControls`
 * and `ShowBandLists` copy the form back into the widgets with signals blocked or only user-edit
 * signals connected, so that showing never feeds back. `link_` runs read and write exchanges with
 * `record_` and calls back through the `SettingHost` overrides: `GetDataByShow` before data
 * leaves, `ShowByData` after data arrives, `ExchangeFinished` at the end. A one-second timer
 * refreshes the port list, and `Start` keeps Read and Write disabled while an exchange runs.
 */
#include "setting/setting_window.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/typed_fields_qt.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_width_qt.h"
#include "shell/list_pick_qt.h"

namespace tolvaro {
namespace {

// The prefix followed by the index in decimal: ("Text", 3) gives "Text3".
QString ObjectName(const char* prefix, std::size_t index) {
  return QAscii(prefix) + QString::number(static_cast<int>(index));
}

}  // namespace

SettingWindow::SettingWindow(SettingWindowSetup setup, Prompt& prompt, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      prompt_(prompt),
      form_(setup_.language, setup_.port, setup_.listPorts ? setup_.listPorts() : std::vector<std::string>{}),
      link_(record_, prompt_, *this, setup_.language) {
  setObjectName(QStringLiteral("Tolvaro_Set"));
  setWindowTitle(QTitle(form_.Caption(SetText::WindowCaption)));

  ports_ = new QComboBox;
  ports_->setObjectName(QStringLiteral("ComboPort"));
  read_ = new QPushButton(QText(form_.Caption(SetText::ReadButton)));
  read_->setObjectName(QStringLiteral("CmdRead"));
  write_ = new QPushButton(QText(form_.Caption(SetText::WriteButton)));
  write_->setObjectName(QStringLiteral("CmdWrite"));
  auto* exit = new QPushButton(QText(form_.Caption(SetText::ExitButton)));
  exit->setObjectName(QStringLiteral("CmdExit"));
  // Read and Write share `Start`, told apart by the flag.
  connect(read_, &QPushButton::clicked, this, [this] { Start(false); });
  connect(write_, &QPushButton::clicked, this, [this] { Start(true); });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  // The chosen port is saved only when the form accepts the choice and a `savePort` callback was
  // given.
  ConnectPicked(ports_, this, [this](int index) {
    if (form_.ChoosePort(index) && setup_.savePort) setup_.savePort(form_.Port());
  });

  auto* frames = new QHBoxLayout;
  // The radio frame gets three parts of the spare width to the dealer frame's two; the dealer
  // frame keeps to the top.
  frames->addWidget(BuildRadioFrame(), 3);
  frames->addWidget(BuildDealerFrame(), 2, Qt::AlignTop);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QText(form_.Caption(SetText::PortLabel))));
  bottom->addWidget(ports_, 1);
  bottom->addWidget(read_);
  bottom->addWidget(write_);
  bottom->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(bottom);

  // Both frames must be built first: `ShowControls` dereferences every entry of `fields_` and
  // `flags_`. The port list is filled once here so it is not empty for the first second before the
  // timer fires.
  ShowControls();
  RefreshPortList();
  connect(&portRefresh_, &QTimer::timeout, this, &SettingWindow::RefreshPortList);
  portRefresh_.start(1000);
}

// The exchange is cancelled here as well as in `closeEvent`, so a window destroyed without being
// closed still stops it.
SettingWindow::~SettingWindow() { link_.Exchange().Cancel(); }

QLineEdit* SettingWindow::MakeField(SettingField field) {
  // The field's enum value is its slot in `fields_`, whatever row of the layout it lands in.
  const auto index = static_cast<std::size_t>(field);
  auto* edit = new QLineEdit;
  edit->setObjectName(ObjectName("Text", index));
  const auto width = static_cast<int>(FieldInfo(field).width);
  // Wide enough to show a 16-character field whole.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('0'))));
  // The editors' typing rule, in the fields a write does not send too (Enter
  // moves on): it filters only what an edit brings in, so the bytes a record
  // read from the radio holds stay in the field. Only the serial number keeps
  // the clipboard keys from its field.
  auto& rule = ApplyTypingRule(edit, SettingKeyFilter(field), width);
  if (field != SettingField::SerialNumber) rule.LetClipboardKeysThrough();
  // `textEdited` fires only for user edits, not for `setText`, so filling the field from the form
  // does not write back into it.
  if (form_.Editable(field)) {
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { form_.Edit(field, StorableRecordBytes(text)); });
  } else {
    ShowReadOnly(edit);
    edit->setToolTip(QText(form_.Tooltip(field)));
  }
  // The window's `eventFilter` handles focus-in for these fields: it refreshes the text from the
  // form and selects it all.
  edit->installEventFilter(this);
  fields_[index] = edit;
  return edit;
}

QWidget* SettingWindow::BuildRadioFrame() {
  auto* frame = new QGroupBox(QText(form_.Caption(SetText::RadioFrame)));
  frame->setObjectName(QStringLiteral("FrameRadio"));
  models_ = new QComboBox;
  models_->setObjectName(QStringLiteral("ComboModel"));
  for (const auto& m : form_.Models()) models_->addItem(QText(m));
  bands_ = new QComboBox;
  bands_->setObjectName(QStringLiteral("ComboBand"));
  // Wide enough for the longest band text of either model.
  FitListWidth(models_, ListTexts(models_));
  // The loop covers models 0 and 1, so the band list fits either model's texts without resizing
  // when the model changes.
  for (int model = 0; model < 2; ++model) FitListWidth(bands_, SettingBands(model));
  // The form takes the new model first; `ShowBandLists` then rebuilds the band list for it and
  // shows the form's selection with signals blocked.
  ConnectPicked(models_, this, [this](int index) {
    form_.ChooseModel(index);
    ShowBandLists();
  });
  ConnectPicked(bands_, this, [this](int index) { form_.ChooseBand(index); });

  auto* form = new QFormLayout;
  form->addRow(QText(form_.Caption(SetText::ModelLabel)), models_);
  form->addRow(QText(form_.Caption(SetText::BandLabel)), bands_);
  auto* boxes = new QGridLayout;
  // Flags fill a grid four to a row: flag 5 goes to row 1, column 1.
  for (std::size_t i = 0; i < kSettingFlagCount; ++i) {
    const auto flag = static_cast<SettingFlag>(i);
    auto* box = new QCheckBox(QText(form_.Caption(FlagInfo(flag).caption)));
    box->setObjectName(ObjectName("Check", i));
    if (form_.Editable(flag)) {
      connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { form_.SetFlag(flag, on); });
    } else {
      box->setEnabled(false);
      box->setToolTip(QText(form_.Tooltip(flag)));
    }
    flags_[i] = box;
    boxes->addWidget(box, static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  form->addRow(boxes);
  // The row order here is free of the enum order, since each field's slot in `fields_` comes from
  // its value.
  for (const auto field : {SettingField::Version, SettingField::SerialNumber, SettingField::ProductionDate,
                           SettingField::MaintenanceDate, SettingField::MaintenanceReason,
                           SettingField::ManufactureCode, SettingField::UserCode, SettingField::AreaCode})
    form->addRow(QText(form_.Caption(FieldInfo(field).caption)), MakeField(field));
  frame->setLayout(form);
  return frame;
}

QWidget* SettingWindow::BuildDealerFrame() {
  auto* frame = new QGroupBox(QText(form_.Caption(SetText::DealerFrame)));
  frame->setObjectName(QStringLiteral("FrameDealer"));
  auto* form = new QFormLayout;
  for (const auto field : {SettingField::DealerCode, SettingField::StockDate, SettingField::SellDate,
                           SettingField::Seller, SettingField::Password})
    form->addRow(QText(form_.Caption(FieldInfo(field).caption)), MakeField(field));
  // This must come after the loop above, because `MakePasswordConfirmField` connects to the
  // password field that the loop creates.
  form->addRow(QText(form_.Caption(SetText::PasswordConfirm)), MakePasswordConfirmField());
  frame->setLayout(form);
  return frame;
}

// Asked for only while the password differs from the one shown.
QLineEdit* SettingWindow::MakePasswordConfirmField() {
  passwordConfirm_ = new QLineEdit;
  passwordConfirm_->setObjectName(QStringLiteral("TextPasswordConfirm"));
  const auto width = static_cast<int>(FieldInfo(SettingField::Password).width);
  // The confirmation takes the password field's width and key filter, so both entries accept the
  // same input.
  ApplyTypingRule(passwordConfirm_, SettingKeyFilter(SettingField::Password), width);
  connect(passwordConfirm_, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.EditPasswordConfirmation(StorableRecordBytes(text)); });
  // Each edit of the password re-evaluates whether the confirmation is enabled.
  connect(Field(SettingField::Password), &QLineEdit::textEdited, this, [this] { ShowPasswordConfirmation(); });
  return passwordConfirm_;
}

void SettingWindow::ShowPasswordConfirmation() {
  const auto text = QRecordText(form_.PasswordConfirmation());
  // The text is set only when it differs, so a field the user is typing in keeps its cursor and
  // undo history.
  if (passwordConfirm_->text() != text) passwordConfirm_->setText(text);
  // The confirmation is enabled only while the form reports the password as changed.
  passwordConfirm_->setEnabled(form_.PasswordChanged());
}

void SettingWindow::ShowBandLists() {
  // Blocked so that the index changes and `clear` below do not call `ChooseModel` or `ChooseBand`
  // back into the form.
  const QSignalBlocker blockModels(models_);
  const QSignalBlocker blockBands(bands_);
  const auto selection = form_.Selection();
  models_->setCurrentIndex(selection.model);
  bands_->clear();
  for (const auto& b : form_.Bands()) bands_->addItem(QText(b));
  // The placeholder is what the list shows when no band is current.
  bands_->setPlaceholderText(QText(form_.BandPlaceholder()));
  bands_->setCurrentIndex(selection.band);
}

void SettingWindow::ShowControls() {
  ShowBandLists();
  for (std::size_t i = 0; i < kSettingFieldCount; ++i)
    fields_[i]->setText(QRecordText(form_.Text(static_cast<SettingField>(i))));
  for (std::size_t i = 0; i < kSettingFlagCount; ++i) {
    const QSignalBlocker block(flags_[i]);
    flags_[i]->setChecked(form_.Flag(static_cast<SettingFlag>(i)));
  }
  ShowPasswordConfirmation();
}

void SettingWindow::RefreshPortList() {
  // The form merges the ports now present; its list and selection are then what the combo shows.
  if (setup_.listPorts) form_.RefreshPorts(setup_.listPorts());
  const QSignalBlocker block(ports_);
  QStringList items;
  for (const auto& item : form_.PortItems()) items << QText(item);
  // Rebuilt only when it changed, so an open list does not close every second.
  QStringList shown;
  for (int i = 0; i < ports_->count(); ++i) shown << ports_->itemText(i);
  // The combo is rebuilt and resized only when its items differ from the form's; the current index
  // is set again every time.
  if (shown != items) {
    ports_->clear();
    ports_->addItems(items);
    FitListWidth(ports_, items);
  }
  ports_->setCurrentIndex(form_.PortSelected());
}

bool SettingWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr) return QWidget::eventFilter(watched, event);
  // Only the fields in `fields_` are handled; a field's position in the array gives its
  // `SettingField`.
  const auto it = std::find(fields_.begin(), fields_.end(), edit);
  if (it == fields_.end()) return QWidget::eventFilter(watched, event);
  const auto field = static_cast<SettingField>(it - fields_.begin());
  if (event->type() == QEvent::FocusIn) {
    // With a `today` callback, the form is told of the focus with today's date, and whatever text
    // the form then holds is shown.
    if (setup_.today) {
      form_.Focus(field, setup_.today());
      const auto text = QRecordText(form_.Text(field));
      if (edit->text() != text) edit->setText(text);
    }
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  }
  // The event is always passed on; focus handling never consumes it.
  return QWidget::eventFilter(watched, event);
}

void SettingWindow::closeEvent(QCloseEvent* event) {
  link_.Exchange().Cancel();
  portRefresh_.stop();
  QWidget::closeEvent(event);
}

void SettingWindow::Start(bool write) {
  auto& exchange = link_.Exchange();
  // The port is set on every start, so a port changed between runs is the one used.
  exchange.SetPort(form_.Port());
  // (Before any read the exchange itself says that a read comes first.)
  if (write && exchange.HasRead(form_.Port()) && !exchange.Busy()) {
    // A write refused by the form shows its reason and puts the focus on the password confirmation
    // without starting anything.
    if (const auto refusal = form_.WriteRefusal()) {
      prompt_.Tell(form_.Caption(*refusal), PromptIcon::Warning);
      passwordConfirm_->setFocus();
      return;
    }
  }
  read_->setEnabled(false);
  write_->setEnabled(false);
  // Both buttons stay off while the exchange runs; they come back here only when it neither
  // started nor is busy, and otherwise in `ExchangeFinished`.
  const bool started = write ? exchange.StartWrite() : exchange.StartRead();
  if (!started && !exchange.Busy()) {
    read_->setEnabled(true);
    write_->setEnabled(true);
  }
}

void SettingWindow::GetDataByShow(SettingRecord& record) {
  // The form fills the outgoing record and may prompt; the model and band lists are then redrawn
  // from the form.
  form_.GetDataByShow(record, prompt_);
  ShowBandLists();
}

void SettingWindow::ShowByData(const SettingRecord& record) {
  form_.ShowByData(record);
  ShowControls();
}

// Both buttons return whatever the mode and outcome were.
void SettingWindow::ExchangeFinished(SetMode, SettingOutcome) {
  read_->setEnabled(true);
  write_->setEnabled(true);
}

}  // namespace tolvaro
