#pragma once
// The settings part of a signalling editor, built from its setting rows: one
// widget per row, named and captioned by the row, on a right-aligned form in
// the rows' order (which is also the tab order). A pick goes into the shown
// values at once; Show and Take move every row between widgets and values.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "editors/editor_widgets_qt.h"
#include "editors/signalling_setting_rows.h"
#include "shell/dialog_helpers_qt.h"
#include "text/language.h"

namespace tolvaro {

template <typename Shown, typename Lists>
class SettingWidgets {
 public:
  using Row = SettingRow<Shown, Lists>;

  // `shown` must outlive the widgets.
  SettingWidgets(std::span<const Row> rows, const Lists& lists, const Language& language, Shown& shown,
                 QObject* context)
      : rows_(rows), shown_(shown), layout_(RightAligned()) {
    for (const Row& row : rows_) {
      QWidget* widget = MakeWidget(row, lists, context);
      widget->setObjectName(QAscii(row.objectName));
      layout_->addRow(QText(CaptionText(row.caption, language)), widget);
      if (row.hiddenInDialog) layout_->setRowVisible(widget, false);
      widgets_.push_back(widget);
    }
    Show();
  }

  QFormLayout* Layout() const { return layout_; }

  // The widget of the row that edits `field`; a missing row is a programming error.
  template <typename Widget>
  Widget* Of(std::string_view field) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].field == field) return qobject_cast<Widget*>(widgets_[i]);
    std::abort();
  }

  // Shows every row's value without signalling a change.
  void Show() const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Row& row = rows_[i];
      const QSignalBlocker block(widgets_[i]);
      switch (row.widget) {
        case SettingWidget::List: {
          auto* list = static_cast<QComboBox*>(widgets_[i]);
          const int position = row.position(shown_);
          list->setCurrentIndex(position >= 0 && position < list->count() ? position : 0);
          break;
        }
        case SettingWidget::Check: static_cast<QCheckBox*>(widgets_[i])->setChecked(row.checked(shown_)); break;
        case SettingWidget::Text: static_cast<QLineEdit*>(widgets_[i])->setText(QRecordText(row.text(shown_))); break;
      }
    }
  }

  // Takes every row's value from its widget; the text fields only `withTexts`
  // (an editor that hands its texts to OK as they stand takes them itself).
  void Take(bool withTexts = true) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Row& row = rows_[i];
      if (row.widget == SettingWidget::Text && !withTexts) continue;
      switch (row.widget) {
        case SettingWidget::List: row.pick(shown_, static_cast<QComboBox*>(widgets_[i])->currentIndex()); break;
        case SettingWidget::Check: row.check(shown_, static_cast<QCheckBox*>(widgets_[i])->isChecked()); break;
        case SettingWidget::Text: row.enter(shown_, RecordBytes(static_cast<QLineEdit*>(widgets_[i])->text())); break;
      }
    }
  }

 private:
  QWidget* MakeWidget(const Row& row, const Lists& lists, QObject* context) const {
    switch (row.widget) {
      case SettingWidget::List: {
        auto* list = new QComboBox;
        FillList(list, lists.*row.items, row.position(shown_));
        ConnectPicked(list, context, [shown = &shown_, pick = row.pick](int position) { pick(*shown, position); });
        return list;
      }
      case SettingWidget::Check: return new QCheckBox;
      case SettingWidget::Text: {
        auto* field = new QLineEdit;
        ApplyTypingRule(field, row.typing, row.width);
        return field;
      }
    }
    std::abort();
  }

  std::span<const Row> rows_;
  Shown& shown_;
  QFormLayout* layout_;
  std::vector<QWidget*> widgets_;
};

}  // namespace tolvaro
