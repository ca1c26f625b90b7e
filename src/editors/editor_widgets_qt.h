#pragma once
// Pieces shared by the editor dialogs: a validator that passes text through a
// field's key filter (typed, pasted or dropped alike), the dialog base that
// moves the focus on Enter and guards text fields, and list helpers.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "editors/editor_list.h"
#include "editors/text_filter.h"

namespace tolvaro {

// Passes every character through a key filter; refused characters (and
// every character of code 128 and above) are dropped, not the whole text.
class FilterValidator : public QValidator {
 public:
  FilterValidator(KeyFilter filter, QObject* parent) : QValidator(parent), filter_(filter) {}
  State validate(QString& input, int& pos) const override;

 private:
  KeyFilter filter_;
};

// A dialog whose Enter moves to the next field (buttons still take it), whose
// text fields select their text on entry and ignore Ctrl+C, Ctrl+V and
// Ctrl+X. Fields are guarded with Guard().
class EditorDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  // A text field with its filter, length and (optionally) no context menu.
  void Guard(QLineEdit* field, KeyFilter filter, int maxLength, bool contextMenu = true);
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Fills a list from the model (only when its items changed) and selects the
// model's position, without signalling the change.
void ShowList(QComboBox* combo, const EditorList& list);
void ShowCheck(QCheckBox* box, bool checked);
void ShowText(QLineEdit* field, const std::string& text);

// A label right-aligned beside its field in a two-column grid row.
QLabel* AddRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* field);

// A combo box named `name` whose user choices call `chosen` with the position.
template <typename Chosen>
QComboBox* MakeList(QWidget* parent, const char* name, Chosen chosen) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setMaxVisibleItems(16);
  QObject::connect(combo, &QComboBox::activated, parent, chosen);
  return combo;
}

}  // namespace tolvaro
