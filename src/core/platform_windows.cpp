// The file calls on Windows. Every path is turned from UTF-8 into UTF-16 and
// goes to a wide-character call, so names outside the system's code page
// work; every file is opened with _O_BINARY, so a read returns each byte as
// it is (the C runtime's text mode would end a file at 0x1A and turn CR LF
// into LF). Windows keeps no POSIX permission bits: a file's access comes
// from its folder (the user's own profile for settings and backups), so the
// calls that set modes only carry the read-only attribute, and owners and
// the umask have nothing to do.
#include "core/platform_files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// windows.h makes ReplaceFile a name of ReplaceFileW; here it is ours.
#undef ReplaceFile

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

namespace tolvaro::platform {

namespace {

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(wide.size(), INT_MAX));
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

// errno for the last Win32 error, as the C runtime sets it for its own calls.
int ErrnoOfLastError() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return ENOSYS;
    default: return EIO;
  }
}

int Failed() {
  errno = ErrnoOfLastError();
  return -1;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle that closes itself.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// Opens a file or folder (links followed) only to ask about it.
HANDLE OpenToAsk(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What tells one file from every other: the volume's serial number and the
// file's index on it.
struct FileKey {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  friend bool operator==(const FileKey&, const FileKey&) = default;
};

std::optional<FileKey> KeyOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
  return FileKey{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::optional<FileKey> KeyOf(const std::wstring& path) {
  const Handle file(OpenToAsk(path));
  if (!file.Valid()) return std::nullopt;
  return KeyOf(file.Get());
}

// The full name of an open file or folder, as a plain DOS path ("C:\x",
// "\\server\share\x").
std::optional<std::wstring> FinalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  if (length == 0 || length >= path.size()) {
    Failed();
    return std::nullopt;
  }
  path.resize(length);
  if (path.starts_with(L"\\\\?\\UNC\\")) path = L"\\\\" + path.substr(8);
  else if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
  return path;
}

// Takes the read-only attribute away from `path` so that it can be
// replaced or removed, as a POSIX file's own mode never keeps that from
// happening. The attributes it had, or nothing when it was not read-only.
std::optional<DWORD> ClearReadOnly(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  if (!::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return std::nullopt;
  return attributes;
}

// Runs `call` (a Win32 call that names `path`); when it was refused and
// `path` is read-only, runs it once more without that attribute, which is
// put back when the second try fails too.
template <typename Call>
bool EvenIfReadOnly(const std::wstring& path, Call call) {
  if (call()) return true;
  if (::GetLastError() != ERROR_ACCESS_DENIED) return false;
  const auto attributes = ClearReadOnly(path);
  if (!attributes) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (call()) return true;
  const DWORD error = ::GetLastError();
  ::SetFileAttributesW(path.c_str(), *attributes);
  ::SetLastError(error);
  return false;
}

FileStatus StatusOf(const struct _stat64& st) {
  FileKind kind = FileKind::Other;
  if ((st.st_mode & _S_IFMT) == _S_IFREG) kind = FileKind::Regular;
  else if ((st.st_mode & _S_IFMT) == _S_IFDIR) kind = FileKind::Folder;
  else if ((st.st_mode & _S_IFMT) == _S_IFCHR) kind = FileKind::Device;
  return {kind, static_cast<std::uint64_t>(st.st_size), static_cast<mode_t>(st.st_mode & 0777)};
}

// A folder the environment names; else `inProfile` under the user's
// profile; else the temporary folder.
std::filesystem::path KnownFolder(const char* variable, const wchar_t* inProfile) {
  if (auto folder = Environment(variable)) return NativePath(*folder);
  if (auto profile = Environment("USERPROFILE")) return NativePath(*profile) / inProfile;
  return std::filesystem::temp_directory_path();
}

bool IsSymbolicLink(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
}

}  // namespace

bool IsWindows() { return true; }

std::filesystem::path NativePath(std::string_view path) { return std::filesystem::path(Wide(path)); }
std::string PathText(const std::filesystem::path& path) { return Utf8(path.native()); }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolute(std::string_view path) {
  if (!path.empty() && IsSeparator(path.front())) return true;
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         IsSeparator(path[2]);
}

std::optional<std::string> Environment(const char* name) {
  const wchar_t* value = ::_wgetenv(Wide(name).c_str());
  if (value == nullptr || *value == L'\0') return std::nullopt;
  return Utf8(value);
}

int SetEnvironment(const char* name, const std::optional<std::string>& value) {
  // An empty value removes the variable.
  return ::_wputenv_s(Wide(name).c_str(), value ? Wide(*value).c_str() : L"") == 0 ? 0 : -1;
}

std::string ErrorText(int error) {
  // The texts Linux gives them, so that a message reads the same.
  switch (error) {
    case EWOULDBLOCK: return "Resource temporarily unavailable";
    case ELOOP: return "Too many levels of symbolic links";
    case EOPNOTSUPP: return "Operation not supported";
    default: return std::strerror(error);
  }
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

std::filesystem::path SettingsBaseFolder() { return KnownFolder("APPDATA", L"AppData\\Roaming"); }
std::filesystem::path DataBaseFolder() { return KnownFolder("LOCALAPPDATA", L"AppData\\Local"); }

std::optional<FileStatus> Status(const std::string& path) {
  struct _stat64 st {};
  if (::_wstat64(Wide(path).c_str(), &st) != 0) return std::nullopt;
  return StatusOf(st);
}

std::optional<FileStatus> LinkStatus(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
    Failed();
    return std::nullopt;
  }
  if (IsSymbolicLink(wide)) return FileStatus{FileKind::Link, 0, 0777};
  return Status(path);
}

std::optional<FileStatus> OpenStatus(int fd) {
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0) return std::nullopt;
  return StatusOf(st);
}

std::optional<std::string> ReadLink(const std::string& path) {
  // The file at the end of the chain, as a full path: what the link holds
  // needs a reparse-point query that plain users may not make.
  const Handle file(OpenToAsk(Wide(path)));
  if (!file.Valid()) {
    Failed();
    return std::nullopt;
  }
  const auto target = FinalPath(file.Get());
  if (!target) return std::nullopt;
  return Utf8(*target);
}

int OpenForReading(const std::string& path) {
  return ::_wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

ssize_t ReadSome(int fd, void* bytes, std::size_t size) {
  return ::_read(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

ssize_t WriteSome(int fd, const void* bytes, std::size_t size) {
  return ::_write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int CloseFile(int fd) { return ::_close(fd); }

int CreateIfMissing(const std::string& path, mode_t mode) {
  const int fd = OpenToWrite(path, mode);
  if (fd < 0) return -1;
  return ::_close(fd);
}

int OpenToWrite(const std::string& path, mode_t) {
  // With the right to read the attributes, which _wopen's write-only open
  // lacks and SetMode needs.
  Handle file(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return Failed();
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file.Get()), _O_WRONLY | _O_BINARY);
  if (fd >= 0) file.Release();  // the descriptor owns it now
  return fd;
}

int MakeTemporary(char* nameTemplate) {
  const std::string_view name(nameTemplate);
  if (name.size() < 6 || !name.ends_with("XXXXXX")) {
    errno = EINVAL;
    return -1;
  }
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  char* const random6 = nameTemplate + name.size() - 6;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (int i = 0; i < 6; ++i) random6[i] = kLetters[letter(random)];
    const int fd = ::_wopen(Wide(nameTemplate).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int SetMode(int fd, mode_t mode) {
  // All that Windows keeps of a mode: whether anyone may write the file.
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  FILE_BASIC_INFO info{};
  if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info)) return Failed();
  const DWORD wanted = (mode & 0222) == 0 ? info.FileAttributes | FILE_ATTRIBUTE_READONLY
                                          : info.FileAttributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
  if (wanted == info.FileAttributes) return 0;
  // Times of 0 stay as they are; attributes of 0 would too, hence NORMAL.
  FILE_BASIC_INFO change{};
  change.FileAttributes = wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(file, FileBasicInfo, &change, sizeof change) ? 0 : Failed();
}

int SetOwner(int, FileOwner) { return 0; }
FileOwner ProcessOwner() { return {}; }
mode_t CreationMask() { return 0; }
int SyncFile(int fd) { return ::_commit(fd); }
// MOVEFILE_WRITE_THROUGH has flushed the rename before ReplaceFile returned.
int SyncFolderOf(const std::string&) { return 0; }

int MakeLink(const std::string& existing, const std::string& newName) {
  return ::CreateHardLinkW(Wide(newName).c_str(), Wide(existing).c_str(), nullptr) ? 0 : Failed();
}

int ReplaceFile(const std::string& from, const std::string& to) {
  // The C runtime's rename refuses an existing target; this replaces it,
  // and returns only when the rename is on the disk.
  const std::wstring source = Wide(from), target = Wide(to);
  return EvenIfReadOnly(target, [&] {
           return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
         })
             ? 0
             : Failed();
}

int RemoveFile(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (EvenIfReadOnly(wide, [&] { return ::DeleteFileW(wide.c_str()); })) return 0;
  const int cause = ErrnoOfLastError();
  if (::RemoveDirectoryW(wide.c_str())) return 0;  // std::remove takes an empty folder too
  errno = cause;
  return -1;
}

bool IsReadOnlyFile(const std::string& path) {
  const auto status = Status(path);
  if (!status || status->kind != FileKind::Regular) return false;
  if ((status->permissions & 0222) == 0) return true;  // the read-only attribute
  // Or an access list that lets this user read the file but not write it.
  const Handle file(::CreateFileW(Wide(path).c_str(), FILE_WRITE_DATA, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  return !file.Valid() && ::GetLastError() == ERROR_ACCESS_DENIED;
}

bool SameFile(const std::string& a, const std::string& b) {
  const auto keyA = KeyOf(Wide(a));
  const auto keyB = KeyOf(Wide(b));
  return keyA && keyB && *keyA == *keyB;
}

std::optional<std::string> RealFolder(const std::string& folder) {
  const Handle opened(OpenToAsk(Wide(folder)));
  if (!opened.Valid()) {
    Failed();
    return std::nullopt;
  }
  const auto path = FinalPath(opened.Get());
  if (!path) return std::nullopt;
  return Utf8(*path);
}

namespace {

// The file in a folder whose lock stands for the folder's. Hidden, and
// deleted by the system when its last holder closes it, so that no file
// stays behind once no save runs (even when the program was killed).
constexpr std::wstring_view kLockFileName = L".tolvaro-lock";

// One try at the lock: a descriptor, or -1 with errno EWOULDBLOCK while
// another holder keeps it, or another cause when the folder takes no lock.
int TryLockFile(const std::wstring& path) {
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!file.Valid()) {
    const DWORD error = ::GetLastError();
    // The file of a holder that has just let go (deleted once the last one
    // who opened it closes it), or opened without sharing for a moment
    // (an indexer or a virus scanner): wait for it. No file at all and no
    // right to make one: the folder takes no lock.
    const bool there = ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
                       (::GetLastError() != ERROR_FILE_NOT_FOUND && ::GetLastError() != ERROR_PATH_NOT_FOUND);
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_DELETE_PENDING ||
        (error == ERROR_ACCESS_DENIED && there)) {
      errno = EWOULDBLOCK;
    } else {
      ::SetLastError(error);
      Failed();
    }
    return -1;
  }
  OVERLAPPED whole{};
  if (!::LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      errno = EWOULDBLOCK;
    } else {
      Failed();
    }
    return -1;
  }
  // The lock counts only on the file the name leads to now: the one opened
  // may be the file of the holder before, deleted as it let go.
  const auto held = KeyOf(file.Get());
  const auto named = KeyOf(path);
  if (!held || !named || *held != *named) {
    OVERLAPPED again{};
    ::UnlockFileEx(file.Get(), 0, 1, 0, &again);
    errno = EWOULDBLOCK;
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file.Get()), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    OVERLAPPED again{};
    ::UnlockFileEx(file.Get(), 0, 1, 0, &again);
    return -1;
  }
  file.Release();  // the descriptor owns it now
  return fd;
}

}  // namespace

int LockFolder(const std::string& folder, std::chrono::milliseconds patience) {
  std::wstring path = Wide(folder);
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += kLockFileName;
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int fd = TryLockFile(path);
    if (fd >= 0 || errno != EWOULDBLOCK) return fd;
    if (std::chrono::steady_clock::now() >= until) {
      errno = EWOULDBLOCK;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void UnlockFolder(int lock) {
  OVERLAPPED whole{};
  ::UnlockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(lock)), 0, 1, 0, &whole);
  ::_close(lock);  // closes the handle: the last holder's close deletes the file
}

int MakeFolder(const std::string& path, mode_t) { return ::_wmkdir(Wide(path).c_str()); }

void MakeOwnerOnly(const std::string&) {}

}  // namespace tolvaro::platform
