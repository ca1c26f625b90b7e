#pragma once
// Where the open and save dialogs start: in the folder of the current data
// file, else in the last folder a file dialog used (kept across runs), else in
// the user's documents folder, else the home folder (a desktop without a
// documents folder is common). A folder that does not exist is passed over,
// since a file dialog would take its name for a file name, and an untitled
// file ("new.dat", no folder) has none.

#include <string>
#include <string_view>
#include <vector>

namespace tolvaro {

std::string DialogStartFolder(const std::string& currentFile, const std::string& lastFolder,
                              const std::string& documentsFolder, const std::string& homeFolder);

// The folder part of a path chosen in a dialog (remembered as the last folder).
std::string FolderOfPath(const std::string& path);

// The suffixes a dialog's filter names, in order: "CSV file (*.csv)" gives
// {"csv"}; a filter without "*.ext" patterns (or with "*") gives none.
std::vector<std::string> FilterSuffixes(std::string_view filter);

// The file a save dialog writes: the chosen path when its name ends in a
// suffix the filter names (in any letter case), else the path with the
// filter's first suffix added. So an export typed as "chan" or "a.dat" in a
// dialog for CSV files writes "chan.csv" or "a.dat.csv", never a data file.
std::string PathWithFilterSuffix(const std::string& path, std::string_view filter);

}  // namespace tolvaro
