#pragma once
// Automatic backups: after every completed read and before every write (once
// the radio has answered and passed its checks, before any block is sent), the
// radio's memory image and the configuration as a data file pair go to the
// backup folder ($XDG_DATA_HOME/tolvaro/backups, by default
// ~/.local/share/tolvaro/backups), named by date and time, model, band and,
// when the radio has one, its serial number:
//
//   20261213-024400_ZT-914_400-489.995MHz_SN20261201000001_read.img
//   ... .dat and .fre: the data file pair, which File > Open opens.
//
// The newest kBackupsKept backups are kept; older ones are removed. A backup
// that cannot be written is reported to the caller, which warns and goes on:
// a backup never stops a read or a write.

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_state.h"

namespace tolvaro {

inline constexpr std::size_t kBackupsKept = 50;

enum class BackupKind { AfterRead, BeforeWrite };

// The "backups" folder in the user's data folder: $XDG_DATA_HOME/tolvaro/backups,
// else ~/.local/share/tolvaro/backups (not created). Used by the application
// and the command line alike.
std::string DefaultBackupFolder();

// The file name of a backup without its extension, from the state's model
// and band and the serial number held in the image's identity block.
std::string BackupBaseName(const AppState& state, BackupKind kind, std::time_t when);

// Writes "<base>.img" (the image), "<base>.dat" and its channel file into
// `folder` (created when missing), then removes all but the newest `keep`
// backups. Returns the path of the data file written, or an empty string
// when the backup could not be written (`error` says why).
std::string WriteBackup(const AppState& state, const std::string& folder, BackupKind kind, std::time_t when,
                        std::string& error, std::size_t keep = kBackupsKept);

// The backups in `folder`, oldest first, as paths of their ".img" files.
std::vector<std::string> ListBackups(const std::string& folder);

// Removes the oldest backups (image and data file pair) until `keep` remain.
void PruneBackups(const std::string& folder, std::size_t keep = kBackupsKept);

}  // namespace tolvaro
