#pragma once
// Where the open and save dialogs start: in the folder of the current data
// file, else in the last folder a file dialog used (kept across runs), else in
// the user's documents folder, else the home folder (a desktop without a
// documents folder is common). A folder that does not exist is passed over,
// since a file dialog would take its name for a file name, and an untitled
// file ("new.dat", no folder) has none.

#include <string>

namespace tolvaro {

std::string DialogStartFolder(const std::string& currentFile, const std::string& lastFolder,
                              const std::string& documentsFolder, const std::string& homeFolder);

// The folder part of a path chosen in a dialog (remembered as the last folder).
std::string FolderOfPath(const std::string& path);

}  // namespace tolvaro
