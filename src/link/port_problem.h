#pragma once
// Why a serial port could not be opened, told so that a Linux user knows
// what to do: not in the group that owns the device (with the command that
// adds them and the new login it needs), or the port held by another program
// (named when /proc tells it). On Windows only the second can happen
// (port_system_windows.cpp).

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/language.h"

namespace tolvaro {

struct PortHolder {
  pid_t pid = 0;
  std::string name;  // the process's command name
  bool operator==(const PortHolder&) const = default;
};

enum class PortProblemKind {
  NoPermission,   // the user is not in the device's group
  NeedsNewLogin,  // added to the group, but this login started before
  OwnerOnly,      // no group may use it: only its owner
  Busy,           // another program holds it
};

struct PortProblem {
  PortProblemKind kind = PortProblemKind::Busy;
  std::string port;
  std::string group;  // NoPermission, NeedsNewLogin: the device's group; OwnerOnly: the owner
  std::vector<PortHolder> holders;  // Busy: the programs holding it, when known
  bool operator==(const PortProblem&) const = default;
};

// A user's and a group's number (uid_t and gid_t, which Windows lacks).
using UserId = std::uint32_t;
using GroupId = std::uint32_t;

// What the diagnosis asks of the system, so that a test can stand in for it.
// The real calls are in port_system_posix.cpp and port_system_windows.cpp.
class PortSystem {
 public:
  struct Node {
    UserId owner = 0;
    GroupId group = 0;
    mode_t mode = 0;
  };
  virtual ~PortSystem() = default;
  // The device node once links are followed; nothing when it is missing.
  virtual std::optional<Node> Stat(const std::string& path) const;
  // Whether this process may read and write the device.
  virtual bool MayReadWrite(const std::string& path) const;
  virtual std::string GroupName(GroupId group) const;
  virtual std::string UserName(UserId user) const;
  // The groups this process has now, and the ones the group database gives
  // the user (which a login started before a change lacks).
  virtual bool ProcessHasGroup(GroupId group) const;
  virtual bool AccountHasGroup(GroupId group) const;
  // The other processes that have the device open.
  virtual std::vector<PortHolder> Holders(const std::string& path) const;
};
const PortSystem& RealPortSystem();

// The device a port name stands for: a full path as it is, else the name
// under /dev; on Windows the port's name ("COM3").
std::string PortDevicePath(const std::string& port);

// Why `port` (a full device path, or a name under /dev) could not be opened,
// or nothing when the system gives no reason this program can explain.
// `refused` tells that the opening was refused (permission, lock or
// exclusive use) rather than failing for another reason.
std::optional<PortProblem> DiagnosePortOpen(const std::string& port, bool refused,
                                            const PortSystem& system = RealPortSystem());

// The processes other than this one that have the device `path` open,
// found through the `/proc/<pid>/fd` links this user may read.
std::vector<PortHolder> FindPortHolders(const std::string& path, const std::string& procFolder = "/proc");

// The message for the user, in the language of the run.
std::string PortProblemText(const PortProblem& problem, LanguageIndex language);

}  // namespace tolvaro
