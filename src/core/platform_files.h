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

// The local time of `when` (thread-safe).
std::tm LocalTime(std::time_t when);

// The folder the user's settings go under (XDG_CONFIG_HOME or ~/.config;
// %APPDATA% on Windows) and the one for data the programs keep for the user
// (XDG_DATA_HOME or ~/.local/share; %LOCALAPPDATA%). The temporary folder
// when the environment names neither.
std::filesystem::path SettingsBaseFolder();
std::filesystem::path DataBaseFolder();

enum class FileKind { Regular, Folder, Link, Device, Other };  // Device: a character device

struct FileStatus {
  FileKind kind = FileKind::Other;
  std::uint64_t size = 0;
  mode_t permissions = 0;  // the permission bits (07777)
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

// Creates a new file from `nameTemplate`, whose last six characters
// "XXXXXX" it fills in (as mkstemp does), open for writing.
int MakeTemporary(char* nameTemplate);
int SetMode(int fd, mode_t mode);
// Flushes the file's data to the disk.
int SyncFile(int fd);
// Flushes the folder that holds `path`, so that a rename into it survives a
// power cut (nothing to do where the system does it with the rename).
int SyncFolderOf(const std::string& path);

// A second name (hard link) for an existing file.
int MakeLink(const std::string& existing, const std::string& newName);
// Renames `from` to `to`, replacing a file `to` in one step.
int ReplaceFile(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);

// Creates one folder with the permission bits `mode` (EEXIST when it is there).
int MakeFolder(const std::string& path, mode_t mode);
// Takes the bits that let others in away from a folder of this user.
void MakeOwnerOnly(const std::string& folder);

}  // namespace tolvaro::platform
