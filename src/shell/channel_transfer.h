#pragma once
// Channels that come into the grid from outside (spreadsheet cells, CSV
// files) or go out as CSV. The main window owns the commands around them
// (clipboard, file dialogs, undo steps, messages); storing a channel follows
// the channel editor's rules, so the editors hand these in
// (ConnectRecordEditors). An unset one leaves its command doing nothing more
// than the window itself does.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaro {

struct ChannelTransfer {
  // Stores tab-separated cells from grid row `row` and grid column `column`
  // on; returns what could not be stored, one line each.
  std::function<std::vector<std::string>(std::string_view text, int row, int column)> pasteSheet;
  // Stores the channels of a CSV file's bytes, each row as a new channel
  // (or keeping the other settings of the channel it replaces); returns the
  // refused rows and the rows stored with a change (a name cut short), one
  // line each.
  struct ImportLines {
    std::vector<std::string> refused;
    std::vector<std::string> notices;
  };
  std::function<ImportLines(std::string_view csv, bool keepOtherSettings)> importCsv;
  // The channels as a CSV file's bytes.
  std::function<std::string()> exportCsv;
};

}  // namespace tolvaro
