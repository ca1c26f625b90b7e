/*
 * Builds the compare dialog from a ComparisonForm. The tree gets a bold, full-width branch per
 * section with a row per difference, or a single summary row when there are none. Below it come
 * the summary label and a Close button. Rows about a channel carry its number under kChannelRole;
 * a double click or activation hands that number to showChannel.
 */
#include "print/compare_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

// The channel Number a line is about, kept on its item.
constexpr int kChannelRole = Qt::UserRole;

}  // namespace

CompareWindow::CompareWindow(const ComparisonForm& form, const QString& title, std::function<void(int)> showChannel,
                             QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FrmCompare"));
  setWindowTitle(title);

  tree_ = new QTreeWidget;
  tree_->setObjectName(QStringLiteral("treCompare"));
  QStringList headers;
  for (const auto& header : form.Headers()) headers << QText(header);
  tree_->setHeaderLabels(headers);
  // With no sections there are no branches, so no expand decorations are drawn.
  tree_->setRootIsDecorated(!form.Sections().empty());
  tree_->setAlternatingRowColors(true);
  tree_->setUniformRowHeights(true);
  for (const auto& section : form.Sections()) {
    auto* branch = new QTreeWidgetItem(tree_, {QText(section.title)});
    branch->setFirstColumnSpanned(true);
    QFont bold = branch->font(0);
    bold.setBold(true);
    branch->setFont(0, bold);
    for (const auto& line : section.lines) {
      auto* item = new QTreeWidgetItem(branch, {QText(line.field), QText(line.before), QText(line.after)});
      // Lines with no channel leave the role unset; it then reads as 0 below and is ignored.
      if (line.channel != 0) item->setData(0, kChannelRole, line.channel);
    }
  }
  if (form.Sections().empty()) new QTreeWidgetItem(tree_, {QText(form.Summary())});
  tree_->expandAll();
  // Each column as wide as its texts, with a gap before the next one.
  for (int column = 0; column < 2; ++column) {
    tree_->resizeColumnToContents(column);
    tree_->setColumnWidth(column, tree_->columnWidth(column) + 3 * fontMetrics().averageCharWidth());
  }
  tree_->header()->setStretchLastSection(true);

  summary_ = new QLabel(QText(form.Summary()));
  summary_->setObjectName(QStringLiteral("lblCompareSummary"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Close goes to QDialog::close; with WA_DeleteOnClose set by the caller, the window is then
  // deleted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addWidget(summary_);
  layout->addWidget(buttons);
  resize(720, 480);

  // A double click, or Enter on the current line, shows the line's channel.
  const auto show = [show = std::move(showChannel)](QTreeWidgetItem* item, int) {
    // Section branches and the summary row carry no channel, so they give 0 and nothing is shown.
    const int channel = item->data(0, kChannelRole).toInt();
    // An empty showChannel is also skipped.
    if (channel != 0 && show) show(channel);
  };
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, show);
  connect(tree_, &QTreeWidget::itemActivated, this, show);
}

}  // namespace tolvaro
