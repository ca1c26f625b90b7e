#pragma once
// Typing rules of the editors' text fields and lists: a field takes only the
// characters its rule accepts (converted as the rule says), Enter moves to the
// next field, cut/copy/paste keys are swallowed, and text that arrives by a
// context-menu paste or a drop is filtered by the same rule. Entering a field
// selects its text.

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <functional>

#include "editors/signalling_lists.h"

namespace tolvaro {

// Moves the focus on from `widget` as Tab does.
void FocusNextField(QWidget* widget);

// Applies `rule` to `field` (and at most `maxLength` characters). Enter runs
// `onEnter` when given, else moves to the next field.
void ApplyTypingRule(QLineEdit* field, KeyFilter rule, int maxLength, std::function<void()> onEnter = {});

// Enter in a list moves the focus to the next field.
void EnterMovesOn(QComboBox* list);

// Fills a list with texts and selects `index` without emitting signals.
void FillList(QComboBox* list, const ComboList& items, int index);

}  // namespace tolvaro
