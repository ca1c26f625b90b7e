/*
 * Creates owner-only folders and files through the platform layer. Both functions report failure
 * by returning false, with errno giving the cause.
 */
#include "core/private_files.h"

#include <cerrno>

#include "core/platform_files.h"

namespace tolvaro {

bool MakePrivateFolder(const std::string& folder) {
  if (folder.empty()) {
    errno = ENOENT;
    return false;
  }
  // Each missing folder on the way down is made 0700 (a drive "C:" or a
  // share is there already).
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    // Only prefixes that end before a separator, plus the whole path, are checked: "a/b/c" yields
    // "a", "a/b", "a/b/c". Starting at 1 keeps a leading separator from giving an empty prefix.
    if (at < folder.size() && !platform::IsSeparator(folder[at])) continue;
    const std::string prefix = folder.substr(0, at);
    const auto status = platform::Status(prefix);
    if (status && status->kind == platform::FileKind::Folder) continue;
    // EEXIST is tolerated because something else may have created the folder after the status
    // check.
    if (platform::MakeFolder(prefix, 0700) != 0 && errno != EEXIST) return false;
  }
  const auto status = platform::Status(folder);
  if (!status) return false;
  if (status->kind != platform::FileKind::Folder) {
    errno = ENOTDIR;
    return false;
  }
  platform::MakeOwnerOnly(folder);
  return true;
}

bool CreatePrivateFile(const std::string& path, bool ownerOnly) {
  const int fd = platform::OpenToWrite(path, 0600);
  if (fd < 0) return false;
  bool ok = true;
  if (ownerOnly) {
    const auto status = platform::OpenStatus(fd);
    // The mask 07700 clears group and other bits and keeps the owner and special bits, so 0644
    // becomes 0600.
    if (status && status->kind == platform::FileKind::Regular && (status->permissions & 077) != 0)
      ok = platform::SetMode(fd, status->permissions & 07700) == 0;
  }
  // errno is saved because closing may overwrite the cause of a failed SetMode.
  const int cause = errno;
  platform::CloseFile(fd);
  errno = cause;
  return ok;
}

}  // namespace tolvaro
