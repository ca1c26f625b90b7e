/*
 * Path helpers for the file dialogs: picking the first existing folder among the current file's,
 * the last used, documents and home, and giving a save path a suffix the dialog's filter names.
 * Folder checks use the platform's native path and ignore file system errors, which count as no
 * folder.
 */
#include "shell/dialog_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/platform_files.h"

namespace tolvaro {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(platform::NativePath(path), ec);
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::vector<std::string> FilterSuffixes(std::string_view filter) {
  std::vector<std::string> suffixes;
  // Each "*." starts a suffix of letters, digits and underscores; "*.*" or a bare "*." yields
  // none, so "Data (*.dat;*.DAT)" gives {"dat", "DAT"}.
  for (std::size_t at = filter.find("*."); at != std::string_view::npos; at = filter.find("*.", at + 2)) {
    std::size_t end = at + 2;
    while (end < filter.size() && (std::isalnum(static_cast<unsigned char>(filter[end])) || filter[end] == '_'))
      ++end;
    if (end > at + 2) suffixes.emplace_back(filter.substr(at + 2, end - at - 2));
  }
  return suffixes;
}

std::string PathWithFilterSuffix(const std::string& path, std::string_view filter) {
  const auto suffixes = FilterSuffixes(filter);
  if (suffixes.empty() || path.empty()) return path;
  const std::string name = platform::PathText(platform::NativePath(path).filename());
  for (const auto& suffix : suffixes)
    if (name.size() > suffix.size() + 1 && name[name.size() - suffix.size() - 1] == '.' &&
        SameLetters(std::string_view(name).substr(name.size() - suffix.size()), suffix))
      return path;
  return path + "." + suffixes.front();
}

std::string FolderOfPath(const std::string& path) {
  const std::filesystem::path p = platform::NativePath(path);
  // A relative path, such as the untitled "new.dat", has no folder and gives an empty string.
  if (!p.is_absolute()) return {};
  return platform::PathText(p.parent_path());
}

std::string DialogStartFolder(const std::string& currentFile, const std::string& lastFolder,
                              const std::string& documentsFolder, const std::string& homeFolder) {
  if (const auto folder = FolderOfPath(currentFile); IsFolder(folder)) return folder;
  if (IsFolder(lastFolder)) return lastFolder;
  if (IsFolder(documentsFolder)) return documentsFolder;
  return homeFolder;
}

}  // namespace tolvaro
