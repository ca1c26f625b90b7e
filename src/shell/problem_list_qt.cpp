/*
 * Shows the configuration problems in a five-column tree widget as one flat row each, and maps a
 * row back to its problem. SetUpProblemList sets the columns and their titles. FillProblemList
 * clears and refills the rows, storing each problem's index in column 0's user data, and
 * ProblemIndexOf reads that index back. Callers therefore look the problem up in the same vector
 * they filled the list from.
 */
#include "shell/problem_list_qt.h"

#include <QHeaderView>
#include <QStyle>

#include "config/problem_text.h"
#include "text/language_keys.h"
#include "text/qstring_text_qt.h"

namespace tolvaro {

void SetUpProblemList(QTreeWidget* list, const Language& language) {
  list->setColumnCount(5);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setHeaderLabels({QText(language.Text(TextKey::ProblemLevelColumn)),
                         QText(language.Text(TextKey::ProblemSectionColumn)),
                         QText(language.Text(TextKey::ProblemItemColumn)),
                         QText(language.Text(TextKey::ProblemFieldColumn)),
                         QText(language.Text(TextKey::ProblemTextColumn))});
}

void FillProblemList(QTreeWidget* list, const std::vector<Problem>& problems, const Language& language) {
  // Indexed by the level's integer value, so levels 0, 1 and 2 get the critical, warning and
  // information icons; this table must follow the order of the levels.
  static constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
                                                      QStyle::SP_MessageBoxInformation};
  list->clear();
  QList<QTreeWidgetItem*> rows;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const Problem& p = problems[i];
    auto* row = new QTreeWidgetItem(QStringList{QText(LevelText(p.level, language)), QText(AreaTitle(p.area, language)),
                                                QText(ProblemItemText(p, language)), QText(ProblemFieldText(p, language)),
                                                QText(ProblemMessage(p, language))});
    row->setIcon(0, list->style()->standardIcon(kIcons[static_cast<int>(p.level)]));
    // The row keeps its problem's index rather than relying on its text or its position in the
    // list.
    row->setData(0, Qt::UserRole, static_cast<int>(i));
    // The message column can be too narrow for long texts, so the tooltip shows the full text.
    row->setToolTip(4, row->text(4));
    rows.push_back(row);
  }
  list->addTopLevelItems(rows);
  // Only the first four columns are sized to their contents; the message column is not.
  for (int c = 0; c < 4; ++c) list->resizeColumnToContents(c);
}

int ProblemIndexOf(const QTreeWidgetItem* item) {
  // A row without user data, such as a placeholder row, gives 0 here, not -1.
  return item == nullptr ? -1 : item->data(0, Qt::UserRole).toInt();
}

}  // namespace tolvaro
