/*
 * Declares the Qt dialog over SpecialCallForm: its accessors expose the form and each widget,
 * ChooseType mirrors a pick in the type list, and a key filter on the message field blocks typing
 * beyond the form's capacity.
 */
#pragma once
// The special call editor (view of SpecialCallForm), opened by the 5-Tone
// editor's "Special" buttons.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/prompt.h"
#include "editors/call_composer.h"
#include "editors/typed_fields_qt.h"
#include "text/language.h"

namespace tolvaro {

class SpecialCallDialog : public EditorDialog {
  Q_OBJECT
 public:
  SpecialCallDialog(FiveToneEditorForm& editor, SpecialCallTarget target, const Language& language, Prompt& prompt,
                    QWidget* parent = nullptr);

  SpecialCallForm& Form() { return form_; }
  QComboBox* EntryList() const { return entry_; }
  QComboBox* TypeList() const { return type_; }
  QComboBox* SeparatorList() const { return separator_; }
  QLineEdit* DataCalledCode() const { return dataCalled_; }
  QLineEdit* Message() const { return message_; }
  QLineEdit* AniCalledCode() const { return aniCalled_; }
  QGroupBox* DataFrame() const { return dataFrame_; }
  QGroupBox* AniFrame() const { return aniFrame_; }
  // Chooses a type as the list does.
  void ChooseType(int position);

  void accept() override;

 protected:
  // Acts only on key presses in the message field; everything else goes to the base filter.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Copies every field widget into the form; accept calls it before the form's Accept.
  void TakeFields();

  SpecialCallForm form_;
  const Language& language_;
  Prompt& prompt_;
  // Each widget is created by the constructor and is null before it.
  QComboBox* entry_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* separator_ = nullptr;
  QLineEdit* dataCalled_ = nullptr;
  QLineEdit* message_ = nullptr;
  QLineEdit* aniCalled_ = nullptr;
  QGroupBox* dataFrame_ = nullptr;
  QGroupBox* aniFrame_ = nullptr;
};

}  // namespace tolvaro
