#pragma once
// A list of the configuration check's problems in a tree view: one row per
// problem with its level (and icon), section, item, field and text. Used by
// the Problems pane and the window before a write.

#include <QTreeWidget>
#include <vector>

#include "config/configuration_check.h"
#include "text/language.h"

namespace tolvaro {

// Sets up the columns and their titles in the language.
void SetUpProblemList(QTreeWidget* list, const Language& language);
// Replaces the rows; each row keeps its problem's position in `problems`
// (Qt::UserRole of column 0).
void FillProblemList(QTreeWidget* list, const std::vector<Problem>& problems, const Language& language);
// The position in the problems of a row, -1 for none.
int ProblemIndexOf(const QTreeWidgetItem* item);

}  // namespace tolvaro
