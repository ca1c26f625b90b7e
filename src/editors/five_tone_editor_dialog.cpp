/*
 * Qt dialog over a FiveToneEditorForm that keeps all the editor state; the widgets only mirror it.
 * Each user action first copies the widgets into the form's fields (TakeFields or TakeInfo), then
 * calls the form, then redraws from the form (ShowFields, ShowInfo or ShowRow). Grid cells are
 * read from form_.Cell through a model whose row r is form row r + 1. The form tracks the open
 * grid cell, while shownEditor_ tracks the editor widget actually on screen. closing_ suppresses
 * the own-identity check while OK or Cancel is running.
 */
#include "editors/five_tone_editor_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editors/call_composer_dialog.h"
#include "editors/editor_widgets_qt.h"
#include "editors/signalling_lists.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"

namespace tolvaro {

namespace {

// Creates a named combo box filled with the items, with the first item selected.
QComboBox* NewList(const QString& name, const ComboList& items) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  FillList(list, items, 0);
  return list;
}

// Blocking signals keeps a programmatic selection from firing the ConnectPicked handlers, which
// would take the fields and choose again. An out-of-range index falls back to the first item, so
// CurrentInfoCode 0 (index -1) shows code 1.
void Select(QComboBox* list, int index) {
  const QSignalBlocker block(list);
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

// Column widths are given in twips and converted with integer division, so 4300 twips become 286
// pixels and 400 become 26.
constexpr int kTwipsPerPixel = 15;
constexpr std::array<int, 6> kColumnTwips{400, 1200, 4300, 1600, 1800, 1050};

}  // namespace

FiveToneEditorDialog::FiveToneEditorDialog(AppState& state, const Language& language, Prompt& prompt,
                                           QWidget* parent)
    : EditorDialog(parent),
      state_(state),
      language_(language),
      prompt_(prompt),
      form_(state.config, language),
      lists_(MakeFiveToneEditorLists(language)) {
  setObjectName(QStringLiteral("Frm5Tone"));
  setWindowTitle(QStringLiteral("5 Tone"));

  // Settings.
  settings_.emplace(FiveToneSettingRows(), lists_, language, form_.Fields(), this);
  ownId_ = settings_->Of<QLineEdit>("SelfId");
  ownId_->setContextMenuPolicy(Qt::NoContextMenu);
  // editingFinished also fires when focus leaves the field, so it is ignored while the dialog is
  // closing or hidden.
  connect(ownId_, &QLineEdit::editingFinished, this, [this] {
    if (closing_ || !isVisible()) return;
    // OK checks the identity itself and Cancel drops it: leaving for either
    // button asks nothing here.
    if (QWidget* next = QApplication::focusWidget(); next && qobject_cast<QDialogButtonBox*>(next->parentWidget()))
      return;
    // The fields are taken first so LeaveOwnId sees every widget's current value. LeaveOwnId also
    // receives the open cell editor's text, which is why the grid editor is hidden before
    // everything is redrawn.
    TakeFields();
    if (form_.LeaveOwnId(OpenText())) {
      HideEditors();
      ShowFields();
    } else {
      prompt_.Tell(language_.Msg(MsgKey::CodesNeedFiveDigits));
      // Focus returns to the identity field, so the user cannot leave it with fewer than five
      // digits.
      ownId_->setFocus();
    }
  });
  standard_ = settings_->Of<QComboBox>("Standard");
  toneLength_ = settings_->Of<QComboBox>("ToneLength");
  // Taking the fields before ChooseStandard keeps the other widgets' edits. Select then shows the
  // new default tone length without firing this handler again.
  ConnectPicked(standard_, this, [this](int index) {
    TakeFields();
    form_.ChooseStandard(index);
    Select(toneLength_, form_.Fields().toneLength);
    ShowStandard(index);
  });
  pauseLength_ = settings_->Of<QComboBox>("PauseCodeTime");
  pauseCode_ = settings_->Of<QComboBox>("PauseCode");
  // Pause length is editable only when the pause code is not off (item 0), the same rule as
  // PauseLengthEnabled.
  ConnectPicked(pauseCode_, this, [this](int index) { pauseLength_->setEnabled(index != 0); });

  // PTT ID begin and end frames.
  auto* pttColumn = new QVBoxLayout;
  // Frame 0 is the PTT ID begin frame and frame 1 the end frame. f is the same index as size_t,
  // used for the arrays and for Fields().ptt.
  for (int frame = 0; frame < 2; ++frame) {
    const auto f = static_cast<std::size_t>(frame);
    pttStandard_[f] = NewList(QStringLiteral("ComboPttStandard%1").arg(frame), lists_.standard);
    pttToneLength_[f] = NewList(QStringLiteral("ComboPttToneLength%1").arg(frame), lists_.toneLength);
    pttCode_[f] = new QLineEdit;
    pttCode_[f]->setObjectName(QStringLiteral("TextPttCode%1").arg(frame));
    ApplyTypingRule(pttCode_[f], HexDigitKey, kFiveTonePttIdCapacity);
    pttCode_[f]->setContextMenuPolicy(Qt::NoContextMenu);
    ConnectPicked(pttStandard_[f], this, [this, frame, f](int index) {
      TakeFields();
      form_.ChoosePttStandard(frame, index);
      Select(pttToneLength_[f], form_.Fields().ptt[f].toneLength);
      ShowStandard(index);
    });
    auto* special = new QPushButton(QText(language.Option(OptionKey::SpecialCall)));
    special->setObjectName(QStringLiteral("CommandSpecial%1").arg(frame + 1));
    special->setAutoDefault(false);
    // The begin frame's button edits the begin code; the end frame's button edits the end code.
    const auto target = frame == 0 ? SpecialCallTarget::BeginCode : SpecialCallTarget::EndCode;
    connect(special, &QPushButton::clicked, this, [this, target] { OpenSpecialCall(target); });
    specials_[static_cast<std::size_t>(target)] = special;
    auto* rows = RightAligned();
    rows->addRow(QText(language.Text(TextKey::FiveToneStandard)), pttStandard_[f]);
    rows->addRow(QText(language.Option(OptionKey::ToneLength)), pttToneLength_[f]);
    rows->addRow(QText(language.Option(OptionKey::Code)), pttCode_[f]);
    // The empty label places the button under the frame's fields.
    rows->addRow(QString(), special);
    auto* box = new QGroupBox(QText(language.Option(frame == 0 ? OptionKey::PttIdBegin : OptionKey::PttIdEnd)));
    box->setLayout(rows);
    pttColumn->addWidget(box);
  }

  // Information codes.
  infoNumber_ = NewList(QStringLiteral("ComboInfoNumber"), lists_.infoNumber);
  infoFunction_ = NewList(QStringLiteral("ComboInfoFunction"), lists_.infoFunction);
  infoResponse_ = NewList(QStringLiteral("ComboInfoResponse"), lists_.infoResponse);
  infoCode_ = new QLineEdit;
  infoCode_->setObjectName(QStringLiteral("TextInfoCode"));
  ApplyTypingRule(infoCode_, HexDigitKey, kFiveToneInfoCapacity);
  infoName_ = new QLineEdit;
  infoName_->setObjectName(QStringLiteral("TextInfoName"));
  ApplyTypingRule(infoName_, PrintableKey, static_cast<int>(kFiveToneNameWidth));
  // TakeInfo stores the code being left before ChooseInfoCode switches to another one; list index
  // 0 is information code 1.
  ConnectPicked(infoNumber_, this, [this](int index) {
    TakeInfo();
    form_.ChooseInfoCode(index + 1);
    ShowInfo();
  });
  // A new function can change the response count and which fields are enabled, so the whole box is
  // redrawn from the form.
  ConnectPicked(infoFunction_, this, [this](int index) {
    TakeInfo();
    form_.ChooseInfoFunction(index);
    ShowInfo();
  });
  auto* infoRows = RightAligned();
  infoRows->addRow(QText(language.Option(OptionKey::InformationCode)), infoNumber_);
  infoRows->addRow(QText(language.Option(OptionKey::Function)), infoFunction_);
  infoRows->addRow(QText(language.Option(OptionKey::Response)), infoResponse_);
  infoRows->addRow(QText(language.Option(OptionKey::InfoCode)), infoCode_);
  infoRows->addRow(QText(language.Option(OptionKey::InfoName)), infoName_);
  infoFrame_ = new QGroupBox;
  infoFrame_->setLayout(infoRows);
  pttColumn->addWidget(infoFrame_);
  pttColumn->addStretch();

  standardInfo_ = new QPlainTextEdit;
  standardInfo_->setObjectName(QStringLiteral("TextStandardInfo"));
  standardInfo_->setReadOnly(true);
  standardInfo_->setMinimumWidth(170);

  // Decode table: the form's entries as cells, each column with its editor.
  const QStringList headers{QText(language.Option(OptionKey::Number)), QText(language.Option(OptionKey::SpecialCall)),
                            QText(language.Option(OptionKey::Code)), QText(language.Text(TextKey::FiveToneStandard)),
                            QText(language.Option(OptionKey::EntryToneLength)),
                            QText(language.Option(OptionKey::EntryName))};
  // One model row per decode entry (100 in all). Column 0 shows the number 1..100; the other
  // columns come from the form.
  grid_ = new GridTableModel(
      kFiveToneGridRows - 1, headers,
      [this](int row, int column) { return column == 0 ? QString::number(row + 1) : CellText(row + 1, column); },
      [this](int row, int column) { return form_.CellOpens({row + 1, column}); }, this);
  // gridEnter sends Enter in the code editor to OnEnterInEditor instead of letting the grid handle
  // it.
  GridColumnEditor code =
      GridColumnEditor::TextField(QStringLiteral("TextCodeCell"), HexDigitKey, kFiveToneEntryCapacity);
  code.contextMenu = false;
  code.gridEnter = true;
  // The number and kind columns have no editor; columns 2 to 5 edit code, standard, tone length
  // and name.
  cellEditors_ = new GridCellDelegate(
      {{}, {}, code, GridColumnEditor::ListField(QStringLiteral("ComboStandardCell"), lists_.standard),
       GridColumnEditor::ListField(QStringLiteral("ComboToneLengthCell"), lists_.toneLength),
       GridColumnEditor::TextField(QStringLiteral("TextNameCell"), PrintableKey, static_cast<int>(kFiveToneNameWidth))},
      {.enter = [this] { OnEnterInEditor(); },
       // A changed standard sets the row's tone length; any choice closes the list.
       .picked =
           [this](int column, int index) {
             // Only the standard column changes other cells. Its row's tone length is reset, so
             // the whole row is redrawn.
             if (column != kStandardColumn) return;
             form_.ChooseGridStandard(form_.OpenCell().row, index);
             grid_->RowChanged(form_.OpenCell().row - 1);
             ShowStandard(index);
           },
       .chosen = [this] { CloseGridEditor(); },
       .edited = {}, .discarded = {}},
      this);
  table_ = new GridTableView;
  table_->setObjectName(QStringLiteral("MSFlexGrid1"));
  table_->setModel(grid_);
  table_->setItemDelegate(cellEditors_);
  table_->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 155);"));
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->horizontalHeader()->setStretchLastSection(true);
  // No Qt edit triggers: editors open only through EnterCell on a click, where the form decides
  // which cells open.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int c = 0; c < 6; ++c) table_->setColumnWidth(c, kColumnTwips[static_cast<std::size_t>(c)] / kTwipsPerPixel);
  connect(table_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { EnterCell(index.row() + 1, index.column()); });
  // The current row follows the selection, also when it moves by keyboard without a click.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { form_.SetCurrentRow(current.row() + 1); });
  // A double click on a code cell resets a special call after the user confirms; the row is
  // redrawn only when the reset happened.
  connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == kCodeColumn && form_.ResetSpecialCall(index.row() + 1, prompt_)) ShowRow(index.row() + 1);
  });
  auto* gridSpecial = new QPushButton(QText(language.Option(OptionKey::SpecialCall)));
  gridSpecial->setObjectName(QStringLiteral("CommandSpecial0"));
  gridSpecial->setAutoDefault(false);
  connect(gridSpecial, &QPushButton::clicked, this, [this] { OpenSpecialCall(SpecialCallTarget::DecodeEntry); });
  specials_[static_cast<std::size_t>(SpecialCallTarget::DecodeEntry)] = gridSpecial;

  auto* top = new QHBoxLayout;
  top->addLayout(settings_->Layout());
  top->addLayout(pttColumn);
  top->addWidget(standardInfo_);
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(table_, 1);
  auto* gridButtons = new QVBoxLayout;
  gridButtons->addWidget(gridSpecial);
  gridButtons->addStretch();
  gridRow->addLayout(gridButtons);
  // The language texts replace the default button labels only when they are not empty.
  auto* buttons = OkCancelButtons(this, language);
  if (const auto ok = language.Option(OptionKey::Ok); !ok.empty())
    buttons->button(QDialogButtonBox::Ok)->setText(QText(ok));
  if (const auto cancel = language.Option(OptionKey::Cancel); !cancel.empty())
    buttons->button(QDialogButtonBox::Cancel)->setText(QText(cancel));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(gridRow, 1);
  layout->addWidget(buttons);
  resize(1000, 760);
  ShowFields();
}

void FiveToneEditorDialog::ShowStandard(int standard) {
  standardInfo_->setPlainText(QText(StandardInfoText(standard, language_)));
}

// Redraws every widget and the whole grid from the form's fields.
void FiveToneEditorDialog::ShowFields() {
  const auto& f = form_.Fields();
  settings_->Show();
  pauseLength_->setEnabled(form_.PauseLengthEnabled());
  for (std::size_t i = 0; i < 2; ++i) {
    Select(pttStandard_[i], f.ptt[i].standard);
    Select(pttToneLength_[i], f.ptt[i].toneLength);
    pttCode_[i]->setText(QRecordText(f.ptt[i].code));
  }
  ShowInfo();
  grid_->AllChanged();
  ShowStandard(f.standard);
}

void FiveToneEditorDialog::ShowInfo() {
  const auto& info = form_.Fields().info;
  infoFrame_->setTitle(QText(language_.Text(TextKey::InformationCode)) + QStringLiteral(" ") +
                       QString::number(form_.CurrentInfoCode()));
  // Select receives index -1 before the first code is chosen and then shows the first item.
  Select(infoNumber_, form_.CurrentInfoCode() - 1);
  Select(infoFunction_, info.function);
  {
    const QSignalBlocker block(infoResponse_);
    // The response list is cut to responseCount; for example, function 1 with a count of 2 offers
    // only the first two responses. The list is filled with signals blocked.
    ComboList responses = lists_.infoResponse;
    responses.resize(static_cast<std::size_t>(info.responseCount));
    FillList(infoResponse_, responses, info.response);
  }
  infoResponse_->setEnabled(info.responseEnabled);
  infoCode_->setText(QRecordText(info.code));
  infoName_->setText(QRecordText(info.name));
  infoName_->setEnabled(info.nameEnabled);
}

void FiveToneEditorDialog::ShowRow(int row) { grid_->RowChanged(row - 1); }

// The code and name cells hold record bytes, the standard and tone length
// cells items of language lists.
QString FiveToneEditorDialog::CellText(int row, int column) const {
  // Code and name cells hold record bytes, while the standard and tone length cells hold language
  // list texts, so each is converted differently.
  const std::string text = form_.Cell(row, column);
  return column == kCodeColumn || column == kNameColumn ? QRecordText(text) : QText(text);
}

void FiveToneEditorDialog::TakeInfo() {
  auto& info = form_.Fields().info;
  info.function = infoFunction_->currentIndex();
  info.response = infoResponse_->currentIndex();
  info.code = RecordBytes(infoCode_->text());
  info.name = RecordBytes(infoName_->text());
}

void FiveToneEditorDialog::TakeFields() {
  auto& f = form_.Fields();
  settings_->Take();
  for (std::size_t i = 0; i < 2; ++i) {
    f.ptt[i].standard = pttStandard_[i]->currentIndex();
    f.ptt[i].toneLength = pttToneLength_[i]->currentIndex();
    f.ptt[i].code = RecordBytes(pttCode_[i]->text());
  }
  TakeInfo();
}

// Row 0 means no cell is open, so there is no editor widget.
QWidget* FiveToneEditorDialog::OpenEditor() const {
  const GridCell open = form_.OpenCell();
  return open.row == 0 ? nullptr : table_->EditorAt(open.row - 1, open.column);
}

// Returns an empty string when no editor is open; the form's commit calls receive this text.
std::string FiveToneEditorDialog::OpenText() const {
  const QWidget* editor = OpenEditor();
  return editor ? cellEditors_->EditorText(editor, form_.OpenCell().column) : std::string();
}

void FiveToneEditorDialog::HideEditors() {
  // Closes the editor widget actually shown, which can differ from the form's open cell after it
  // has moved.
  if (shownEditor_.row != 0) table_->CloseEditorAt(shownEditor_.row - 1, shownEditor_.column);
  shownEditor_ = {};
}

void FiveToneEditorDialog::CloseGridEditor() {
  const int row = form_.OpenCell().row;
  if (row == 0) return;
  // The form commits the editor text first; the widget is then hidden and the row redrawn with the
  // stored values.
  form_.CloseEditor(OpenText());
  HideEditors();
  ShowRow(row);
}

void FiveToneEditorDialog::ShowEditor(GridCell cell) {
  HideEditors();
  if (table_->OpenEditorAt(cell.row - 1, cell.column)) shownEditor_ = cell;
}

void FiveToneEditorDialog::OnEnterInEditor() {
  // The open cell is saved before EnterKey moves it, so the row that was edited is the one
  // redrawn. The next editor is either the next column or the next row.
  const GridCell before = form_.OpenCell();
  const auto next = form_.EnterKey(OpenText());
  HideEditors();
  ShowRow(before.row);
  if (next) ShowEditor(*next);
}

void FiveToneEditorDialog::EnterCell(int row, int column) {
  const GridCell before = form_.OpenCell();
  const auto cell = form_.EnterCell({row, column}, OpenText());
  // The editor is hidden only when the open cell changed, so clicking the open cell again keeps
  // its editor on screen.
  if (before.row != 0 && form_.OpenCell() != before) {
    HideEditors();
    ShowRow(before.row);
  }
  if (cell) ShowEditor(*cell);
}

void FiveToneEditorDialog::OpenSpecialCall(SpecialCallTarget target) {
  // For a decode entry, the open grid editor is committed first so the special call dialog works
  // on the stored entry.
  if (target == SpecialCallTarget::DecodeEntry) CloseGridEditor();
  TakeFields();
  SpecialCallDialog dialog(form_, target, language_, prompt_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The special call dialog may have written a PTT ID code, so both code fields are shown again.
  // Form().entry is zero-based, so the row to redraw is entry + 1.
  for (std::size_t i = 0; i < 2; ++i) pttCode_[i]->setText(QRecordText(form_.Fields().ptt[i].code));
  ShowRow(dialog.Form().entry + 1);
}

void FiveToneEditorDialog::accept() {
  TakeFields();
  // Completeness is checked before Accept, so focus can be sent to the identity only when it was
  // the identity that failed.
  const bool idComplete = form_.Fields().ownId.size() == kFiveToneSelfIdDigits;
  // closing_ covers Accept because its message boxes take focus away from the identity field and
  // would fire editingFinished.
  closing_ = true;
  const bool accepted = form_.Accept(OpenText(), prompt_, state_.config, state_.channels);
  closing_ = false;
  if (!accepted) {
    HideEditors();
    if (!idComplete) ownId_->setFocus();
    return;
  }
  EditorDialog::accept();
}

void FiveToneEditorDialog::reject() {
  // closing_ stays set while the dialog closes, so the loss of focus on Cancel does not check the
  // identity.
  closing_ = true;
  EditorDialog::reject();
}

}  // namespace tolvaro
