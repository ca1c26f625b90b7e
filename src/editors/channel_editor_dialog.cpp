/*
 * Builds the Qt view of ChannelEditorForm and keeps the widgets in step with it. Each widget's
 * edit or choice signal writes into the form, either straight into a field or through one of the
 * form's reactions; after a reaction, Show repaints every widget from the form and then sets which
 * widgets are visible and enabled. Show only pushes form values into widgets. It never reads them
 * back, so the form is the one holder of the edited channel. OK goes to ChannelEditorForm::Accept,
 * and the dialog closes only on a Stored or Deleted outcome.
 */
#include "editors/channel_editor_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/value_tables.h"
#include "shell/dialog_helpers_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

// form_ is built in the initializer list, before the body runs. Its lists are filled and the row's
// channel loaded before any widget exists, and the closing Show paints that state.
ChannelEditorDialog::ChannelEditorDialog(AppState& state, const Language& language, int row, Prompt& prompt,
                                         QWidget* parent)
    : EditorDialog(parent), state_(state), prompt_(prompt), form_(state, language, row, prompt) {
  setObjectName(QStringLiteral("FrmCHEdit"));
  setWindowTitle(QTitle(language.Text(TextKey::ChannelTitle)));
  const auto text = [&language](TextKey key) { return QText(language.Text(key)); };

  rx_ = new QLineEdit(this);
  rx_->setObjectName(QStringLiteral("TextRx"));
  ApplyTypingRule(rx_, FrequencyKey, 9);
  rx_->setContextMenuPolicy(Qt::NoContextMenu);
  // The receive text decides FieldsEnabled for every other field, so the whole view is repainted
  // after each edit, not just this box.
  connect(rx_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.SetRxText(RecordBytes(t));
    Show();
  });
  tx_ = new QLineEdit(this);
  tx_->setObjectName(QStringLiteral("TextTx"));
  ApplyTypingRule(tx_, PrintableKey, 9);
  // Only the transmit text changes here and no visibility or enabled state depends on it, so no
  // repaint follows.
  connect(tx_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.txText = RecordBytes(t); });

  auto* nameRow = new QWidget(this);
  auto* nameLayout = new QHBoxLayout(nameRow);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  nameLayout->setSpacing(2);
  // Seven one-character boxes. Each lambda captures its own index i by value and writes only
  // form_.name[i].
  for (std::size_t i = 0; i < kChannelNameBoxes; ++i) {
    auto* box = new QLineEdit(nameRow);
    box->setObjectName(QStringLiteral("TextName%1").arg(i));
    ApplyTypingRule(box, NameKey, 1);
    if (i == 0) box->setContextMenuPolicy(Qt::NoContextMenu);
    // Wide enough for two wide characters plus 10 pixels of padding.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
    box->setAlignment(Qt::AlignCenter);
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      form_.name[i] = RecordBytes(t);
      // The name is typed left to right, one character per box.
      if (!t.isEmpty()) focusNextChild();
    });
    nameLayout->addWidget(box);
    name_[i] = box;
  }
  nameLayout->addStretch();

  step_ = MakeList(this, "ComboStep", [this](int p) { form_.step.Choose(p); });
  bandwidth_ = MakeList(this, "ComboBandwidth", [this](int p) { form_.bandwidth.Choose(p); });
  power_ = MakeList(this, "ComboPower", [this](int p) { form_.power.Choose(p); });
  // The signalling choice decides which code list ShownCodeList reports, and the squelch list
  // follows the signalling, so the view is repainted.
  signal_ = MakeList(this, "ComboSignal", [this](int p) {
    form_.ChooseSignal(p);
    Show();
  });
  dtmfCode_ = MakeList(this, "ComboDtmfCode", [this](int p) { form_.dtmfCode.Choose(p); });
  twoToneCode_ = MakeList(this, "Combo2ToneCode", [this](int p) { form_.twoToneCode.Choose(p); });
  fiveToneCode_ = MakeList(this, "Combo5ToneCode", [this](int p) { form_.fiveToneCode.Choose(p); });
  auto* signalRow = new QWidget(this);
  auto* signalLayout = new QHBoxLayout(signalRow);
  signalLayout->setContentsMargins(0, 0, 0, 0);
  // The casts give the braced list a single element type, QWidget*, so the range-for can deduce an
  // initializer_list.
  for (QWidget* w : {static_cast<QWidget*>(signal_), static_cast<QWidget*>(dtmfCode_),
                     static_cast<QWidget*>(twoToneCode_), static_cast<QWidget*>(fiveToneCode_)})
    signalLayout->addWidget(w);
  signalLayout->addStretch();

  squelch_ = MakeList(this, "ComboSquelch", [this](int p) { form_.squelch.Choose(p); });
  dtmfPttId_ = MakeList(this, "ComboDtmfPttId", [this](int p) {
    form_.ChooseDtmfPttId(p);
    Show();
  });
  fiveTonePttId_ = MakeList(this, "Combo5TonePttId", [this](int p) {
    form_.ChooseFiveTonePttId(p);
    Show();
  });
  scrambler_ = MakeList(this, "ComboScrambler", [this](int p) { form_.scrambler.Choose(p); });
  busyLock_ = MakeList(this, "ComboBusyLock", [this](int p) { form_.busyLock.Choose(p); });

  // A generic lambda: the auto parameter lets each call pass a different lambda type as the
  // toggled slot. It returns the created box so the caller can keep it.
  const auto check = [this](TextKey key, const char* name, const Language& lang, auto toggled) {
    auto* box = new QCheckBox(QText(lang.Text(key)), this);
    box->setObjectName(QAscii(name));
    connect(box, &QCheckBox::toggled, this, toggled);
    return box;
  };
  txInhibit_ = check(TextKey::TxInhibit, "CheckTxInhibit", language, [this](bool on) { form_.txInhibit = on; });
  reverse_ = check(TextKey::Reverse, "CheckReverse", language, [this](bool on) {
    form_.SetReverse(on);
    Show();
  });
  talkAround_ = check(TextKey::TalkAround, "CheckTalkAround", language, [this](bool on) {
    form_.SetTalkAround(on);
    Show();
  });
  compander_ = check(TextKey::Compander, "CheckCompander", language, [this](bool on) { form_.compander = on; });
  scanSkip_ = check(TextKey::ScanSkip, "CheckScanSkip", language, [this](bool on) { form_.scanSkip = on; });

  // Label in column 0, field in column 1. Here r advances one per row, so the order of these calls
  // is the on-screen order.
  auto* grid = new QGridLayout;
  int r = 0;
  AddRow(grid, r++, 0, text(TextKey::RxFrequency), rx_);
  AddRow(grid, r++, 0, text(TextKey::TxFrequency), tx_);
  AddRow(grid, r++, 0, text(TextKey::ChannelName), nameRow);
  AddRow(grid, r++, 0, text(TextKey::Step), step_);
  AddRow(grid, r++, 0, text(TextKey::Bandwidth), bandwidth_);
  AddRow(grid, r++, 0, text(TextKey::Power), power_);
  AddRow(grid, r++, 0, text(TextKey::Signalling), signalRow);
  AddRow(grid, r++, 0, text(TextKey::CtcssDcs) + QStringLiteral(" ") + text(TextKey::Encode),
         BuildToneRow(form_.tx, tx_tone_, "Tx", language));
  AddRow(grid, r++, 0, text(TextKey::CtcssDcs) + QStringLiteral(" ") + text(TextKey::Decode),
         BuildToneRow(form_.rx, rx_tone_, "Rx", language));
  AddRow(grid, r++, 0, text(TextKey::SquelchMode), squelch_);
  // AddRow returns the label, which is kept so Show can hide it together with its PTT-ID list.
  dtmfPttIdLabel_ = AddRow(grid, r++, 0, text(TextKey::DtmfPttId), dtmfPttId_);
  fiveTonePttIdLabel_ = AddRow(grid, r++, 0, text(TextKey::FiveTonePttId), fiveTonePttId_);
  AddRow(grid, r++, 0, text(TextKey::Scrambler), scrambler_);
  AddRow(grid, r++, 0, text(TextKey::BusyLock), busyLock_);
  auto* checks = new QGridLayout;
  int c = 0;
  for (QCheckBox* box : {txInhibit_, reverse_, talkAround_, compander_, scanSkip_}) {
    checks->addWidget(box, c / 3, c % 3);
    ++c;
  }
  // The check grid sits under the fields in column 1, leaving the label column empty.
  grid->addLayout(checks, r++, 1);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(BuildAdvanced(language));
  layout->addWidget(OkCancelButtons(this, language));

  // Filled only after BuildAdvanced has run, because direction_ and extraDisplay_ are created
  // there. The PTT-ID code and decode are left out because they follow PttIdEnabled instead.
  dependents_ = {tx_, nameRow, step_, bandwidth_, power_, signalRow, tx_tone_.type, tx_tone_.ctcss,
                 tx_tone_.dcs, tx_tone_.inverted, rx_tone_.type, rx_tone_.ctcss, rx_tone_.dcs,
                 rx_tone_.inverted, squelch_, dtmfPttId_, fiveTonePttId_, scrambler_, busyLock_, txInhibit_,
                 reverse_, talkAround_, compander_, scanSkip_, direction_, extraDisplay_};
  Show();
}

QWidget* ChannelEditorDialog::BuildToneRow(ToneSide& side, ToneWidgets& w, const char* prefix,
                                           const Language& language) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString p = QAscii(prefix);
  // Created with an empty name and renamed just after, since the object name needs the prefix.
  w.type = MakeList(this, "", [this, &side](int pos) {
    // The tone type decides whether the CTCSS list, the DCS list or neither is shown, and the
    // squelch list follows the tones, so the view is repainted.
    form_.ChooseToneType(side, pos);
    Show();
  });
  w.type->setObjectName(QStringLiteral("Combo%1ToneType").arg(p));
  w.ctcss = MakeList(this, "", [&side](int pos) { side.ctcss.Choose(pos); });
  w.ctcss->setObjectName(QStringLiteral("Combo%1Ctcss").arg(p));
  w.dcs = MakeList(this, "", [&side](int pos) { side.dcs.Choose(pos); });
  w.dcs->setObjectName(QStringLiteral("Combo%1Dcs").arg(p));
  w.inverted = new QCheckBox(QText(language.Text(TextKey::ToneInverted)), this);
  w.inverted->setObjectName(QStringLiteral("Check%1Inverted").arg(p));
  connect(w.inverted, &QCheckBox::toggled, this, [&side](bool on) { side.inverted = on; });
  layout->addWidget(w.type);
  layout->addWidget(w.ctcss);
  layout->addWidget(w.dcs);
  layout->addWidget(w.inverted);
  layout->addStretch();
  return row;
}

// A collapsible group. The checkable tool button shows or hides advanced_, turns its arrow, and
// calls adjustSize so the dialog grows or shrinks to fit.
QWidget* ChannelEditorDialog::BuildAdvanced(const Language& language) {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  advancedToggle_ = new QToolButton(box);
  advancedToggle_->setObjectName(QStringLiteral("ToggleAdvanced"));
  advancedToggle_->setText(QText(language.Text(TextKey::Advanced)));
  advancedToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  advancedToggle_->setArrowType(Qt::RightArrow);
  advancedToggle_->setCheckable(true);
  advancedToggle_->setAutoRaise(true);
  advanced_ = new QWidget(box);
  advanced_->setObjectName(QStringLiteral("AdvancedGroup"));
  // Starts hidden, matching the unchecked toggle and its right arrow.
  advanced_->setVisible(false);
  connect(advancedToggle_, &QToolButton::toggled, this, [this](bool open) {
    advanced_->setVisible(open);
    advancedToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    adjustSize();
  });

  // The offset and its direction follow the two frequencies on OK; they are
  // shown for reference only.
  offset_ = new QLineEdit(advanced_);
  offset_->setObjectName(QStringLiteral("TextOffset"));
  offset_->setReadOnly(true);
  offset_->setContextMenuPolicy(Qt::NoContextMenu);
  // Disabled, and a choice here only repaints. Show then puts form_.direction back into the list,
  // so the list cannot hold a value of its own.
  direction_ = MakeList(advanced_, "ComboDirection", [this](int) { Show(); });
  direction_->setEnabled(false);
  extraDisplay_ = MakeList(advanced_, "ComboExtraDisplay", [this](int p) { form_.extraDisplay.Choose(p); });
  pttIdCode_ = new QLineEdit(advanced_);
  pttIdCode_->setObjectName(QStringLiteral("TextPttIdCode"));
  // Limits typing to kPttIdCodeDigits (5) characters accepted by DigitKey.
  ApplyTypingRule(pttIdCode_, DigitKey, static_cast<int>(kPttIdCodeDigits));
  connect(pttIdCode_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetPttIdCode(RecordBytes(t)); });
  pttIdDecode_ = new QCheckBox(QText(language.Text(TextKey::PttIdDecode)), advanced_);
  pttIdDecode_->setObjectName(QStringLiteral("CheckPttIdDecode"));
  connect(pttIdDecode_, &QCheckBox::toggled, this, [this](bool on) { form_.pttIdDecode = on; });

  // The offset and its direction share row 0 (columns 0 and 2). The decode box sits beside the
  // code in column 3.
  auto* grid = new QGridLayout(advanced_);
  AddRow(grid, 0, 0, QText(language.Text(TextKey::Offset)), offset_);
  AddRow(grid, 0, 2, QText(language.Text(TextKey::OffsetDirection)), direction_);
  AddRow(grid, 1, 0, QText(language.Text(TextKey::ExtraDisplay)), extraDisplay_);
  AddRow(grid, 2, 0, QText(language.Text(TextKey::PttIdCode)), pttIdCode_);
  grid->addWidget(pttIdDecode_, 2, 3);
  layout->addWidget(advancedToggle_, 0, Qt::AlignLeft);
  layout->addWidget(advanced_);
  return box;
}

// Field values are pushed first, then visibility, then the enabled state. The text boxes listen to
// textEdited, which Qt emits only for user edits and not for text set here, so painting does not
// write back into the form.
void ChannelEditorDialog::Show() {
  ShowRecordText(rx_, form_.rxText);
  ShowRecordText(tx_, form_.txText);
  for (std::size_t i = 0; i < kChannelNameBoxes; ++i) ShowRecordText(name_[i], form_.name[i]);
  ShowList(step_, form_.step);
  ShowList(bandwidth_, form_.bandwidth);
  ShowList(power_, form_.power);
  ShowList(signal_, form_.signal);
  ShowList(dtmfCode_, form_.dtmfCode);
  ShowList(twoToneCode_, form_.twoToneCode);
  ShowList(fiveToneCode_, form_.fiveToneCode);
  // At most one code list is visible. A result of 0 hides all three.
  const int codes = form_.ShownCodeList();
  dtmfCode_->setVisible(codes == kSignalDtmf);
  twoToneCode_->setVisible(codes == kSignalTwoTone);
  fiveToneCode_->setVisible(codes == kSignalFiveTone);
  // The same pass serves both tone sides. Type position 1 shows only the CTCSS list; position 2
  // shows the DCS list and its inverted box; position 0 shows neither.
  for (auto [side, w] : {std::pair<const ToneSide*, ToneWidgets*>{&form_.tx, &tx_tone_}, {&form_.rx, &rx_tone_}}) {
    ShowList(w->type, side->type);
    ShowList(w->ctcss, side->ctcss);
    ShowList(w->dcs, side->dcs);
    ShowCheck(w->inverted, side->inverted);
    w->ctcss->setVisible(side->ShowsCtcss());
    w->dcs->setVisible(side->ShowsDcs());
    w->inverted->setVisible(side->ShowsDcs());
  }
  ShowList(squelch_, form_.squelch);
  ShowList(dtmfPttId_, form_.dtmfPttId);
  ShowList(fiveTonePttId_, form_.fiveTonePttId);
  dtmfPttId_->setVisible(form_.ShowsDtmfPttId());
  dtmfPttIdLabel_->setVisible(form_.ShowsDtmfPttId());
  fiveTonePttId_->setVisible(form_.ShowsFiveTonePttId());
  fiveTonePttIdLabel_->setVisible(form_.ShowsFiveTonePttId());
  ShowList(scrambler_, form_.scrambler);
  ShowList(busyLock_, form_.busyLock);
  ShowCheck(txInhibit_, form_.txInhibit);
  ShowCheck(reverse_, form_.reverse);
  ShowCheck(talkAround_, form_.talkAround);
  ShowCheck(compander_, form_.compander);
  ShowCheck(scanSkip_, form_.scanSkip);
  ShowRecordText(offset_, form_.offsetText);
  ShowList(direction_, form_.direction);
  ShowList(extraDisplay_, form_.extraDisplay);
  ShowRecordText(pttIdCode_, form_.pttIdCode);
  ShowCheck(pttIdDecode_, form_.pttIdDecode);

  const bool enabled = form_.FieldsEnabled();
  // direction_ is skipped so it stays disabled as BuildAdvanced left it, even while the other
  // fields are enabled.
  for (QWidget* w : dependents_)
    if (w != direction_) w->setEnabled(enabled);
  // These follow PttIdEnabled: a receive frequency is typed and the row is a memory channel, from
  // 1 to kMemoryChannelCount.
  pttIdCode_->setEnabled(form_.PttIdEnabled());
  pttIdDecode_->setEnabled(form_.PttIdEnabled());
}

// result_ stays KeptOpen until an OK succeeds. On KeptOpen the view is repainted to match the form
// after Accept, and focus returns to the receive field; the base accept, which closes the dialog,
// runs only for Stored or Deleted.
void ChannelEditorDialog::accept() {
  result_ = form_.Accept(state_, prompt_);
  if (result_ == ChannelEditorForm::Outcome::KeptOpen) {
    Show();
    rx_->setFocus();
    return;
  }
  EditorDialog::accept();
}

}  // namespace tolvaro
