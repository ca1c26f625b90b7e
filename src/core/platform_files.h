#pragma once
// The operating system's file calls, one function each, made the same on
// every system the model runs on. Only platform_posix.cpp and
// platform_windows.cpp (CMake builds the one for the system) call the
// system directly; everything else calls these.
//
// Paths are UTF-8 text everywhere in the programs. On POSIX they are handed
// to the system byte for byte; on Windows they become UTF-16 and go to the
// wide-character calls, so any name the file system holds works whatever the
// system's code page. Files are always opened in binary mode: no byte is
// translated and none (0x1A) ends a read.
//
// The calls return what POSIX returns: a descriptor, 0, or -1 with errno set.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvaro::platform {

// Windows or POSIX, for the few places that word a text or a test for one.
bool IsWindows();

// A UTF-8 path as the file system's own name, and back.
std::filesystem::path NativePath(std::string_view path);
std::string PathText(const std::filesystem::path& path);

// Whether `c` separates folders in a path: '/' everywhere, '\' on Windows too.
bool IsSeparator(char c);
// Whether `path` starts at a root ("/x"; on Windows also "C:\x", "\\server\x").
bool IsAbsolute(std::string_view path);

// An environment variable as UTF-8; nothing when it is unset or empty.
std::optional<std::string> Environment(const char* name);
// Sets an environment variable of this process, or removes it (nothing).
int SetEnvironment(const char* name, const std::optional<std::string>& value);

// The system's text for an errno value, as strerror gives it; on Windows
// also for the POSIX numbers its C runtime has none for (EWOULDBLOCK, ELOOP,
// EOPNOTSUPP), which the model sets itself.
std::string ErrorText(int error);

// The local time of `when` (thread-safe).
std::tm LocalTime(std::time_t when);

// The folder the user's settings go under (XDG_CONFIG_HOME or ~/.config;
// %APPDATA% on Windows) and the one for data the programs keep for the user
// (XDG_DATA_HOME or ~/.local/share; %LOCALAPPDATA%). The temporary folder
// when the environment names neither.
std::filesystem::path SettingsBaseFolder();
std::filesystem::path DataBaseFolder();

enum class FileKind { Regular, Folder, Link, Device, Other };  // Device: a character device

// A file's owner and group as the system numbers them (POSIX user and group
// IDs). Windows keeps none a save could carry over: a new file takes the
// access list of its folder, so none is read or set there.
struct FileOwner {
  std::uint32_t user = 0;
  std::uint32_t group = 0;
  friend bool operator==(const FileOwner&, const FileOwner&) = default;
};
// An owner or group SetOwner leaves as it is.
inline constexpr std::uint32_t kUnchangedId = 0xFFFFFFFF;

struct FileStatus {
  FileKind kind = FileKind::Other;
  std::uint64_t size = 0;
  // The permission bits (07777). On Windows 0444 for a file whose read-only
  // attribute is set, else 0666 (folders 0777).
  mode_t permissions = 0;
  std::optional<FileOwner> owner{};  // none on Windows
};

// The file `path` names, its links followed (Status) or not (LinkStatus).
// Nothing, with errno set (ENOENT when it does not exist), on failure.
std::optional<FileStatus> Status(const std::string& path);
std::optional<FileStatus> LinkStatus(const std::string& path);
std::optional<FileStatus> OpenStatus(int fd);
// What a symbolic link holds; nothing, with errno set, when it is none.
std::optional<std::string> ReadLink(const std::string& path);

// Opens for reading without blocking on a named pipe.
int OpenForReading(const std::string& path);
ssize_t ReadSome(int fd, void* bytes, std::size_t size);
ssize_t WriteSome(int fd, const void* bytes, std::size_t size);
int CloseFile(int fd);
// Creates `path` with the permission bits `mode` when it does not exist.
int CreateIfMissing(const std::string& path, mode_t mode);
// Opens `path` for writing (without truncating it), created with the
// permission bits `mode` when it does not exist; no wait on a named pipe.
int OpenToWrite(const std::string& path, mode_t mode);

// Creates a new file from `nameTemplate`, whose last six characters
// "XXXXXX" it fills in (as mkstemp does), open for writing.
int MakeTemporary(char* nameTemplate);
// Sets the permission bits; on Windows a mode without any write bit sets the
// file's read-only attribute, any other clears it.
int SetMode(int fd, mode_t mode);
// Gives the file `owner` (kUnchangedId keeps a part). Nothing to do on Windows.
int SetOwner(int fd, FileOwner owner);
// The owner and group the files this process creates get.
FileOwner ProcessOwner();
// The permission bits the process takes away from the files it creates
// (the umask; none on Windows, where a new file takes its folder's access).
mode_t CreationMask();
// Flushes the file's data to the disk.
int SyncFile(int fd);
// Flushes the folder that holds `path`, so that a rename into it survives a
// power cut (nothing to do where the system does it with the rename).
int SyncFolderOf(const std::string& path);

// A second name (hard link) for an existing file.
int MakeLink(const std::string& existing, const std::string& newName);
// Renames `from` to `to`, replacing a file `to` in one step. As on POSIX a
// file's own read-only mark does not keep it from being replaced or removed:
// that is up to its folder.
int ReplaceFile(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);

// True when `path` (through its links) is a regular file its user made
// read-only (no write permission for anyone; on Windows the read-only
// attribute) or that this user may not write.
bool IsReadOnlyFile(const std::string& path);
// True when both names exist and lead to one file (the device and inode; on
// Windows the volume's serial number and the file index).
bool SameFile(const std::string& a, const std::string& b);
// The absolute name of the folder `folder` without links or "." and ".."
// (realpath; on Windows the final path of the folder); nothing, with errno
// set, when it cannot be found.
std::optional<std::string> RealFolder(const std::string& folder);

// Takes the lock that serialises the saves and recoveries of the files in
// `folder` between programs, waiting at most `patience` for another holder
// to let go. A handle for UnlockFolder, or -1 with errno EWOULDBLOCK when
// another holder kept it (any other cause: the folder takes no lock). Two
// handles of one process exclude each other as two programs do.
//
// POSIX: flock() on the folder itself, which leaves no file behind. Windows:
// LockFileEx on a hidden file ".tolvaro-lock" in the folder, opened so that
// it is deleted when its last holder closes it.
int LockFolder(const std::string& folder, std::chrono::milliseconds patience);
void UnlockFolder(int lock);

// Creates one folder with the permission bits `mode` (EEXIST when it is there).
int MakeFolder(const std::string& path, mode_t mode);
// Takes the bits that let others in away from a folder of this user.
void MakeOwnerOnly(const std::string& folder);

}  // namespace tolvaro::platform
