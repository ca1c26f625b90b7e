#pragma once
// Writing and reading whole files. Writes go to a temporary file in the same
// folder, are flushed to disk and then renamed over the target, so a crash or
// a full disk never leaves a half-written file in place of a good one.
//
// A target that is a symbolic link is written through: the file it names is
// replaced and the link stays. A target that exists and is not a regular file
// (a device, a named pipe, a socket, a folder) is never replaced; the write is
// refused. A replaced file keeps its permission bits and, where the program
// may set them, its owner and group; a new file gets the mode asked for less
// the process's umask, as any file the program creates.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvaro {

namespace platform {
struct FileOwner;
}

// The system calls a save makes, one virtual function each, so that a test
// can make any one of them fail, the disk run full or the program die at any
// step. SystemCalls() makes the real calls (platform_files.h); it holds no
// state. The calls are named after the POSIX ones; on Windows the platform
// file puts its own behind the same functions.
class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual int MakeTemporary(char* nameTemplate);  // mkstemp
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
  virtual int SetMode(int fd, mode_t mode);  // fchmod
  virtual int SetOwner(int fd, const platform::FileOwner& owner);  // fchown
  // The permission bits the process takes away from the files it creates.
  virtual mode_t CreationMask();  // umask
  virtual int Sync(int fd);                  // fdatasync
  virtual int Close(int fd);
  virtual int Link(const char* existing, const char* newName);
  virtual int Rename(const char* from, const char* to);
  virtual int Remove(const char* path);
  // Flushes the folder that holds `path`, so that a rename into it survives a
  // power cut. Best effort: some file systems cannot flush a folder, and the
  // rename it follows has already taken place.
  virtual int SyncFolder(const char* path);
  // Takes the lock that saves and recoveries of the files in `folder` hold
  // (so that a second program never works on a pair while a save of it is
  // under way), waiting at most `patience` for another holder to let go.
  // Gives a handle for UnlockFolder, or -1 with errno EWOULDBLOCK when another
  // program keeps holding it (or another cause when the folder takes no lock).
  virtual int LockFolder(const char* folder, std::chrono::milliseconds patience);
  virtual void UnlockFolder(int lock);
};
FileSystemCalls& SystemCalls();

// Why a write failed: the file concerned, and either that it is no regular
// file or the system's error number.
struct WriteFailure {
  std::string path;
  bool notAFile = false;
  int error = 0;
  // Set when `path` and this name, both to be written, are one file (a link
  // to the other, or the same name on a file system that ignores case).
  std::string sameFileAs{};
  // Set when a journal of `path` left by a save that was cut short cannot be
  // carried out (the folder cannot be written), so nothing is written over it.
  bool unfinishedSave{};
};

// The English text of a failure for the command line and for details shown
// under a message: "/dev/null: not a regular file (a device, pipe or folder);
// nothing was written", "x.fre: the same file as x.dat; nothing was written"
// or "x.csv: No space left on device".
std::string WriteFailureText(const WriteFailure& failure);

struct FileContent {
  std::string path;
  std::span<const std::uint8_t> bytes;
  // Permission bits of a file that does not exist yet, less the umask (an
  // existing file keeps its own). Backups and traces hold the radio's
  // password: 0600.
  mode_t newFileMode = 0666;
};

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         WriteFailure* failure = nullptr);
bool WriteFileAtomically(const std::string& path, const std::string& text, WriteFailure* failure = nullptr);

// Writes files that belong together (a data file and its channel file) so
// that they are replaced together: every file is written and flushed to its
// temporary first, and only when all of them succeeded are they renamed over
// their targets. A failure leaves every target as it was. Before the first
// rename a journal beside the first file records the renames still to come,
// so that a program killed half-way is completed at the next open
// (RecoverInterruptedSave, save_journal.h): the files are then all old or all
// new, never a mix. Two of the files that are one file are refused. The
// save holds the folder lock (FileSystemCalls::LockFolder) of the folders it
// writes in; a save that cannot get it fails with EWOULDBLOCK.
bool WriteFilesAtomically(std::span<const FileContent> files, FileSystemCalls& calls = SystemCalls(),
                          WriteFailure* failure = nullptr);

// The file a write to `path` replaces: `path` itself, or for a symbolic link
// the file it names at the end of the chain (which need not exist yet).
// Nothing, with the reason, when that file exists and is not a regular file
// or the chain cannot be followed.
std::optional<std::string> ResolveWriteTarget(const std::string& path, WriteFailure* failure = nullptr);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

// True when `path` (through its links) is a file its user made read-only: no
// write permission for anyone, or none for this user. A save asks before it
// replaces such a file (the rename would replace it regardless).
bool IsReadOnlyFile(const std::string& path);

}  // namespace tolvaro
