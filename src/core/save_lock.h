#pragma once
// The lock a save and a recovery of a data file pair hold, so that a second
// program (a second save, or an open that would finish or clean up a cut
// short save) never works on the pair while a save of it is under way.
//
// It is the lock of each folder the files are in (FileSystemCalls::LockFolder),
// taken in name order so that two programs never wait for each other. A
// folder lock leaves no file behind. A folder that takes no lock at all (a
// network file system without locks) does not stop the save: it goes on
// unlocked, as it would without this lock.

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_write.h"

namespace tolvaro {

// How long a save or an open waits for a running save to finish.
inline constexpr std::chrono::milliseconds kSaveLockPatience{10000};

class FolderLock {
 public:
  // Locks the folders of `files` (resolved write targets).
  FolderLock(std::span<const std::string> files, FileSystemCalls& calls,
             std::chrono::milliseconds patience = kSaveLockPatience);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when another program kept holding one of the folders.
  bool Held() const { return held_; }

 private:
  FileSystemCalls& calls_;
  std::vector<int> handles_;
  bool held_ = true;
};

// `path` with its folder written as the one absolute name without links
// (the file itself is not followed), so that "x.dat", "./x.dat" and
// "/home/u/x.dat" give one name; `path` itself when its folder cannot be found.
std::string FileIdentity(const std::string& path);

// True when both names exist and lead to one file (device and inode).
bool SameFile(const std::string& a, const std::string& b);

// The folder that holds `path`.
std::string FolderOf(const std::string& path);

}  // namespace tolvaro
