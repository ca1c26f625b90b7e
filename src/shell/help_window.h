#pragma once
// The user guide in a window of the program's own: the shipped HTML pages in a
// browser pane with back and forward, a search within the page, and a button
// that hands the page to the desktop's web browser. It needs nothing from the
// desktop, so Help always opens.

#include <QWidget>
#include <string>

#include "text/language.h"

class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;

namespace tolvaro {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(const std::string& pagePath, LanguageIndex language, QWidget* parent = nullptr);

  // Shows the page; a missing page shows where it was looked for.
  void ShowPage(const std::string& pagePath);
  // Selects the next (or previous) match of the search text, wrapping around.
  bool Find(bool backward = false);
  bool PageFound() const { return pageFound_; }
  LanguageIndex Language() const { return language_; }

  QTextBrowser* Browser() const { return browser_; }
  QLineEdit* FindField() const { return findField_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  QPushButton* OpenInBrowserButton() const { return openInBrowser_; }

 private:
  QTextBrowser* browser_;
  QLineEdit* findField_;
  QToolButton* back_;
  QToolButton* forward_;
  QPushButton* openInBrowser_;
  LanguageIndex language_;
  bool pageFound_ = false;
};

}  // namespace tolvaro
