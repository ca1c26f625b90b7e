#pragma once
// The window "Tolvaro_Set" (view of SettingForm): the radio's model and band,
// its flags, serial number and dates, the dealer data and the programming
// password (a new one typed twice), the port list (refreshed every second) and Read, Write, Exit.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "setting/setting_form.h"
#include "setting/setting_link_qt.h"

namespace tolvaro {

struct SettingWindowSetup {
  LanguageIndex language = LanguageIndex::English;
  std::string port;                                       // the port settled at start-up
  std::function<std::vector<std::string>()> listPorts;    // the serial devices present
  std::function<void(const std::string&)> savePort;       // a port was chosen
  std::function<CalendarDate()> today;
};

class SettingWindow : public QWidget, private SettingHost {
  Q_OBJECT
 public:
  SettingWindow(SettingWindowSetup setup, Prompt& prompt, QWidget* parent = nullptr);
  ~SettingWindow() override;

  const SettingForm& Form() const { return form_; }
  const SettingRecord& Record() const { return record_; }
  SettingExchange& Exchange() { return link_.Exchange(); }
  SimulatedRadio& VirtualRadio() { return link_.VirtualRadio(); }
  QLineEdit* Field(SettingField field) const { return fields_[static_cast<std::size_t>(field)]; }
  QCheckBox* FlagBox(SettingFlag flag) const { return flags_[static_cast<std::size_t>(flag)]; }
  // The second entry of a new programming password.
  QLineEdit* PasswordConfirmField() const { return passwordConfirm_; }
  // Rebuilds the port list from the ports present (the timer does it every second).
  void RefreshPortList();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // SettingHost
  void GetDataByShow(SettingRecord& record) override;
  void ShowByData(const SettingRecord& record) override;
  void RefreshPorts() override { RefreshPortList(); }
  void ExchangeFinished(SetMode mode, SettingOutcome outcome) override;

  QWidget* BuildRadioFrame();
  QWidget* BuildDealerFrame();
  QLineEdit* MakeField(SettingField field);
  QLineEdit* MakePasswordConfirmField();
  void ShowPasswordConfirmation();
  void ShowBandLists();
  void ShowControls();
  void Start(bool write);

  SettingWindowSetup setup_;
  Prompt& prompt_;
  SettingForm form_;
  SettingRecord record_;
  SettingLink link_;
  QComboBox* models_ = nullptr;
  QComboBox* bands_ = nullptr;
  QComboBox* ports_ = nullptr;
  std::array<QLineEdit*, kSettingFieldCount> fields_{};
  QLineEdit* passwordConfirm_ = nullptr;
  std::array<QCheckBox*, kSettingFlagCount> flags_{};
  QPushButton* read_ = nullptr;
  QPushButton* write_ = nullptr;
  QTimer portRefresh_;
};

}  // namespace tolvaro
