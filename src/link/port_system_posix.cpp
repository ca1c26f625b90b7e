// What the port diagnosis asks of a Linux system: the device node's owner,
// group and mode, the user's groups, and the processes holding it in /proc.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "link/port_problem.h"

namespace tolvaro {

namespace {

// Two stat results name the same device when both are character devices with equal device numbers,
// so a descriptor opened through another node for that device still matches. Anything else must
// share both filesystem and inode.
bool SameFile(const struct stat& a, const struct stat& b) {
  if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True only for a non-empty run of ASCII digits: "4711" passes, while "self" and "" fail. This
// keeps /proc's entries that are not processes out of the search.
bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// "ttyUSB0" becomes "/dev/ttyUSB0", and "/dev/ttyS1" is kept as it is.
std::string PortDevicePath(const std::string& port) { return port.starts_with('/') ? port : "/dev/" + port; }

std::optional<PortSystem::Node> PortSystem::Stat(const std::string& path) const {
  struct stat st {};
  // stat follows symbolic links, so a link name reports the node it points to. A missing path or a
  // failed call gives nothing.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Node{st.st_uid, st.st_gid, st.st_mode};
}

bool PortSystem::MayReadWrite(const std::string& path) const {
  // AT_EACCESS checks with the effective user and group ids, the ones an open would be judged by,
  // rather than the real ones.
  return ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::string PortSystem::GroupName(GroupId group) const {
  std::vector<char> buffer(4096);
  struct group entry {};
  struct group* found = nullptr;
  // The group's number becomes the name, as text, when the database has no entry or the entry does
  // not fit the 4096-byte buffer.
  if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) return found->gr_name;
  return std::to_string(group);
}

std::string PortSystem::UserName(UserId user) const {
  std::vector<char> buffer(4096);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // Falls back to the number as text, in the same way as GroupName.
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) return found->pw_name;
  return std::to_string(user);
}

bool PortSystem::ProcessHasGroup(GroupId group) const {
  // The effective group is tested on its own because getgroups need not list it. The first
  // getgroups call asks only for the count, and only the `got` entries the second call filled are
  // searched.
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

bool PortSystem::AccountHasGroup(GroupId group) const {
  std::vector<char> buffer(4096);
  struct passwd entry {};
  struct passwd* user = nullptr;
  // Reads the group database, not this process's groups, so a group added after the login already
  // shows here. Any lookup failure counts as not in the group.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &user) != 0 || user == nullptr) return false;
  if (user->pw_gid == group) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  // count is the capacity going in and the number of groups coming out. When 64 slots are too few,
  // the call returns -1 and sets count to the number needed, so the buffer is resized and the call
  // repeated once.
  if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) return false;
  }
  return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Each fd entry is a link, and stat follows it to the opened file, which is compared with the
// device. The break counts a process once, however many descriptors it holds on the device.
// Directory errors end that loop quietly, and the name is the first line of comm, empty when
// unreadable.
std::vector<PortHolder> FindPortHolders(const std::string& path, const std::string& procFolder) {
  std::vector<PortHolder> holders;
  struct stat device {};
  // A device that cannot be stat'd leaves nothing to compare against, so no holders are found.
  if (::stat(path.c_str(), &device) != 0) return holders;
  const std::string self = std::to_string(::getpid());
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator process(procFolder, ec), end; !ec && process != end; process.increment(ec)) {
    const std::string pid = process->path().filename().string();
    pid_t number = 0;
    // from_chars can still fail after the digit check, when the number overflows pid_t.
    if (!IsNumber(pid) || pid == self ||
        std::from_chars(pid.data(), pid.data() + pid.size(), number).ec != std::errc{}) {
      continue;
    }
    // Another user's descriptors are not readable: the loop just skips them.
    std::error_code fdError;
    for (fs::directory_iterator fd(process->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
         fd.increment(fdError)) {
      struct stat open {};
      if (::stat(fd->path().c_str(), &open) != 0 || !SameFile(open, device)) continue;
      std::string name;
      std::ifstream comm(process->path() / "comm");
      std::getline(comm, name);
      holders.push_back({number, name});
      break;
    }
  }
  // Sorted by pid so the list has one order, which PortProblem's == depends on: holders 812 and 97
  // come out as 97, 812.
  std::ranges::sort(holders, {}, &PortHolder::pid);
  return holders;
}

}  // namespace tolvaro
