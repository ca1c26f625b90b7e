#pragma once
// The channel editor (view of ChannelEditorForm): one grid row's channel.
// OK stores, creates or deletes the channel; a refused receive frequency
// keeps the dialog open.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <array>

#include "config/app_state.h"
#include "core/prompt.h"
#include "editors/channel_editor.h"
#include "editors/editor_widgets_qt.h"
#include "text/language.h"

namespace tolvaro {

class ChannelEditorDialog : public EditorDialog {
 public:
  ChannelEditorDialog(AppState& state, const Language& language, int row, Prompt& prompt,
                      QWidget* parent = nullptr);
  ChannelEditorForm& Form() { return form_; }
  // What OK did (KeptOpen until OK succeeded).
  ChannelEditorForm::Outcome Result() const { return result_; }

  void accept() override;

 private:
  struct ToneWidgets {
    QComboBox* type;
    QComboBox* ctcss;
    QComboBox* dcs;
    QCheckBox* inverted;
  };
  QWidget* BuildToneRow(ToneSide& side, ToneWidgets& widgets, const char* prefix, const Language& language);
  QWidget* BuildAdvanced(const Language& language);
  void Show();

  AppState& state_;
  Prompt& prompt_;
  ChannelEditorForm form_;
  ChannelEditorForm::Outcome result_ = ChannelEditorForm::Outcome::KeptOpen;

  QLineEdit* rx_;
  QLineEdit* tx_;
  std::array<QLineEdit*, kChannelNameBoxes> name_{};
  QComboBox* step_;
  QComboBox* bandwidth_;
  QComboBox* power_;
  QComboBox* signal_;
  QComboBox* dtmfCode_;
  QComboBox* twoToneCode_;
  QComboBox* fiveToneCode_;
  ToneWidgets tx_tone_{};
  ToneWidgets rx_tone_{};
  QComboBox* squelch_;
  QComboBox* dtmfPttId_;
  QComboBox* fiveTonePttId_;
  QLabel* dtmfPttIdLabel_;
  QLabel* fiveTonePttIdLabel_;
  QComboBox* scrambler_;
  QComboBox* busyLock_;
  QCheckBox* txInhibit_;
  QCheckBox* reverse_;
  QCheckBox* talkAround_;
  QCheckBox* compander_;
  QCheckBox* scanSkip_;
  QToolButton* advancedToggle_;
  QWidget* advanced_;
  QLineEdit* offset_;
  QComboBox* direction_;
  QComboBox* extraDisplay_;
  QLineEdit* pttIdCode_;
  QCheckBox* pttIdDecode_;
  std::vector<QWidget*> dependents_;  // enabled only with a receive frequency
};

}  // namespace tolvaro
