/*
 * Lists configuration problems before a write and lets the user go on or cancel.
 * ConfirmWriteDespiteProblems runs the check, returns at once when there are neither errors nor
 * warnings, and otherwise runs this dialog modally. The dialog keeps its own copy of the problems,
 * and list rows find their problem again through ProblemIndexOf. This lets the notes checkbox hide
 * or show only the note rows.
 */
#include "shell/write_check_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "config/problem_text.h"
#include "shell/dialog_helpers_qt.h"
#include "shell/problem_list_qt.h"
#include "text/language_keys.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

WriteCheckDialog::WriteCheckDialog(std::vector<Problem> problems, const Language& language, QWidget* parent)
    : QDialog(parent), problems_(std::move(problems)) {
  setObjectName(QStringLiteral("WriteCheckDialog"));
  setWindowTitle(QTitle(language.Text(TextKey::MenuWrite)));
  const ProblemCounts counts = CountProblems(problems_);
  auto* layout = new QVBoxLayout(this);
  // The question's placeholders take the error count, then the warning count.
  auto* question = new QLabel(
      QText(WithValues(language.Msg(MsgKey::WriteWithProblems), {std::to_string(counts.errors), std::to_string(counts.warnings)})),
      this);
  question->setObjectName(QStringLiteral("WriteCheckQuestion"));
  question->setWordWrap(true);
  layout->addWidget(question);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("WriteCheckList"));
  SetUpProblemList(list_, language);
  FillProblemList(list_, problems_, language);
  list_->setMinimumSize(720, 220);
  layout->addWidget(list_);
  notes_ = new QCheckBox(QText(language.Text(TextKey::ShowNotes)), this);
  notes_->setObjectName(QStringLiteral("ShowNotes"));
  // The checkbox is shown only when notes exist; notes start hidden either way.
  notes_->setVisible(counts.notes > 0);
  connect(notes_, &QCheckBox::toggled, this, &WriteCheckDialog::ShowNotes);
  layout->addWidget(notes_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* write = buttons->addButton(QText(language.Text(TextKey::WriteAnyway)), QDialogButtonBox::AcceptRole);
  write->setObjectName(QStringLiteral("WriteAnyway"));
  // Write anyway is not auto-default and Cancel is the default, so pressing Enter cancels the
  // write.
  write->setAutoDefault(false);
  QPushButton* cancel = buttons->addButton(QText(language.Text(TextKey::Cancel)), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CancelWrite"));
  cancel->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // This runs after the list is filled, so note rows start hidden to match the unchecked box.
  ShowNotes(false);
  cancel->setFocus();
}

void WriteCheckDialog::ShowNotes(bool shown) {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list_->topLevelItem(i);
    const int index = ProblemIndexOf(row);
    // Rows without a problem index (negative) and rows above note level always stay visible.
    if (index >= 0 && problems_[static_cast<std::size_t>(index)].level == ProblemLevel::Note) row->setHidden(!shown);
  }
}

bool ConfirmWriteDespiteProblems(const AppState& state, const Language& language, QWidget* parent) {
  std::vector<Problem> problems = CheckConfiguration(state);
  const ProblemCounts counts = CountProblems(problems);
  // A configuration with only notes returns true without showing the dialog, so notes never hold
  // up a write.
  if (counts.errors + counts.warnings == 0) return true;
  WriteCheckDialog dialog(std::move(problems), language, parent);
  // Closing the window or pressing Cancel rejects the dialog, which counts as not writing.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tolvaro
