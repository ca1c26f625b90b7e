#pragma once
// The test-data dialog (view of TestDataForm): sixteen hexadecimal byte
// fields with their labels, Load, Save, OK and Cancel. OK writes the fields
// to the live factory adjustment bytes, or stays open on a field that holds
// no byte.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "core/prompt.h"
#include "shell/file_commands.h"
#include "testmode/test_data_form.h"
#include "text/language.h"

namespace tolvaro {

class TestDataDialog : public QDialog {
  Q_OBJECT
 public:
  TestDataDialog(TestDataState& state, const Language& language, Prompt& prompt, FileChooser& chooser,
                 QWidget* parent = nullptr);

  TestDataForm& Form() { return form_; }
  QLineEdit* Field(std::size_t i) const { return fields_.at(i); }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* SaveButton() const { return save_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFields();
  void TakeFields();

  TestDataForm form_;
  LanguageIndex language_;
  Prompt& prompt_;
  FileChooser& chooser_;
  std::array<QLineEdit*, kTestDataSize> fields_{};
  QPushButton* load_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace tolvaro
