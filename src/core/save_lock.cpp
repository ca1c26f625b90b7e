#include "core/save_lock.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/platform_files.h"

namespace tolvaro {

namespace {

// Where the last separator of `path` is, if it has one.
std::size_t LastSeparator(const std::string& path) {
  const auto at = std::find_if(path.rbegin(), path.rend(), platform::IsSeparator);
  return at == path.rend() ? std::string::npos : static_cast<std::size_t>(path.rend() - at) - 1;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const auto slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  // A root keeps its separator: "/", and on Windows "\" or "C:\".
  const bool root = slash == 0 || (slash == 2 && path[1] == ':');
  if (root && platform::IsAbsolute(std::string_view(path).substr(0, slash + 1))) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) { return platform::SameFile(a, b); }

std::string FileIdentity(const std::string& path) {
  const auto slash = LastSeparator(path);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto folder = platform::RealFolder(FolderOf(path));
  if (!folder || folder->empty() || name.empty()) return path;
  // A root ends in its separator already; below it the system's own joins.
  if (platform::IsSeparator(folder->back())) return *folder + name;
  return *folder + (platform::IsWindows() ? '\\' : '/') + name;
}

FolderLock::FolderLock(std::span<const std::string> files, FileSystemCalls& calls,
                       std::chrono::milliseconds patience)
    : calls_(calls) {
  std::vector<std::string> folders;
  for (const auto& file : files) folders.push_back(FolderOf(FileIdentity(file)));
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  for (const auto& folder : folders) {
    const int handle = calls_.LockFolder(folder.c_str(), patience);
    if (handle >= 0) {
      handles_.push_back(handle);
    } else if (errno == EWOULDBLOCK) {
      held_ = false;
      return;
    }
    // Any other cause: the folder takes no lock; the work goes on without it.
  }
}

FolderLock::~FolderLock() {
  const int cause = errno;
  for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) calls_.UnlockFolder(*it);
  errno = cause;
}

}  // namespace tolvaro
