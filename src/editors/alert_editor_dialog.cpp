/*
 * Shows AlertEditorForm as a Qt dialog: one combo per form list, a lone-worker group with a check
 * box and two combos, and OK/Cancel. List 7 is created but hidden. Every change on the main lists
 * or the check box goes to the form, then Show redraws all widgets, since one pick can rebuild the
 * code list or change which lists are enabled. OK runs the form's Accept before the dialog closes.
 */
#include "editors/alert_editor_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

AlertEditorDialog::AlertEditorDialog(AppState& state, const Language& language, QWidget* parent)
    : EditorDialog(parent), state_(state), form_(state, language) {
  setObjectName(QStringLiteral("FrmAlert"));
  setWindowTitle(QTitle(language.Text(TextKey::AlertTitle)));
  auto* grid = new QGridLayout;
  // Row advances only for shown lists, so the hidden list leaves no gap in the grid.
  int row = 0;
  const auto pick = [this](int list, int position) {
    form_.Choose(list, position);
    Show();
  };
  for (int i = 0; i < kAlertListCount; ++i) {
    auto* combo = NewRowList(this, i, pick);
    combo->setMaxVisibleItems(16);
    lists_[static_cast<std::size_t>(i)] = combo;
    if (i == kAlertHiddenList) {
      combo->setVisible(false);
      continue;
    }
    AddRow(grid, row++, 0, QText(language.Text(AlertListLabelKey(i))), combo);
  }
  grid->setColumnStretch(1, 1);

  auto* frame = new QGroupBox(QText(language.Text(TextKey::LoneWorker)), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* frameGrid = new QGridLayout(frame);
  loneWorker_ = new QCheckBox(QText(language.Text(TextKey::LoneWorkerOn)), frame);
  loneWorker_->setObjectName(QStringLiteral("Check1"));
  connect(loneWorker_, &QCheckBox::toggled, this, [this](bool on) {
    form_.SetLoneWorker(on);
    Show();
  });
  frameGrid->addWidget(loneWorker_, 0, 1);
  for (int j = 0; j < 2; ++j) {
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QStringLiteral("Combo2_%1").arg(j));
    combo->setMaxVisibleItems(16);
    // Lone-worker picks go straight to their EditorList without a redraw; no enable rule reads
    // them.
    ConnectPicked(combo, this, [this, j](int p) { form_.loneWorkerLists[static_cast<std::size_t>(j)].Choose(p); });
    loneLists_[static_cast<std::size_t>(j)] = combo;
    // These rows start at 1 because row 0 holds the check box.
    AddRow(frameGrid, j + 1, 0, QText(language.Text(kLoneWorkerListRows[static_cast<std::size_t>(j)].label)), combo);
  }
  frameGrid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(frame);
  layout->addWidget(OkCancelButtons(this, language));
  Show();
}

void AlertEditorDialog::Show() {
  for (int i = 0; i < kAlertListCount; ++i) {
    ShowList(lists_[static_cast<std::size_t>(i)], form_.lists[static_cast<std::size_t>(i)]);
    lists_[static_cast<std::size_t>(i)]->setEnabled(form_.ListEnabled(i));
  }
  ShowCheck(loneWorker_, form_.loneWorker);
  for (std::size_t j = 0; j < 2; ++j) {
    ShowList(loneLists_[j], form_.loneWorkerLists[j]);
    loneLists_[j]->setEnabled(form_.LoneWorkerListsEnabled());
  }
}

void AlertEditorDialog::accept() {
  // The live alert record is written before the base accept closes the dialog.
  form_.Accept(state_);
  EditorDialog::accept();
}

}  // namespace tolvaro
