/*
 * Lays out the scan dialog over ScanEditorForm: one labelled row for each shown list, with the
 * entry-tone check box below. Hidden lists still get a combo box that holds their value. Every
 * pick goes to the form and then redraws all lists, because the scan mode and the priority mode
 * change which lists are enabled and what the revert list offers.
 */
#include "editors/scan_editor_dialog.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "shell/list_pick_qt.h"
#include "text/language_keys.h"

namespace tolvaro {

ScanEditorDialog::ScanEditorDialog(AppState& state, const Language& language, QWidget* parent)
    : EditorDialog(parent), state_(state), form_(state, language) {
  setObjectName(QStringLiteral("FrmScan"));
  setWindowTitle(QTitle(language.Text(TextKey::ScanTitle)));
  auto* grid = new QGridLayout;
  int row = 0;
  const auto pick = [this](int list, int position) {
    form_.Choose(list, position);
    Show();
  };
  for (int i = 0; i < kScanListCount; ++i) {
    auto* combo = NewRowList(this, i, pick);
    // Long lists, such as the seconds and wait-time lists, scroll after 16 items.
    combo->setMaxVisibleItems(16);
    lists_[static_cast<std::size_t>(i)] = combo;
    if (ScanListHidden(i)) {
      combo->setVisible(false);
      continue;
    }
    AddRow(grid, row++, 0, QText(language.Text(ScanListLabelKey(i))), combo);
  }
  entryTone_ = new QCheckBox(QText(language.Text(TextKey::ScanEntryTone)), this);
  entryTone_->setObjectName(QStringLiteral("Check1"));
  // No redraw follows here, since no other widget's state depends on the entry tone.
  connect(entryTone_, &QCheckBox::toggled, this, [this](bool on) { form_.entryTone = on; });
  grid->addWidget(entryTone_, row, 1);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(OkCancelButtons(this, language));
  Show();
}

void ScanEditorDialog::Show() {
  for (int i = 0; i < kScanListCount; ++i) {
    ShowList(lists_[static_cast<std::size_t>(i)], form_.lists[static_cast<std::size_t>(i)]);
    lists_[static_cast<std::size_t>(i)]->setEnabled(form_.ListEnabled(i));
  }
  ShowCheck(entryTone_, form_.entryTone);
  // The entry tone can only be edited while the scan-mode list is at position 1.
  entryTone_->setEnabled(form_.EntryToneEnabled());
}

void ScanEditorDialog::accept() {
  form_.Accept(state_);
  EditorDialog::accept();
}

}  // namespace tolvaro
