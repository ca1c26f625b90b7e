#pragma once
// The compare window: the differences between the shown configuration and a
// data file or the radio, a branch per section with the field, the shown
// configuration's value and the other's side by side, or one line "No
// differences" (view of ComparisonForm). Double-clicking a channel's line
// asks for that channel in the grid. It stays open beside the main window.

#include <QDialog>
#include <QLabel>
#include <QTreeWidget>
#include <functional>

#include "print/comparison_form.h"

namespace tolvaro {

class CompareWindow : public QDialog {
  Q_OBJECT
 public:
  // `showChannel` gets the channel Number of a double-clicked channel line.
  CompareWindow(const ComparisonForm& form, const QString& title, std::function<void(int)> showChannel,
                QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  QLabel* SummaryLabel() const { return summary_; }

 private:
  QTreeWidget* tree_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace tolvaro
