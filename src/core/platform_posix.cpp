// The file calls on Linux and other POSIX systems: paths are bytes, handed
// over as they are.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "core/platform_files.h"

namespace tolvaro::platform {

namespace {

// The type bits pick the kind, and Link comes only from lstat. Masking with 07777 keeps the
// permission, setuid, setgid and sticky bits and drops the type.
FileStatus StatusOf(const struct stat& st) {
  FileKind kind = FileKind::Other;
  if (S_ISREG(st.st_mode)) kind = FileKind::Regular;
  else if (S_ISDIR(st.st_mode)) kind = FileKind::Folder;
  else if (S_ISLNK(st.st_mode)) kind = FileKind::Link;
  else if (S_ISCHR(st.st_mode)) kind = FileKind::Device;
  return {kind, static_cast<std::uint64_t>(st.st_size), static_cast<mode_t>(st.st_mode & 07777),
          FileOwner{st.st_uid, st.st_gid}};
}

// An XDG base directory variable's folder; when it is unset, `inHome` under
// $HOME, or the temporary folder without a home.
std::filesystem::path XdgBaseFolder(const char* variable, const char* inHome) {
  // An empty variable counts as unset, so an empty XDG_CONFIG_HOME falls back to $HOME/.config,
  // and without HOME the temporary folder is used.
  if (auto xdg = Environment(variable)) return *xdg;
  if (auto home = Environment("HOME")) return std::filesystem::path(*home) / inHome;
  return std::filesystem::temp_directory_path();
}

}  // namespace

bool IsWindows() { return false; }

std::filesystem::path NativePath(std::string_view path) { return std::filesystem::path(path); }
std::string PathText(const std::filesystem::path& path) { return path.string(); }

bool IsSeparator(char c) { return c == '/'; }
bool IsAbsolute(std::string_view path) { return path.starts_with('/'); }

std::optional<std::string> Environment(const char* name) {
  if (const char* value = std::getenv(name); value && *value) return value;
  return std::nullopt;
}

int SetEnvironment(const char* name, const std::optional<std::string>& value) {
  return value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

std::string ErrorText(int error) { return std::strerror(error); }

std::tm LocalTime(std::time_t when) {
  // localtime_r fills this local struct rather than a shared static one, which is what makes the
  // call thread-safe.
  std::tm local{};
  ::localtime_r(&when, &local);
  return local;
}

std::filesystem::path SettingsBaseFolder() { return XdgBaseFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path DataBaseFolder() { return XdgBaseFolder("XDG_DATA_HOME", ".local/share"); }

std::optional<FileStatus> Status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StatusOf(st);
}

std::optional<FileStatus> LinkStatus(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return StatusOf(st);
}

std::optional<FileStatus> OpenStatus(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return StatusOf(st);
}

std::optional<std::string> ReadLink(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const auto n = ::readlink(path.c_str(), target.data(), target.size());
  if (n < 0) return std::nullopt;
  // readlink does not report truncation, so a result that fills all PATH_MAX bytes may be cut
  // short and is refused with ENAMETOOLONG.
  if (static_cast<std::size_t>(n) == target.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  target.resize(static_cast<std::size_t>(n));
  return target;
}

int OpenForReading(const std::string& path) {
  // O_NONBLOCK keeps a named pipe from blocking the open; regular files
  // ignore it.
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

ssize_t ReadSome(int fd, void* bytes, std::size_t size) { return ::read(fd, bytes, size); }
ssize_t WriteSome(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int CloseFile(int fd) { return ::close(fd); }

int CreateIfMissing(const std::string& path, mode_t mode) {
  // OpenToWrite does not truncate, so an existing file's contents stay untouched.
  const int fd = OpenToWrite(path, mode);
  if (fd < 0) return -1;
  return ::close(fd);
}

int OpenToWrite(const std::string& path, mode_t mode) {
  // Writes start at offset 0 over any existing bytes; mode applies only to a new file, less the
  // umask.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, mode);
}

int MakeTemporary(char* nameTemplate) { return ::mkstemp(nameTemplate); }
int SetMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int SetOwner(int fd, FileOwner owner) {
  // kUnchangedId cast to uid_t or gid_t is -1, which fchown takes as keeping that part.
  return ::fchown(fd, static_cast<uid_t>(owner.user), static_cast<gid_t>(owner.group));
}

FileOwner ProcessOwner() { return {::geteuid(), ::getegid()}; }

mode_t CreationMask() {
  // Linux tells the umask without changing it; elsewhere it is set and put back.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The line holds the mask in octal after a tab, e.g. "Umask:\t0022"; stoul skips the
    // whitespace and base 8 reads it as 18, that is 022.
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
  }
  // umask can only be read by setting it, so 022 is set briefly and the old mask is put back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}
int SyncFile(int fd) { return ::fdatasync(fd); }

int SyncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // The folder is the text before the last slash: "/a/b" gives "/a", "/b" gives "/" through the
  // max with 1, and a bare name gives ".".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = ::fsync(fd);
  // close may overwrite errno, so fsync's cause is kept for the caller.
  const int cause = errno;
  ::close(fd);
  errno = cause;
  return result;
}

int MakeLink(const std::string& existing, const std::string& newName) {
  return ::link(existing.c_str(), newName.c_str());
}
int ReplaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
int RemoveFile(const std::string& path) { return std::remove(path.c_str()); }

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // True when no one has a write bit, or when access refuses writing with EACCES; access checks
  // the real user ID, and other refusals such as EROFS give false.
  return (st.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // stat follows links, so a link and its target compare as the same file.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::optional<std::string> RealFolder(const std::string& folder) {
  // realpath with a null buffer allocates the result with malloc; the unique_ptr frees it on every
  // path out.
  const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(folder.c_str(), nullptr), &::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

int LockFolder(const std::string& folder, std::chrono::milliseconds patience) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // LOCK_NB turns the wait into polling every 5 ms until the deadline; a patience of 0 gives a
    // single try, and EINTR retries at once.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int cause = errno;
    if (cause == EINTR) continue;
    if (cause != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      errno = cause;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Closing the descriptor drops the flock.
void UnlockFolder(int lock) { ::close(lock); }

int MakeFolder(const std::string& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }

void MakeOwnerOnly(const std::string& folder) {
  struct stat st {};
  // Only the group and other bits of a folder this user owns are removed; 0755 becomes 0700.
  if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
    ::chmod(folder.c_str(), st.st_mode & 0700);
}

}  // namespace tolvaro::platform
