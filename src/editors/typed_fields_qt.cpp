#include "editors/typed_fields_qt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "text/qstring_text_qt.h"

namespace tolvaro {

namespace {

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool IsClipboardKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste);
}

// What the field takes for one arriving character: only characters that are
// ASCII bytes of a record reach the filter.
std::optional<QChar> Taken(KeyFilter filter, QChar arriving) {
  const auto byte = RecordByteOf(arriving);
  if (!byte || static_cast<unsigned char>(*byte) >= 0x80) return std::nullopt;
  const auto taken = filter(*byte);
  if (!taken) return std::nullopt;
  return QChar(static_cast<char16_t>(static_cast<unsigned char>(*taken)));
}

// The part of `now` an edit brought in: what lies between the start and the
// end it shares with `before`, as [begin, end).
std::pair<qsizetype, qsizetype> ArrivedPart(const QString& now, const QString& before) {
  const qsizetype shorter = std::min(now.size(), before.size());
  qsizetype head = 0;
  while (head < shorter && now[head] == before[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && now[now.size() - 1 - tail] == before[before.size() - 1 - tail]) ++tail;
  return {head, now.size() - tail};
}

// Moves the focus on from `widget` as Tab does.
void FocusNextField(QWidget* widget) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &tab);
}

}  // namespace

// Filters what arrives in the field: the part of the new text between what
// it shares at the start and at the end with the text the field showed. Qt
// validates every change; a text the program sets (setText, which clears the
// undo history) is shown as it is, so a record's characters from 128 up are
// never lost by showing them.
class KeyFilterValidator : public QValidator {
 public:
  KeyFilterValidator(QLineEdit* field, KeyFilter filter)
      : QValidator(field), field_(field), filter_(filter), shown_(field->text()) {}
  KeyFilter Filter() const { return filter_; }
  void SetFilter(KeyFilter filter) { filter_ = filter; }

  State validate(QString& input, int& pos) const override {
    if (!field_->isUndoAvailable()) {
      shown_ = input;
      return Acceptable;
    }
    const auto [head, arrivedEnd] = ArrivedPart(input, shown_);
    QString kept;
    qsizetype keptBeforeCursor = 0;
    for (qsizetype i = head; i < arrivedEnd; ++i) {
      const auto taken = Taken(filter_, input[i]);
      if (!taken) continue;
      kept.append(*taken);
      if (i < pos) ++keptBeforeCursor;
    }
    if (pos >= arrivedEnd) {
      pos -= static_cast<int>((arrivedEnd - head) - kept.size());
    } else if (pos > head) {
      pos = static_cast<int>(head + keptBeforeCursor);
    }
    input.replace(head, arrivedEnd - head, kept);
    shown_ = input;
    return Acceptable;
  }

 private:
  const QLineEdit* field_;
  KeyFilter filter_;
  mutable QString shown_;  // the text as the last change left it
};

void EditorDialog::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event) && !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

TypingRule::TypingRule(QLineEdit* field, KeyFilter filter, int maxLength, std::function<void()> onEnter)
    : QObject(field),
      field_(field),
      validator_(new KeyFilterValidator(field, filter)),
      onEnter_(std::move(onEnter)) {
  field->setValidator(validator_);
  field->setMaxLength(maxLength);
  field->installEventFilter(this);
}

void TypingRule::Change(KeyFilter filter, int maxLength) {
  validator_->SetFilter(filter);
  field_->setMaxLength(maxLength);
}

bool TypingRule::eventFilter(QObject* watched, QEvent* event) {
  // Events still arrive while the field is being destroyed, when it is no
  // longer a QLineEdit: qobject_cast tells.
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field == nullptr) return false;
  if (event->type() == QEvent::FocusIn) {
    // After the click has placed the cursor; but a key that opened the field
    // and typed into it at once (a grid cell edited in place) stays typed,
    // not selected for the next key to replace.
    QTimer::singleShot(0, field, [field, entered = field->text()] {
      if (field->text() == entered) field->selectAll();
    });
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
  if (IsClipboardKey(key)) return !clipboardKeys_;
  const QString text = key->text();
  if (text.size() != 1 || !text[0].isPrint()) return false;  // navigation and editing keys
  if (field->isReadOnly()) return false;                        // takes no key
  // A refused key changes nothing, so the field reports no edit.
  if (const auto taken = Taken(validator_->Filter(), text[0])) field->insert(QString(*taken));
  return true;
}

TypingRule& ApplyTypingRule(QLineEdit* field, KeyFilter filter, int maxLength, std::function<void()> onEnter) {
  return *new TypingRule(field, filter, maxLength, std::move(onEnter));
}

}  // namespace tolvaro
