/*
 * Builds the help window: a QTextBrowser showing a local HTML page, back and forward buttons tied
 * to the browser's history, a find field with next and previous buttons, and a button that opens
 * the page in the desktop browser. ShowPage checks that the file exists and either loads it or
 * shows where it was looked for. Find searches from the cursor, wraps once to the other end, and
 * colours the field red when nothing matches.
 */
#include "shell/help_window.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

// Chinese picks the Chinese text; every other language gets English.
QString Pick(LanguageIndex language, const char* english, const char* chinese) {
  return QText(language == LanguageIndex::Chinese ? chinese : english);
}

QToolButton* ToolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, const char* name) {
  auto* b = new QToolButton(parent);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(tip);
  b->setObjectName(QAscii(name));
  // Back and forward are enabled later by the browser's history signals; the find buttons are
  // enabled right after being made.
  b->setEnabled(false);
  return b;
}

}  // namespace

HelpWindow::HelpWindow(const std::string& pagePath, LanguageIndex language, QWidget* parent)
    : QWidget(parent, Qt::Window), language_(language) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(Pick(language, "Tolvaro Help", "Tolvaro 帮助"));
  // Closing hides the window instead of deleting it, so the same object can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("helpBrowser"));
  // Links within the guide are followed inside the pane.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);  // web links go to the desktop's browser

  back_ = ToolButton(this, QStyle::SP_ArrowBack, Pick(language, "Back", "后退"), "cmdBack");
  forward_ = ToolButton(this, QStyle::SP_ArrowForward, Pick(language, "Forward", "前进"), "cmdForward");
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);

  findField_ = new QLineEdit(this);
  findField_->setObjectName(QStringLiteral("txtFind"));
  findField_->setPlaceholderText(Pick(language, "Find in page", "在页面中查找"));
  findField_->setClearButtonEnabled(true);
  // Enter moves to the next match after the current selection.
  connect(findField_, &QLineEdit::returnPressed, this, [this] { Find(); });
  connect(findField_, &QLineEdit::textEdited, this, [this] {
    // Search again from the top as the text is typed.
    auto cursor = browser_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    browser_->setTextCursor(cursor);
    Find();
  });
  auto* next = ToolButton(this, QStyle::SP_ArrowDown, Pick(language, "Find next", "查找下一个"), "cmdFindNext");
  auto* previous =
      ToolButton(this, QStyle::SP_ArrowUp, Pick(language, "Find previous", "查找上一个"), "cmdFindPrevious");
  next->setEnabled(true);
  previous->setEnabled(true);
  connect(next, &QToolButton::clicked, this, [this] { Find(); });
  connect(previous, &QToolButton::clicked, this, [this] { Find(true); });
  auto* findShortcut = new QShortcut(QKeySequence::Find, this);
  // The platform's Find key focuses the field and selects its text, so typing replaces the last
  // search.
  connect(findShortcut, &QShortcut::activated, this, [this] {
    findField_->setFocus();
    findField_->selectAll();
  });

  openInBrowser_ = new QPushButton(Pick(language, "Open in Browser", "在浏览器中打开"), this);
  openInBrowser_->setObjectName(QStringLiteral("cmdOpenInBrowser"));
  connect(openInBrowser_, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(browser_->source()); });

  auto* bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addSpacing(12);
  bar->addWidget(new QLabel(Pick(language, "Find:", "查找:"), this));
  bar->addWidget(findField_, 1);
  bar->addWidget(previous);
  bar->addWidget(next);
  bar->addSpacing(12);
  bar->addWidget(openInBrowser_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_, 1);
  resize(860, 640);  // room for the guide's pictures, 720 pixels wide
  ShowPage(pagePath);
}

void HelpWindow::ShowPage(const std::string& pagePath) {
  const QFileInfo page(QPath(pagePath));
  pageFound_ = page.isFile() && page.isReadable();
  if (pageFound_) {
    // Relative images and links resolve against the page's own folder.
    browser_->setSearchPaths({page.absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
  } else {
    browser_->setHtml(QStringLiteral("<p>%1<br><tt>%2</tt></p>")
                          .arg(Pick(language_, "The user guide was not found:", "找不到用户指南:"))
                          .arg(page.absoluteFilePath().toHtmlEscaped()));
  }
  openInBrowser_->setEnabled(pageFound_);
}

bool HelpWindow::Find(bool backward) {
  const auto text = findField_->text();
  // An empty search changes nothing, including the field's colour.
  if (text.isEmpty()) return false;
  // Empty flags mean a forward search.
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = browser_->find(text, flags);
  if (!found) {
    // Wrap around: go on from the other end of the page.
    auto cursor = browser_->textCursor();
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(cursor);
    found = browser_->find(text, flags);
  }
  // Red text tells that the page does not hold it.
  QPalette palette = findField_->palette();
  // A match restores the window's normal text colour after an earlier miss.
  palette.setColor(QPalette::Text, found ? QWidget::palette().color(QPalette::Text) : QColor(Qt::red));
  findField_->setPalette(palette);
  return found;
}

}  // namespace tolvaro
