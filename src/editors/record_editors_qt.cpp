/*
 * Registers the main window's command handlers for the channel, option, scan, alert and
 * communication book editors. It also fills the window's channel-transfer hooks for spreadsheet
 * paste and CSV import and export. Each handler builds a new modal dialog on the stack, so every
 * opening reads the state as it is at that moment. The lambdas capture the window, state, shell,
 * prompt and chooser by reference, so these objects must outlive the window's handlers.
 */
#include "editors/record_editors_qt.h"

#include "editors/alert_editor_dialog.h"
#include "editors/channel_csv.h"
#include "editors/channel_editor_dialog.h"
#include "editors/comm_book_dialog.h"
#include "editors/grid_cell_editing_qt.h"
#include "editors/grid_paste.h"
#include "editors/option_editor_dialog.h"
#include "editors/scan_editor_dialog.h"

namespace tolvaro {

void ConnectRecordEditors(MainWindow& window, AppState& state, ShellState& shell, Prompt& prompt,
                          FileChooser& chooser) {
  // The main window stores the selected cell and redraws the row afterwards.
  window.SetCommandHandler(Command::EditChannel, [&window, &state, &shell, &prompt] {
    // The selected row is read when the command runs, so the editor opens on the row selected at
    // that moment.
    ChannelEditorDialog dialog(state, shell.language, shell.selectedRow, prompt, &window);
    dialog.exec();
  });
  window.SetCommandHandler(Command::ViewSetMode, [&window, &state, &shell] {
    OptionEditorDialog dialog(state, shell.language, &window);
    // Only an accepted options dialog causes a rebuild; after Cancel the tree is left as it is.
    if (dialog.exec() == QDialog::Accepted) window.LoadShowTree();
  });
  window.SetCommandHandler(Command::ViewScan, [&window, &state, &shell] {
    ScanEditorDialog dialog(state, shell.language, &window);
    dialog.exec();
  });
  window.SetCommandHandler(Command::ViewAlert, [&window, &state, &shell] {
    AlertEditorDialog dialog(state, shell.language, &window);
    dialog.exec();
  });
  window.SetCommandHandler(Command::CommBook, [&window, &state, &shell, &prompt, &chooser] {
    CommBookDialog dialog(state, shell.language, prompt, chooser, &window);
    dialog.exec();
  });
  ConnectChannelTransfer(window, state, shell);
  ConnectGridCellEditing(window, state, shell);
}

void ConnectChannelTransfer(MainWindow& window, AppState& state, ShellState& shell) {
  window.SetChannelTransfer({
      .pasteSheet = [&state, &shell](std::string_view text, int row, int column) {
        return PasteTsv(state, shell.language, text, row, column);
      },
      .importCsv = [&state, &shell](std::string_view csv, bool keepOtherSettings) {
        // The language index is read once and used to translate every refused line and notice.
        const auto language = shell.language.Index();
        const auto result =
            ImportChannelsCsv(state, shell.language, csv, CsvImportOptions{.keepOtherSettings = keepOtherSettings});
        ChannelTransfer::ImportLines lines;
        // Refused lines and notices are kept in separate lists of the result, each in the order
        // the import reported them.
        for (const auto& problem : result.refused) lines.refused.push_back(CsvProblemText(problem, language));
        for (const auto& notice : result.notices) lines.notices.push_back(CsvProblemText(notice, language));
        return lines;
      },
      .exportCsv = [&state] { return ExportChannelsCsv(state); },
  });
}

}  // namespace tolvaro
