/*
 * Measures texts in the list's own font and raises a combo box's minimum contents length, or a
 * list widget's minimum width, to fit the widest, never lowering a value set before. The overload
 * for standard strings converts each text and hands them to the QStringList version. ListTexts
 * collects a combo's current items so they can be fed back in.
 */
#include "shell/list_width_qt.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "text/qstring_text_qt.h"

namespace tolvaro {
namespace {

int WidestText(const QFontMetrics& metrics, const QStringList& texts) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  return widest;
}

}  // namespace

void FitListWidth(QComboBox* list, const QStringList& texts) {
  const QFontMetrics metrics(list->font());
  // A combo box counts its minimum width in widths of "X"; Chinese characters
  // are wider than one, so the count comes from the measured width.
  const int perCharacter = std::max(1, metrics.horizontalAdvance(QLatin1Char('X')));
  // The width is rounded up to whole "X" widths, plus one spare: a widest text of 95 px with "X"
  // at 10 px gives (95 + 9) / 10 + 1 = 11 characters.
  const int characters = (WidestText(metrics, texts) + perCharacter - 1) / perCharacter + 1;
  // With this policy the box sizes itself from minimumContentsLength instead of measuring every
  // item again on each refill.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(std::max(list->minimumContentsLength(), characters));
}

void FitListWidth(QComboBox* list, const std::vector<std::string>& texts) {
  QStringList qtexts;
  qtexts.reserve(static_cast<qsizetype>(texts.size()));
  for (const auto& text : texts) qtexts.append(QText(text));
  FitListWidth(list, qtexts);
}

void FitListWidth(QListWidget* list, const QStringList& texts) {
  const QFontMetrics metrics(list->font());
  // Room beyond the text: the frame on both sides, item spacing, a fixed 16 px and the style's
  // scroll bar width.
  const int margins = 2 * list->frameWidth() + 4 * list->spacing() + 16 +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  list->setMinimumWidth(std::max(list->minimumWidth(), WidestText(metrics, texts) + margins));
}

QStringList ListTexts(const QComboBox* list) {
  QStringList texts;
  texts.reserve(list->count());
  for (int i = 0; i < list->count(); ++i) texts.append(list->itemText(i));
  return texts;
}

}  // namespace tolvaro
