#pragma once
// Sizes list boxes to the widest text they can hold, measured in the box's own
// font, so that a list refilled later (another model's bands, a longer
// squelch list, a port plugged in) never clips its texts, in English or in
// Chinese alike. Widths only grow: a box keeps room for what it showed before.

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <string>
#include <vector>

namespace tolvaro {

// Makes `list` wide enough for each of `texts` and stops it measuring its
// items again whenever it is refilled (long lists of tones stay cheap).
void FitListWidth(QComboBox* list, const QStringList& texts);
void FitListWidth(QComboBox* list, const std::vector<std::string>& texts);

// The same for a list widget: its width leaves room for the scroll bar.
void FitListWidth(QListWidget* list, const QStringList& texts);

// The items a combo box holds now.
QStringList ListTexts(const QComboBox* list);

}  // namespace tolvaro
