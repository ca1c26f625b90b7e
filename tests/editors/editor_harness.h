#pragma once
// A main window with the signalling editors connected, over its own state and
// settings folder, for the editors' QtTests; and a helper that acts on the
// modal dialog a command opens.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "editors/signalling_editors_qt.h"
#include "shell/main_window_link_qt.h"
#include "shell/main_window.h"
#include "support/shell_fixture.h"
#include "support/user_folders.h"

namespace tolvaro {

struct NoFileChooser : FileChooser {
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&) override { return std::nullopt; }
};

struct EditorHarness : test::ShellFixture {
  NoFileChooser chooser;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<RadioLink> link;  // the built-in virtual radio

  explicit EditorHarness(LanguageIndex language = LanguageIndex::English)
      : ShellFixture(PromptAnswer::Ok, language) {
    test::KeepUserFoldersIn(folder);  // backups of its reads and writes, serial traces
    shell.settings.link.comPort = std::string(kVirtualRadioPort);
    // Every signalling feature on, as a radio that has them all reports.
    state.features.DtmfEnabled = true;
    state.features.TwoToneEnabled = true;
    state.features.FiveToneEnabled = true;
    window = std::make_unique<MainWindow>(state, shell, data, prompt, chooser);
    ConnectSignallingEditors(*window, state, shell, prompt);
    link = ConnectRadioLink(*window, state, shell, prompt);
    link->SetVirtualRadioReplyDelay(0);  // exchanges run as fast as the event loop turns
    window->LoadShowTree();
  }

  // Runs a radio command whose exchange finishes on the event loop.
  void RunExchange(Command c) {
    window->Action(c)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!link->Busy(), 60000);
  }

  // The tree node with this key ("N5"), or null.
  QTreeWidgetItem* TreeNode(const QString& key) const {
    QTreeWidgetItem* root = window->Tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
    return nullptr;
  }
};

// Runs `act` on the modal dialog of type D once it is shown; `act` must close it.
template <typename D>
void WhenShown(std::function<void(D*)> act, bool* ran = nullptr) {
  QTimer::singleShot(0, [act, ran] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (auto* any = QApplication::activeModalWidget()) any->close();
      return;
    }
    if (ran) *ran = true;
    act(dialog);
  });
}

}  // namespace tolvaro
