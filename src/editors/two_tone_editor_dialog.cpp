/*
 * Qt dialog of the 2-Tone editor that holds no settings or entries itself: the settings page is
 * built from TwoToneSettingRows over the form, and the decode table's model reads each cell from
 * the form. Clicks and Enter in a cell editor go to the form, which chooses the cell to open; the
 * dialog then redraws the row it left and opens the editor on the cell returned. OK hands the tone
 * texts and the open editor's text to the form, which writes the live configuration and channels.
 */
#include "editors/two_tone_editor_dialog.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "editors/editor_widgets_qt.h"
#include "editors/signalling_lists.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"

namespace tolvaro {

namespace {

constexpr int kTwoToneNameColumn = 3;

}  // namespace

TwoToneEditorDialog::TwoToneEditorDialog(AppState& state, const Language& language, QWidget* parent)
    : EditorDialog(parent), state_(state), form_(state.config) {
  setObjectName(QStringLiteral("Frm2Tone"));
  setWindowTitle(QTitle(language.Option(OptionKey::TwoToneTitle)));
  const TwoToneEditorLists lists = MakeTwoToneEditorLists(language);

  settings_.emplace(TwoToneSettingRows(), lists, language, form_, this);
  sequence_ = settings_->Of<QComboBox>("Sequence");
  // EnableTones reads the form's sequence rather than the combo box.
  ConnectPicked(sequence_, this, [this](int) { EnableTones(); });
  constexpr std::array<std::string_view, 4> kToneFields{"ToneA", "ToneB", "ToneC", "ToneD"};
  for (std::size_t i = 0; i < 4; ++i) {
    QLineEdit* field = settings_->Of<QLineEdit>(kToneFields[i]);
    connect(field, &QLineEdit::editingFinished, this, [this, i, field] {
      // The form fits the text and the field shows the result, so typing 5000 and leaving shows
      // 3116.0; refused text gets back the last fitted value.
      field->setText(QText(form_.LeaveToneField(static_cast<int>(i), Utf8Text(field->text()))));
    });
    tones_[i] = field;
  }
  auto* settingsPage = new QWidget;
  settingsPage->setLayout(settings_->Layout());
  // Runs once after tones_ is filled, so the tone fields start out matching the stored sequence.
  EnableTones();

  // Decode table: the form's entries as cells (numbered from 0), tone and
  // name editors opened over their cell.
  grid_ = new GridTableModel(
      kTwoToneGridRows - 1,
      {QText(language.Option(OptionKey::Number)), QText(language.Option(OptionKey::Tone1)),
       QText(language.Option(OptionKey::Tone2)), QText(language.Option(OptionKey::TwoToneName))},
      [this](int row, int column) { return column == 0 ? QString::number(row) : CellText(row + 1, column); },
      [](int, int column) { return column >= 1; }, this);
  // Tone cells take digits and points, up to 7 characters; name cells take printable ASCII, up to
  // the record's name width.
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
  // No view trigger opens editors; only ShowEditor does, so an editor opens only on the cell the
  // form returned.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setColumnWidth(0, 500 / 15);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  // Model rows count from 0 while form rows start at 1 for entry 0, hence row() + 1 here and row -
  // 1 in ShowCells and OpenEditor.
  connect(table_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { EnterCell(index.row() + 1, index.column()); });

  pages_ = new QTabWidget;
  pages_->addTab(settingsPage, QText(language.Option(OptionKey::Settings)));
  pages_->addTab(table_, QText(language.Option(OptionKey::DecodeTable)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  auto* buttons = OkCancelButtons(this, language);
  // The buttons are renamed only when the language has a text for them.
  if (const auto ok = language.Option(OptionKey::Ok); !ok.empty())
    buttons->button(QDialogButtonBox::Ok)->setText(QText(ok));
  if (const auto cancel = language.Option(OptionKey::Cancel); !cancel.empty())
    buttons->button(QDialogButtonBox::Cancel)->setText(QText(cancel));
  layout->addWidget(buttons);
  resize(560, 520);
  // Set last: EnterCell ignores clicks until construction is done.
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
  // Null when the form has no open cell.
  return open.row == 0 ? nullptr : qobject_cast<QLineEdit*>(table_->EditorAt(open.row - 1, open.column));
}

std::string TwoToneEditorDialog::OpenText() const {
  const QLineEdit* editor = OpenEditor();
  // Empty text when no editor is open.
  return editor ? cellEditors_->EditorText(editor, form_.OpenCell().column) : std::string();
}

void TwoToneEditorDialog::HideEditors() {
  if (shownEditor_.row != 0) table_->CloseEditorAt(shownEditor_.row - 1, shownEditor_.column);
  shownEditor_ = {};
}

void TwoToneEditorDialog::ShowEditor(GridCell cell) {
  HideEditors();
  if (cell.row < 1) return;
  // shownEditor_ is set only when the view opened the editor, so HideEditors closes only an editor
  // that was opened.
  if (table_->OpenEditorAt(cell.row - 1, cell.column)) shownEditor_ = cell;
}

void TwoToneEditorDialog::EnterCell(int row, int column) {
  if (!loaded_) return;
  const GridCell before = form_.OpenCell();
  const GridCell cell = form_.EnterCell({row, column}, OpenText());
  // The row left is redrawn after the form committed its editor; the cell opened may differ from
  // the one clicked.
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
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < 4; ++i) texts[i] = Utf8Text(tones_[i]->text());
  // The tone texts go to OK as typed; OK fits them (or keeps a tone whose text is no number).
  settings_->Take(false);
  // Writes state_.config and state_.channels before the base class closes the dialog.
  form_.Accept(OpenText(), texts, state_.config, state_.channels);
  EditorDialog::accept();
}

}  // namespace tolvaro
