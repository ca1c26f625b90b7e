#include "editors/typed_fields_qt.h"

#include <QCoreApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>

#include "shell/dialog_helpers_qt.h"
#include "shell/list_width_qt.h"

namespace tolvaro {

namespace {

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

class TypingRule : public QObject {
 public:
  TypingRule(QLineEdit* field, KeyFilter rule, int maxLength, std::function<void()> onEnter)
      : QObject(field), rule_(rule), maxLength_(maxLength), onEnter_(std::move(onEnter)) {
    field->setMaxLength(maxLength);
    field->installEventFilter(this);
    // Paste from the context menu and drops arrive as edits: filter them.
    connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      const QString filtered = Filtered(text);
      if (filtered == text) return;
      const int cursor = field->cursorPosition() - static_cast<int>(text.size() - filtered.size());
      field->setText(filtered);
      field->setCursorPosition(std::max(0, cursor));
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Events still arrive while the field is being destroyed, when it is no
    // longer a QLineEdit: qobject_cast tells.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr) return false;
    if (event->type() == QEvent::FocusIn) {
      QTimer::singleShot(0, field, &QLineEdit::selectAll);
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
      if (onEnter_) {
        onEnter_();
      } else {
        FocusNextField(field);
      }
      return true;
    }
    if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
      return true;
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint()) return false;  // navigation and editing keys
    const char16_t typed = text[0].unicode();
    const auto taken = typed < 128 ? rule_(static_cast<char>(typed)) : std::nullopt;
    if (taken) field->insert(QString(QChar(*taken)));
    return true;
  }

 private:
  QString Filtered(const QString& text) const {
    std::string ascii;
    for (QChar c : text) ascii.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    return QString::fromStdString(FilterText(ascii, rule_, static_cast<std::size_t>(maxLength_)));
  }

  KeyFilter rule_;
  int maxLength_;
  std::function<void()> onEnter_;
};

class EnterOnList : public QObject {
 public:
  explicit EnterOnList(QComboBox* list) : QObject(list) { list->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
      FocusNextField(static_cast<QWidget*>(watched));
      return true;
    }
    return false;
  }
};

}  // namespace

void FocusNextField(QWidget* widget) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &tab);
}

void ApplyTypingRule(QLineEdit* field, KeyFilter rule, int maxLength, std::function<void()> onEnter) {
  new TypingRule(field, rule, maxLength, std::move(onEnter));
}

void EnterMovesOn(QComboBox* list) { new EnterOnList(list); }

void FillList(QComboBox* list, const ComboList& items, int index) {
  const QSignalBlocker block(list);
  list->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) texts.push_back(QText(item));
  list->addItems(texts);
  FitListWidth(list, texts);
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

}  // namespace tolvaro
