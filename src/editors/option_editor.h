#pragma once
// The option editor's logic: nineteen lists, four check boxes, the power-on
// message (seven one-character boxes) and the power-on password over a
// working copy of the options. A list choice stores its member at once (the
// display-mode list forces two others); OK takes the message and the password
// and replaces the live options.

#include <array>
#include <cstdint>
#include <string>

#include "config/app_state.h"
#include "core/option_settings.h"
#include "editors/editor_list.h"
#include "text/language.h"
#include "text/option_captions.h"

namespace tolvaro {

inline constexpr int kOptionListCount = 19;
inline constexpr std::size_t kPowerOnMessageBoxes = 7;
inline constexpr std::size_t kPowerOnPasswordDigits = 6;

// When a list of the dialog is shown.
enum class OptionListShown : std::uint8_t {
  Always,
  Never,               // carries its number without being shown
  BesideDisplayMode,   // only while the display mode shows channels, beside it, without a label
};

// One list of the option dialog: the number it edits, its label, its items
// and when it is shown. The dialog, the report, the listing and the
// comparison of configurations walk these rows.
struct OptionListRow {
  const OptionFieldRow* field;
  TextKey label;
  ComboList (*items)(const Language&, const ChannelList&);
  OptionListShown shown;
};
extern const std::array<OptionListRow, kOptionListCount> kOptionListRows;

// One check box of the dialog.
struct OptionCheckRow {
  const OptionFieldRow* field;
  TextKey label;
  bool hidden;
};
inline constexpr auto kOptionCheckRows = std::to_array<OptionCheckRow>({
    {&option_field::kFunctionKeyOperation, option_caption::kFunctionKeyOperation, true},
    {&option_field::kInternalFunctionOperation, option_caption::kInternalFunctionOperation, false},
    {&option_field::kInitializationKey, option_caption::kInitializationKey, false},
    {&option_field::kTailToneElimination, option_caption::kTailToneElimination, false},
});
inline constexpr int kOptionCheckCount = static_cast<int>(kOptionCheckRows.size());

// The label key of list i (Blank for the list shown beside the display mode).
TextKey OptionListLabelKey(int list);
// Lists and check boxes that carry their members without being shown.
bool OptionListHidden(int list);
// The list that edits `field` (its place in kOptionListRows): rules and
// widgets name a list by its field, so a list inserted among the rows moves
// none of them. kOptionListCount when no list edits it.
int OptionListOf(const OptionFieldRow& field);
bool OptionCheckHidden(int check);

// The channel list's labels: "0".."199", "PA", "PB" of the channels in use,
// in order, or the single label "0".
ComboList OptionChannelLabels(const ChannelList& channels);

class OptionEditorForm {
 public:
  OptionEditorForm(const AppState& state, const Language& language);

  const OptionSettings& Working() const { return working_; }
  // List 1 is fixed while the display mode is at position 1; list 18 is shown
  // only then.
  bool List1Enabled() const { return lists[0].position != 1; }
  bool AltListVisible() const { return lists[0].position == 1; }
  bool PasswordVisible() const { return passwordEnabled; }

  // A choice in list i stores its member (the display mode first applies its rule).
  void Choose(int list, int position);
  void SetCheck(int check, bool on);
  void SetPasswordEnabled(bool on) { passwordEnabled = on; }
  void SetMessageBox(std::size_t box, const std::string& text);
  void SetPassword(const std::string& text);

  // OK: the password and the message into the working copy, which becomes the
  // live options. The caller rebuilds the tree.
  void Accept(AppState& state);

  std::array<EditorList, kOptionListCount> lists;
  std::array<bool, kOptionCheckCount> checks{};
  std::array<std::string, kPowerOnMessageBoxes> message;
  bool passwordEnabled = false;
  std::string password;

 private:
  void Store(int list);
  OptionSettings working_;
  // The texts and the password switch as the dialog showed them.
  std::array<std::string, kPowerOnMessageBoxes> shownMessage_;
  bool shownPasswordEnabled_ = false;
  std::string shownPassword_;
};

}  // namespace tolvaro
