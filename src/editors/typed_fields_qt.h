#pragma once
// The typing rules of the editors, in one place: every editor dialog is an
// EditorDialog and every text field of an editor gets its TypingRule.
//
// - Enter moves to the next field (a button still takes it as a press); a
//   field may run its own action on Enter instead.
// - A text field takes only what its key filter accepts, converted as the
//   filter says, whether typed, pasted from the context menu or dropped; the
//   characters it refuses are dropped, not the whole text. Text already in
//   the field is left as it is. A character of code 128 or above, or one no
//   record byte stands for, is refused.
// - Ctrl+C, Ctrl+V and Ctrl+X do nothing in a text field (unless the field
//   lets them through); entering a field selects its text (unless the key
//   that opened the field already typed into it).

#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <functional>

#include "editors/text_filter.h"

namespace tolvaro {

class EditorDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class KeyFilterValidator;

class TypingRule : public QObject {
 public:
  TypingRule(QLineEdit* field, KeyFilter filter, int maxLength, std::function<void()> onEnter);
  // Another filter and length for the same field (a box that edits cells of
  // different columns).
  void Change(KeyFilter filter, int maxLength);
  // Ctrl+C, Ctrl+V and Ctrl+X work in this field; what a paste brings in
  // still passes the filter.
  void LetClipboardKeysThrough() { clipboardKeys_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* field_;
  KeyFilterValidator* validator_;  // holds the filter
  std::function<void()> onEnter_;
  bool clipboardKeys_ = false;
};

// Gives `field` the typing rule of `filter` and at most `maxLength`
// characters. Enter runs `onEnter` when given, else moves to the next field.
// The rule lives as long as the field.
TypingRule& ApplyTypingRule(QLineEdit* field, KeyFilter filter, int maxLength, std::function<void()> onEnter = {});

}  // namespace tolvaro
