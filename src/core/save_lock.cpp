#include "core/save_lock.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace tolvaro {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string FileIdentity(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::unique_ptr<char, decltype(&::free)> folder(::realpath(FolderOf(path).c_str(), nullptr), &::free);
  if (!folder || name.empty()) return path;
  const std::string resolved(folder.get());
  return resolved == "/" ? "/" + name : resolved + "/" + name;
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
