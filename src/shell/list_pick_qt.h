#pragma once
// A list's reaction to the user's choice, run only when the choice changed
// what the list shows. QComboBox::activated also fires when the user picks the
// item already shown (Enter on it, a click on it in the open list); a reaction
// such as resetting a tone or a dependent list must not run then.

#include <QComboBox>
#include <functional>

namespace tolvaro {

// Calls `picked` with the new position when the user changes the list's item;
// a re-picked item calls nothing. Changes made by the program with signals
// blocked (as every dialog shows its model) are not the user's.
void ConnectPicked(QComboBox* combo, const QObject* context, std::function<void(int)> picked);

// One list of an editor whose lists are a table of rows (the option, scan
// and alert editors): named "Combo1_<row>", the name tests and screenshots
// find it by; a changed pick calls `picked(row, position)`.
QComboBox* NewRowList(QWidget* parent, int row, std::function<void(int, int)> picked);

}  // namespace tolvaro
