/*
 * Builds a small dialog that offers the languages in a combo box, with the caption, items and
 * first selection all taken from BuildLanguageForm. Chosen maps the combo's current index back to
 * a LanguageIndex through LanguageAtPosition.
 */
#include "shell/language_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dialog_helpers_qt.h"
#include "shell/list_width_qt.h"
#include "shell/small_forms.h"

namespace tolvaro {

LanguageDialog::LanguageDialog(const Language& language, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmLanguage"));
  const auto form = BuildLanguageForm(language);
  setWindowTitle(QTitle(form.caption));
  list_ = new QComboBox;
  list_->setObjectName(QStringLiteral("Combo1"));
  for (const auto& item : form.items) list_->addItem(QText(item));
  // The combo is sized to its longest item before the selection is set.
  FitListWidth(list_, ListTexts(list_));
  list_->setCurrentIndex(form.selected);
  auto* fields = new QFormLayout;
  fields->addRow(new QLabel(QText(form.caption)), list_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(OkCancelButtons(this, language));
}

LanguageIndex LanguageDialog::Chosen() const { return LanguageAtPosition(list_->currentIndex()); }

}  // namespace tolvaro
