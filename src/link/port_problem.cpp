/*
 * Works out why a serial port could not be opened and turns the finding into the user's message.
 * DiagnosePortOpen looks at the device node through a PortSystem, which RealPortSystem supplies
 * for the running system. It classifies the problem as owner-only access, a group the account
 * lacks, a group that needs a new login, or a busy port. PortProblemText then fills the message's
 * %1 and %2 marks from the result.
 */
#include "link/port_problem.h"

#include <algorithm>

#include "text/messages.h"

namespace tolvaro {

namespace {

std::string Replaced(std::string text, std::string_view mark, const std::string& value) {
  // The search resumes after the inserted value, so a value that itself contains the mark is not
  // replaced again and the loop ends.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

}  // namespace

std::vector<PortHolder> PortSystem::Holders(const std::string& path) const { return FindPortHolders(path); }

const PortSystem& RealPortSystem() {
  static const PortSystem system;  // stateless: only the real calls
  return system;
}

std::optional<PortProblem> DiagnosePortOpen(const std::string& port, bool refused, const PortSystem& system) {
  const std::string path = PortDevicePath(port);
  const auto node = system.Stat(path);
  // When the node cannot be examined there is nothing to diagnose.
  if (!node) return std::nullopt;
  if (!system.MayReadWrite(path)) {
    constexpr mode_t kGroupReadWrite = 0060;  // the group may read and write
    // 0060 masks the group read and write bits; without both, the message names the node's owner,
    // carried in the group field.
    if ((node->mode & kGroupReadWrite) != kGroupReadWrite)
      return PortProblem{PortProblemKind::OwnerOnly, port, system.UserName(node->owner), {}};
    if (system.ProcessHasGroup(node->group)) return std::nullopt;  // something else (an ACL, a policy)
    const auto kind =
        system.AccountHasGroup(node->group) ? PortProblemKind::NeedsNewLogin : PortProblemKind::NoPermission;
    return PortProblem{kind, port, system.GroupName(node->group), {}};
  }
  // Access is allowed, so only a refused open points at another process; those holding the path
  // are listed.
  if (!refused) return std::nullopt;
  return PortProblem{PortProblemKind::Busy, port, {}, system.Holders(path)};
}

std::string PortProblemText(const PortProblem& problem, LanguageIndex language) {
  const auto text = [&](Msg msg) { return Replaced(MessageText(msg, language), "%1", problem.port); };
  switch (problem.kind) {
    case PortProblemKind::NoPermission: return Replaced(text(Msg::PortNoPermission), "%2", problem.group);
    case PortProblemKind::NeedsNewLogin: return Replaced(text(Msg::PortNeedsNewLogin), "%2", problem.group);
    case PortProblemKind::OwnerOnly: return Replaced(text(Msg::PortOwnerOnly), "%2", problem.group);
    case PortProblemKind::Busy: {
      std::string holders;
      for (const auto& holder : problem.holders) {
        std::string one = Replaced(MessageText(Msg::PortHolder, language), "%1", std::to_string(holder.pid));
        holders += Replaced(one, "%2", holder.name);
      }
      return Replaced(text(Msg::PortBusy), "%2", holders);
    }
  }
  return {};
}

}  // namespace tolvaro
