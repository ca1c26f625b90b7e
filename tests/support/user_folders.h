#pragma once
// Keeps a Qt test's user folders (settings; data, with the backups and serial
// traces; cache) in a temporary folder of its own: a test never touches the
// folders of the user running it, nor sees what another test program running
// beside it left there.

#include <QLatin1String>
#include <QTemporaryDir>
#include <QtGlobal>

namespace tolvaro::test {

// Points $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_CACHE_HOME into `dir`.
inline void KeepUserFoldersIn(const QTemporaryDir& dir) {
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, (dir.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
}

// A temporary folder that holds the user folders while it lives: a member of
// a test object keeps a whole test program's folders apart.
class OwnUserFolders {
 public:
  OwnUserFolders() { KeepUserFoldersIn(dir_); }
  bool IsValid() const { return dir_.isValid(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace tolvaro::test
