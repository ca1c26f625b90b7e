#pragma once
// The DTMF editor (view of DtmfEditorForm) and its special call dialog (view
// of DtmfSpecialForm). OK writes the live DTMF record.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

#include "core/prompt.h"
#include "editors/dtmf_editor.h"
#include "editors/setting_widgets_qt.h"
#include "editors/typed_fields_qt.h"
#include "text/language.h"

namespace tolvaro {

class DtmfSpecialDialog : public EditorDialog {
  Q_OBJECT
 public:
  DtmfSpecialDialog(const Language& language, QWidget* parent = nullptr);
  DtmfSpecialForm& Form() { return form_; }
  QComboBox* TypeList() const { return type_; }
  QLineEdit* CalledCode() const { return called_; }
  void accept() override;

 private:
  DtmfSpecialForm form_;
  QComboBox* type_ = nullptr;
  QLineEdit* called_ = nullptr;
  QWidget* calledFrame_ = nullptr;
};

class DtmfEditorDialog : public EditorDialog {
  Q_OBJECT
 public:
  DtmfEditorDialog(DtmfSettings& live, const Language& language, Prompt& prompt, QWidget* parent = nullptr);

  DtmfEditorForm& Form() { return form_; }
  QLineEdit* CodeField(int field) const { return codes_.at(static_cast<std::size_t>(field)); }
  QLineEdit* SelfIdField() const { return selfId_; }
  QComboBox* SeparatorList() const { return separator_; }
  QPushButton* SpecialButton() const { return special_; }
  // The "Special" button: the special call dialog for the current code field
  // (nothing for the kill and stun codes).
  void OpenSpecialCall();

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFields();
  void TakeFields();

  DtmfEditorForm form_;
  const Language& language_;
  Prompt& prompt_;
  std::optional<SettingWidgets<DtmfEditorFields, DtmfEditorLists>> settings_;
  QLineEdit* selfId_ = nullptr;
  QComboBox* separator_ = nullptr;
  std::array<QLineEdit*, kDtmfCodeFieldCount> codes_{};
  QPushButton* special_ = nullptr;
};

}  // namespace tolvaro
