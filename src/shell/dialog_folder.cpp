#include "shell/dialog_folder.h"

#include <filesystem>

namespace tolvaro {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  const std::filesystem::path p(path);
  if (!p.is_absolute()) return {};
  return p.parent_path().string();
}

std::string DialogStartFolder(const std::string& currentFile, const std::string& lastFolder,
                              const std::string& documentsFolder, const std::string& homeFolder) {
  if (const auto folder = FolderOfPath(currentFile); IsFolder(folder)) return folder;
  if (IsFolder(lastFolder)) return lastFolder;
  if (IsFolder(documentsFolder)) return documentsFolder;
  return homeFolder;
}

}  // namespace tolvaro
