#pragma once
// Where the open and save dialogs start: in the folder of the current data
// file, else in the last folder a file dialog used (kept across runs), else in
// the user's documents folder. A folder that no longer exists is passed over,
// and an untitled file ("new.dat", no folder) has none.

#include <string>

namespace tolvaro {

std::string DialogStartFolder(const std::string& currentFile, const std::string& lastFolder,
                              const std::string& documentsFolder);

// The folder part of a path chosen in a dialog (remembered as the last folder).
std::string FolderOfPath(const std::string& path);

}  // namespace tolvaro
