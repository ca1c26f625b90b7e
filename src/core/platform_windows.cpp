// The file calls on Windows. Every path is turned from UTF-8 into UTF-16 and
// goes to a wide-character call, so names outside the system's code page
// work; every file is opened with _O_BINARY, so a read returns each byte as
// it is (the C runtime's text mode would end a file at 0x1A and turn CR LF
// into LF). Windows keeps no POSIX permission bits: a file's access comes
// from its folder (the user's own profile for settings and backups), so the
// calls that set modes leave them to that.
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
#include <cstdlib>
#include <random>
#include <string_view>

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
  const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Failed();
    return std::nullopt;
  }
  std::wstring target(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
  if (length >= target.size()) {
    target.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
  }
  const int cause = ErrnoOfLastError();
  ::CloseHandle(file);
  if (length == 0 || length >= target.size()) {
    errno = cause;
    return std::nullopt;
  }
  target.resize(length);
  if (target.starts_with(L"\\\\?\\UNC\\")) target = L"\\\\" + target.substr(8);
  else if (target.starts_with(L"\\\\?\\")) target.erase(0, 4);
  return Utf8(target);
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

int CreateIfMissing(const std::string& path, mode_t) {
  const int fd =
      ::_wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return -1;
  return ::_close(fd);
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

int SetMode(int, mode_t) { return 0; }
int SyncFile(int fd) { return ::_commit(fd); }
// MOVEFILE_WRITE_THROUGH has flushed the rename before ReplaceFile returned.
int SyncFolderOf(const std::string&) { return 0; }

int MakeLink(const std::string& existing, const std::string& newName) {
  return ::CreateHardLinkW(Wide(newName).c_str(), Wide(existing).c_str(), nullptr) ? 0 : Failed();
}

int ReplaceFile(const std::string& from, const std::string& to) {
  // The C runtime's rename refuses an existing target; this replaces it,
  // and returns only when the rename is on the disk.
  return ::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : Failed();
}

int RemoveFile(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (::DeleteFileW(wide.c_str())) return 0;
  const int cause = ErrnoOfLastError();
  if (::RemoveDirectoryW(wide.c_str())) return 0;  // std::remove takes an empty folder too
  errno = cause;
  return -1;
}

int MakeFolder(const std::string& path, mode_t) { return ::_wmkdir(Wide(path).c_str()); }

void MakeOwnerOnly(const std::string&) {}

}  // namespace tolvaro::platform
