#pragma once
// Pieces shared by the editor dialogs to show their form models: lists,
// check boxes and record texts shown without signalling a change, labelled
// rows, named lists. The typing rules of the fields are in typed_fields_qt.h.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/text_helpers.h"
#include "editors/editor_list.h"
#include "editors/typed_fields_qt.h"
#include "text/qstring_text_qt.h"
#include "shell/list_pick_qt.h"

namespace tolvaro {

// Fills a list from the model (only when its items changed) and selects the
// model's position, without signalling the change.
void ShowList(QComboBox* combo, const EditorList& list);
void ShowCheck(QCheckBox* box, bool checked);
// Shows a record text (record bytes) without signalling a change.
void ShowRecordText(QLineEdit* field, const std::string& bytes);

// Fills a list with texts and selects `index` without emitting signals.
void FillList(QComboBox* list, const ComboList& items, int index);

// A label right-aligned beside its field in a two-column grid row.
QLabel* AddRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* field);

// A combo box named `name` whose user changes call `chosen` with the
// position (a re-picked item calls nothing).
template <typename Chosen>
QComboBox* MakeList(QWidget* parent, const char* name, Chosen chosen) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QAscii(name));
  combo->setMaxVisibleItems(16);
  ConnectPicked(combo, parent, chosen);
  return combo;
}

}  // namespace tolvaro
