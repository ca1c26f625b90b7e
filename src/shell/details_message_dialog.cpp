/*
 * Builds a message window with the style's icon at the left spanning the text and list rows, a
 * wrapped, selectable summary, a read-only, unwrapped details box sized to its line count, and an
 * OK button across the bottom. The window's maximum size is capped at a share of the screen, so a
 * long details list scrolls inside the box instead of stretching the window.
 */
#include "shell/details_message_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace tolvaro {
namespace {

// Maps a message box icon to the style's standard pixmap; Information and any other value get the
// information icon, and the constructor never asks for NoIcon.
QStyle::StandardPixmap IconPixmap(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
  }
}

// The lines shown before the list scrolls, and the share of the screen the
// window may take at most.
constexpr int kVisibleLines = 12;
constexpr double kScreenShare = 0.6;

}  // namespace

DetailsMessageDialog::DetailsMessageDialog(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           const QString& details, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("DetailsMessage"));
  setWindowTitle(title);

  auto* layout = new QGridLayout(this);
  if (icon != QMessageBox::NoIcon) {
    auto* picture = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(IconPixmap(icon), nullptr, this).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    layout->addWidget(picture, 0, 0, 2, 1);
  }
  auto* summary = new QLabel(text);
  summary->setObjectName(QStringLiteral("DetailsSummary"));
  summary->setWordWrap(true);
  summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary, 0, 1);

  details_ = new QPlainTextEdit(details);
  details_->setObjectName(QStringLiteral("DetailsList"));
  details_->setReadOnly(true);
  details_->setLineWrapMode(QPlainTextEdit::NoWrap);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  const QFontMetrics metrics(details_->font());
  // The line count is the newlines plus one, capped at kVisibleLines, and the minimum height below
  // uses at least 3, so the box is 3 to 12 lines tall: 1 detail line gives 3 lines, 30 give 12.
  const int lines = std::min(kVisibleLines, static_cast<int>(details.count(QLatin1Char('\n'))) + 1);
  details_->setMinimumHeight(metrics.lineSpacing() * std::max(lines, 3) + 2 * details_->frameWidth() + 8);
  // About 60 average characters wide, since the lines do not wrap.
  details_->setMinimumWidth(metrics.averageCharWidth() * 60);
  layout->addWidget(details_, 1, 1);
  layout->setRowStretch(1, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CommandOK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons, 2, 0, 1, 2);

  // The list scrolls rather than growing the window past the screen.
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                          : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    // Rounded to the nearest pixel: a 1920 by 1080 available area allows at most 1152 by 648.
    setMaximumSize(static_cast<int>(area.width() * kScreenShare + 0.5),
                   static_cast<int>(area.height() * kScreenShare + 0.5));
  }
}

}  // namespace tolvaro
