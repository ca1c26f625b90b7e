// Why a serial port cannot be opened, as a Linux user meets it: the device's
// group and the command that adds the user, a login that predates the group,
// a device only its owner may use, and a port another program holds (named
// from /proc, here a real pseudo-terminal held by a child process).

#include "link/port_problem.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <functional>

#include "text/messages.h"

namespace tolvaro {
namespace {

// A system whose device node, groups and holders the test sets.
struct FakeSystem : PortSystem {
  // The default node is a character device (the 020000 bit) owned by user 0, group 20, mode 0660:
  // group members may read and write, others may not. The cases below change one thing each from
  // this.
  std::optional<Node> node = Node{0, 20, 020660};
  bool mayReadWrite = false;
  bool processHasGroup = false;
  bool accountHasGroup = false;
  std::vector<PortHolder> holders;

  // Every query ignores the path and answers from the fields, so one FakeSystem describes a single
  // device.
  std::optional<Node> Stat(const std::string&) const override { return node; }
  bool MayReadWrite(const std::string&) const override { return mayReadWrite; }
  // Group 20 is named "dialout" and any other id "uucp", so a case can tell whether the diagnosis
  // names the device's own group.
  std::string GroupName(gid_t group) const override { return group == 20 ? "dialout" : "uucp"; }
  std::string UserName(uid_t user) const override { return user == 0 ? "root" : "ann"; }
  bool ProcessHasGroup(gid_t) const override { return processHasGroup; }
  bool AccountHasGroup(gid_t) const override { return accountHasGroup; }
  std::vector<PortHolder> Holders(const std::string&) const override { return holders; }
};

TEST(PortProblem, DiagnosisFromTheDeviceNodeAndTheUsersGroups) {
  struct Case {
    const char* why;
    std::function<void(FakeSystem&)> set;
    bool refused;
    std::optional<PortProblem> expected;
  };
  // Builds the expected result for device "ttyUSB0", the name passed at 320; `group` carries the
  // owner's name for OwnerOnly and stays empty for Busy.
  const auto problem = [](PortProblemKind kind, std::string group, std::vector<PortHolder> holders = {}) {
    return std::optional<PortProblem>(PortProblem{kind, "ttyUSB0", std::move(group), std::move(holders)});
  };
  // Trace of the defaults: group may use the node, the process is outside it and the account is
  // too, the open was refused, so NoPermission with "dialout". Setting only accountHasGroup turns
  // this into NeedsNewLogin. When the process has the group yet was refused, or the node is
  // missing, no diagnosis is given. A port the user may open but was refused is Busy.
  const std::vector<Case> cases{
      {"not in the group", [](FakeSystem&) {}, true, problem(PortProblemKind::NoPermission, "dialout")},
      {"the device's own group is named", [](FakeSystem& s) { s.node->group = 14; }, true,
       problem(PortProblemKind::NoPermission, "uucp")},
      {"added, but this login is older", [](FakeSystem& s) { s.accountHasGroup = true; }, true,
       problem(PortProblemKind::NeedsNewLogin, "dialout")},
      {"mode 0600: only the owner", [](FakeSystem& s) { s.node->mode = 020600; }, true,
       problem(PortProblemKind::OwnerOnly, "root")},
      {"in the group yet refused: not ours to explain", [](FakeSystem& s) { s.processHasGroup = true; }, true,
       std::nullopt},
      {"busy, holder known",
       [](FakeSystem& s) {
         s.mayReadWrite = true;
         s.holders = {{4242, "minicom"}, {5000, "tolvaro"}};
       },
       true, problem(PortProblemKind::Busy, "", {{4242, "minicom"}, {5000, "tolvaro"}})},
      {"busy, holder unknown", [](FakeSystem& s) { s.mayReadWrite = true; }, true, problem(PortProblemKind::Busy, "")},
      {"allowed and not refused: another failure", [](FakeSystem& s) { s.mayReadWrite = true; }, false, std::nullopt},
      {"no such device", [](FakeSystem& s) { s.node.reset(); }, true, std::nullopt},
  };
  // A fresh FakeSystem per case keeps one case's settings from reaching the next.
  for (const auto& c : cases) {
    FakeSystem system;
    c.set(system);
    EXPECT_EQ(DiagnosePortOpen("ttyUSB0", c.refused, system), c.expected) << c.why;
  }
}

TEST(PortProblem, TextsSayWhatToDoInBothLanguages) {
  const PortProblem group{PortProblemKind::NoPermission, "/dev/ttyUSB0", "dialout", {}};
  // The NoPermission text must name the device path, the group, the usermod command and the need
  // to log in again.
  const auto english = PortProblemText(group, LanguageIndex::English);
  EXPECT_NE(english.find("/dev/ttyUSB0"), std::string::npos) << english;
  EXPECT_NE(english.find("group \"dialout\""), std::string::npos) << english;
  EXPECT_NE(english.find("sudo usermod -aG dialout $USER"), std::string::npos) << english;
  EXPECT_NE(english.find("log in again"), std::string::npos) << english;
  const auto chinese = PortProblemText(group, LanguageIndex::Chinese);
  EXPECT_NE(chinese.find("sudo usermod -aG dialout $USER"), std::string::npos) << chinese;
  EXPECT_NE(chinese.find("重新登录"), std::string::npos) << chinese;

  const PortProblem busy{PortProblemKind::Busy, "ttyUSB0", {}, {{4242, "minicom"}}};
  EXPECT_EQ(PortProblemText(busy, LanguageIndex::English),
            "The serial port ttyUSB0 is in use by another program (process 4242, \"minicom\"). Close that program "
            "and try again.");
  EXPECT_EQ(PortProblemText(busy, LanguageIndex::Chinese),
            "串口 ttyUSB0 正被其他程序使用（进程 4242，“minicom”）。请关闭该程序后重试。");
  const PortProblem unknown{PortProblemKind::Busy, "ttyUSB0", {}, {}};
  // With two holders each one gets its own parenthesis, in the given order; with none, the
  // sentence has no parenthesis at all.
  const PortProblem two{PortProblemKind::Busy, "ttyUSB0", {}, {{12, "radio-sim"}, {4242, "minicom"}}};
  EXPECT_EQ(PortProblemText(two, LanguageIndex::English),
            "The serial port ttyUSB0 is in use by another program (process 12, \"radio-sim\") (process 4242, "
            "\"minicom\"). Close that program and try again.");
  EXPECT_EQ(PortProblemText(unknown, LanguageIndex::English),
            "The serial port ttyUSB0 is in use by another program. Close that program and try again.");
  for (const auto kind : {PortProblemKind::NeedsNewLogin, PortProblemKind::OwnerOnly}) {
    for (const auto language : {LanguageIndex::English, LanguageIndex::Chinese}) {
      // For both kinds and both languages the device and the group must appear and no '%' may
      // remain, so every placeholder was filled.
      const auto text = PortProblemText({kind, "ttyS0", "dialout", {}}, language);
      EXPECT_NE(text.find("ttyS0"), std::string::npos) << text;
      EXPECT_NE(text.find("dialout"), std::string::npos) << text;
      EXPECT_EQ(text.find('%'), std::string::npos) << text;
    }
  }
}

// A real pseudo-terminal held open by a child process is found under /proc
// with the child's number and name; this process's own descriptors do not
// count.
TEST(PortProblem, HolderOfARealTerminalIsFoundInProc) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  const int mine = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(mine, 0);
  // Only this process holds the terminal here, through `master` and `mine`, and an empty result
  // shows the search leaves out the calling process.
  EXPECT_TRUE(FindPortHolders(terminal).empty());  // only this process has it open

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child drops the descriptors it inherited and opens the terminal anew, so it holds it
  // through a descriptor of its own.
  if (child == 0) {
    ::close(mine);
    ::close(master);
    const int held = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
    const char ok = held >= 0 ? 'y' : 'n';
    // One byte on the pipe tells the parent the open is done; pause then keeps the descriptor held
    // until the parent kills the child.
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  // The search runs before the kill, while the child still holds the terminal.
  const auto holders = FindPortHolders(terminal);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ::close(mine);
  ::close(master);
  // Exactly one holder: the child, and not the parent's own descriptors.
  ASSERT_EQ(holders.size(), 1U);
  EXPECT_EQ(holders[0].pid, child);
  EXPECT_FALSE(holders[0].name.empty());
}

// Under another user (needs root to switch): a terminal of group "dialout"
// with mode 0660 tells a user outside the group the group and the command.
TEST(PortProblem, ATerminalOfAGroupTheUserLacksUnderAnotherUser) {
  // Changing the terminal's owner and switching user both need root.
  if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  const struct group* dialout = ::getgrnam("dialout");
  if (dialout == nullptr) GTEST_SKIP() << "no group dialout";
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  // The terminal becomes root:dialout with mode 0660, so only root and members of dialout may open
  // it.
  ASSERT_EQ(::chown(terminal.c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(::chmod(terminal.c_str(), 0660), 0);
  int result[2];
  ASSERT_EQ(::pipe(result), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char kind = 'x';
    // Supplementary groups are dropped and the group set before the user id, because after setuid
    // the process may no longer change its groups; 65534 belongs to neither root nor dialout.
    if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
      const bool refused = ::open(terminal.c_str(), O_RDWR | O_NOCTTY) < 0 && errno == EACCES;
      const auto problem = DiagnosePortOpen(terminal, refused);
      // One byte reports the result: 'x' if switching failed, 'o' if the open worked, 'n' if
      // refused but not diagnosed, 'g' if another group was named, else the digit of the kind.
      kind = !refused ? 'o' : !problem ? 'n' : problem->group == "dialout" ? static_cast<char>('0' + static_cast<int>(problem->kind)) : 'g';
    }
    if (::write(result[1], &kind, 1) != 1) ::_exit(1);
    ::_exit(0);
  }
  char kind = 0;
  ASSERT_EQ(::read(result[0], &kind, 1), 1);
  ::waitpid(child, nullptr, 0);
  ::close(result[0]);
  ::close(result[1]);
  ::close(master);
  // The user outside dialout must get NoPermission for that group.
  EXPECT_EQ(kind, '0' + static_cast<int>(PortProblemKind::NoPermission));
}

}  // namespace
}  // namespace tolvaro
