#include "editors/two_tone_editor_dialog.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "editors/editor_widgets_qt.h"
#include "editors/signalling_lists.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

namespace {

constexpr int kTwoToneNameColumn = 3;

QComboBox* NewList(const char* name, const ComboList& items, const StoredChoice& choice) {
  auto* list = new QComboBox;
  list->setObjectName(QAscii(name));
  FillList(list, items, choice.position);
  return list;
}

void Pick(QComboBox* list, StoredChoice& choice) {
  ConnectPicked(list, list, [&choice](int index) { choice.Pick(index); });
}


}  // namespace

TwoToneEditorDialog::TwoToneEditorDialog(AppState& state, const Language& language, QWidget* parent)
    : EditorDialog(parent), state_(state), form_(state.config) {
  setObjectName(QStringLiteral("Frm2Tone"));
  setWindowTitle(QTitle(language.Option(OptionKey::TwoToneTitle)));
  const TwoToneEditorLists lists = MakeTwoToneEditorLists(language);

  sequence_ = NewList("ComboSequence", lists.sequence, form_.sequence);
  ConnectPicked(sequence_, this, [this](int index) {
    form_.ChooseSequence(index);
    EnableTones();
  });
  timing1_ = NewList("ComboTiming1", lists.timing, form_.timing1);
  timing2_ = NewList("ComboTiming2", lists.timing, form_.timing2);
  timing3_ = NewList("ComboTiming3", lists.timing, form_.timing3);
  timing4_ = NewList("ComboTiming4", lists.timing4, form_.timing4);
  resetTime_ = NewList("ComboResetTime", lists.resetTime, form_.resetTime);
  decodeResponse_ = NewList("ComboDecodeResponse", lists.decodeResponse, form_.decodeResponse);
  Pick(timing1_, form_.timing1);
  Pick(timing2_, form_.timing2);
  Pick(timing3_, form_.timing3);
  Pick(timing4_, form_.timing4);
  Pick(resetTime_, form_.resetTime);
  Pick(decodeResponse_, form_.decodeResponse);
  sideTone_ = new QCheckBox;
  sideTone_->setObjectName(QStringLiteral("CheckSideTone"));
  sideTone_->setChecked(form_.sideTone);

  auto* settings = RightAligned();
  settings->addRow(QText(language.Option(OptionKey::SequenceType)), sequence_);
  for (int i = 0; i < 4; ++i) {
    auto* field = new QLineEdit(QText(form_.ToneTexts()[static_cast<std::size_t>(i)]));
    field->setObjectName(QStringLiteral("TextTone%1").arg(QChar('A' + i)));
    ApplyTypingRule(field, ToneDigitKey, 7);
    connect(field, &QLineEdit::editingFinished, this, [this, i, field] {
      field->setText(QText(form_.LeaveToneField(i, Utf8Text(field->text()))));
    });
    tones_[static_cast<std::size_t>(i)] = field;
    settings->addRow(QText(language.Option(OptionKey::Tone)) + QStringLiteral(" ") + QChar('A' + i), field);
  }
  settings->addRow(QText(language.Option(OptionKey::Timing1)), timing1_);
  settings->addRow(QText(language.Option(OptionKey::Timing2)), timing2_);
  settings->addRow(QText(language.Option(OptionKey::Timing3)), timing3_);
  settings->addRow(QText(language.Option(OptionKey::Timing4)), timing4_);
  settings->addRow(QText(language.Option(OptionKey::ResetTime)), resetTime_);
  settings->addRow(QText(language.Option(OptionKey::DecodeResponse)), decodeResponse_);
  settings->addRow(QText(language.Option(OptionKey::SideTone)), sideTone_);
  auto* settingsPage = new QWidget;
  settingsPage->setLayout(settings);
  EnableTones();

  // Decode table: the form's entries as cells (numbered from 0), tone and
  // name editors opened over their cell.
  grid_ = new GridTableModel(
      kTwoToneGridRows - 1,
      {QText(language.Option(OptionKey::Number)), QText(language.Option(OptionKey::Tone1)),
       QText(language.Option(OptionKey::Tone2)), QText(language.Option(OptionKey::TwoToneName))},
      [this](int row, int column) { return column == 0 ? QString::number(row) : CellText(row + 1, column); },
      [](int, int column) { return column >= 1; }, this);
  GridColumnEditor tone = GridColumnEditor::TextField(QStringLiteral("TextToneCell"), ToneDigitKey, 7, false);
  GridColumnEditor name =
      GridColumnEditor::TextField(QStringLiteral("TextNameCell"), PrintableKey, static_cast<int>(kTwoToneNameWidth));
  tone.gridEnter = name.gridEnter = true;
  cellEditors_ = new GridCellDelegate(
      {{}, tone, tone, name},
      {.enter = [this] { OnEnterInEditor(); }, .picked = {}, .chosen = {}, .edited = {}, .discarded = {}}, this);
  table_ = new GridTableView;
  table_->setObjectName(QStringLiteral("MSFlexGrid1"));
  table_->setModel(grid_);
  table_->setItemDelegate(cellEditors_);
  table_->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 155);"));
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setColumnWidth(0, 500 / 15);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  connect(table_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { EnterCell(index.row() + 1, index.column()); });

  pages_ = new QTabWidget;
  pages_->addTab(settingsPage, QText(language.Option(OptionKey::Settings)));
  pages_->addTab(table_, QText(language.Option(OptionKey::DecodeTable)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  auto* buttons = OkCancelButtons(this, language);
  if (const auto ok = language.Option(OptionKey::Ok); !ok.empty())
    buttons->button(QDialogButtonBox::Ok)->setText(QText(ok));
  if (const auto cancel = language.Option(OptionKey::Cancel); !cancel.empty())
    buttons->button(QDialogButtonBox::Cancel)->setText(QText(cancel));
  layout->addWidget(buttons);
  resize(560, 520);
  loaded_ = true;
}

void TwoToneEditorDialog::EnableTones() {
  const auto on = form_.ToneEnabled();
  for (std::size_t i = 0; i < 4; ++i) tones_[i]->setEnabled(on[i]);
}

void TwoToneEditorDialog::ShowCells(int row) { grid_->RowChanged(row - 1); }

// The name cell holds record bytes; the tone cells numbers as the program
// writes them.
QString TwoToneEditorDialog::CellText(int row, int column) const {
  const std::string text = form_.Cell(row, column);
  return column == kTwoToneNameColumn ? QRecordText(text) : QText(text);
}

QLineEdit* TwoToneEditorDialog::OpenEditor() const {
  const GridCell open = form_.OpenCell();
  return open.row == 0 ? nullptr : qobject_cast<QLineEdit*>(table_->EditorAt(open.row - 1, open.column));
}

std::string TwoToneEditorDialog::OpenText() const {
  const QLineEdit* editor = OpenEditor();
  return editor ? cellEditors_->EditorText(editor, form_.OpenCell().column) : std::string();
}

void TwoToneEditorDialog::HideEditors() {
  if (shownEditor_.row != 0) table_->CloseEditorAt(shownEditor_.row - 1, shownEditor_.column);
  shownEditor_ = {};
}

void TwoToneEditorDialog::ShowEditor(GridCell cell) {
  HideEditors();
  if (cell.row < 1) return;
  if (table_->OpenEditorAt(cell.row - 1, cell.column)) shownEditor_ = cell;
}

void TwoToneEditorDialog::EnterCell(int row, int column) {
  if (!loaded_) return;
  const GridCell before = form_.OpenCell();
  const GridCell cell = form_.EnterCell({row, column}, OpenText());
  if (before.row != 0) ShowCells(before.row);
  ShowEditor(cell);
}

void TwoToneEditorDialog::OnEnterInEditor() {
  const GridCell before = form_.OpenCell();
  const GridCell next = form_.EnterKey(OpenText());
  if (before.row != 0) ShowCells(before.row);
  ShowEditor(next);
}

void TwoToneEditorDialog::accept() {
  form_.sideTone = sideTone_->isChecked();
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < 4; ++i) texts[i] = Utf8Text(tones_[i]->text());
  form_.Accept(OpenText(), texts, state_.config, state_.channels);
  EditorDialog::accept();
}

}  // namespace tolvaro
