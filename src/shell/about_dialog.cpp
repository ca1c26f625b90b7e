/*
 * Builds the About dialog from texts taken from the language: a large bold title, the version,
 * then word-wrapped description, disclaimer and licence, stacked above an OK button that accepts
 * the dialog.
 */
#include "shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "shell/small_forms.h"
#include "text/language_keys.h"

namespace tolvaro {

AboutDialog::AboutDialog(const Language& language, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  // All the shown texts come from `BuildAboutTexts`; only the window title and the OK caption are
  // read from the language directly.
  const auto texts = BuildAboutTexts(language);
  setWindowTitle(QTitle(language.Text(TextKey::MenuAbout)));
  auto* title = new QLabel(QText(texts.title));
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont big = title->font();
  // The title is six points larger than the label's default font, and bold.
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  auto* version = new QLabel(QText(texts.version));
  version->setObjectName(QStringLiteral("lblVersion"));
  auto* description = new QLabel(QText(texts.description));
  description->setObjectName(QStringLiteral("lblDescription"));
  description->setWordWrap(true);
  auto* disclaimer = new QLabel(QText(texts.disclaimer));
  disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
  disclaimer->setWordWrap(true);
  auto* licence = new QLabel(QText(texts.licence));
  licence->setObjectName(QStringLiteral("lblLicence"));
  licence->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  // With no OK text in the language, the button keeps Qt's own caption.
  if (const auto ok = language.Text(TextKey::Ok); !ok.empty())
    buttons->button(QDialogButtonBox::Ok)->setText(QText(ok));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addSpacing(8);
  layout->addWidget(description);
  layout->addWidget(disclaimer);
  layout->addWidget(licence);
  layout->addWidget(buttons);
  // A minimum width of 420 keeps the wrapped paragraphs from becoming narrow columns.
  setMinimumWidth(420);
}

}  // namespace tolvaro
