#include "core/temporary_file.h"

#include <cerrno>

namespace tolvaro {

namespace {

// Gives the temporary the owner and group of the file it replaces, so that a
// save by another user (root, say) leaves the file to its owner. Only root may
// give a file away; anyone may give it a group they belong to. Best effort:
// what the program may not set stays its own.
void KeepOwner(int fd, const platform::FileOwner& owner, FileSystemCalls& calls) {
  if (owner == platform::ProcessOwner()) return;
  const int cause = errno;
  if (calls.SetOwner(fd, owner) != 0) calls.SetOwner(fd, {platform::kUnchangedId, owner.group});
  errno = cause;
}

}  // namespace

std::optional<Temporary> WriteTemporary(std::string nameTemplate, std::span<const std::uint8_t> bytes, mode_t mode,
                                        FileSystemCalls& calls, std::optional<platform::FileOwner> owner) {
  Temporary tmp{std::move(nameTemplate), -1};
  tmp.fd = calls.MakeTemporary(tmp.name.data());
  if (tmp.fd < 0) return std::nullopt;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const auto n = calls.Write(tmp.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file 0600; it gets the target's own bits (after its
  // owner: a change of owner clears the set-user-ID bits).
  if (ok && owner) KeepOwner(tmp.fd, *owner, calls);
  ok = ok && calls.SetMode(tmp.fd, mode) == 0;
  if (!ok) {
    const int cause = errno;
    calls.Close(tmp.fd);
    calls.Remove(tmp.name.c_str());
    errno = cause;
    return std::nullopt;
  }
  return tmp;
}

bool FlushAndClose(std::vector<Temporary>& temporaries, FileSystemCalls& calls) {
  bool ok = true;
  int cause = 0;
  for (auto& tmp : temporaries) {
    if (calls.Sync(tmp.fd) != 0 && ok) {
      ok = false;
      cause = errno;
    }
    if (calls.Close(tmp.fd) != 0 && ok) {
      ok = false;
      cause = errno;
    }
    tmp.fd = -1;
  }
  if (!ok) errno = cause;
  return ok;
}

}  // namespace tolvaro
