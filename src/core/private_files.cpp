#include "core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (at < folder.size() && !platform::IsSeparator(folder[at])) continue;
    const std::string prefix = folder.substr(0, at);
    const auto status = platform::Status(prefix);
    if (status && status->kind == platform::FileKind::Folder) continue;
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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = true;
  if (ownerOnly && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
    ok = ::fchmod(fd, st.st_mode & 07700) == 0;
  }
  const int cause = errno;
  ::close(fd);
  errno = cause;
  return ok;
}

}  // namespace tolvaro
