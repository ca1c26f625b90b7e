#include "core/save_journal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "core/file_read.h"
#include "core/platform_files.h"
#include "core/save_lock.h"
#include "core/temporary_file.h"

namespace tolvaro {

namespace {

constexpr std::string_view kTemporaryMark = ".tolvaro-";
constexpr std::string_view kJournalSuffix = ".tolvaro-journal";
constexpr std::string_view kJournalHeader = "tolvaro save journal 1\n";
constexpr std::string_view kOldSuffix = ".old";
constexpr std::size_t kRandomPart = 6;  // the "XXXXXX" mkstemp fills in
constexpr std::size_t kMostEntries = 16;

bool Exists(const std::string& path) { return platform::LinkStatus(path).has_value(); }

bool IsRandomPart(std::string_view text) {
  return text.size() == kRandomPart &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// "<target>.tolvaro-XXXXXX" with the X filled in.
bool IsTemporaryOf(std::string_view name, std::string_view target) {
  if (!name.starts_with(target)) return false;
  name.remove_prefix(target.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  return IsRandomPart(name);
}

// A file a save of `base` (a file name without folder) leaves behind when it
// is interrupted: a temporary, a link to a replaced file, a journal's
// temporary.
bool IsLeftoverOf(std::string_view name, std::string_view base) {
  if (name.ends_with(kOldSuffix)) name.remove_suffix(kOldSuffix.size());
  if (IsTemporaryOf(name, base)) return true;
  const std::string journal = std::string(base) + std::string(kJournalSuffix) + "-";
  return name.starts_with(journal) && IsRandomPart(name.substr(journal.size()));
}

// Every entry must name one of the pair's files (by identity, however either
// was spelled) with a temporary and a link of that file.
bool IsValidFor(const SaveJournal& journal, std::span<const std::string> targets) {
  if (journal.entries.empty()) return false;
  return std::all_of(journal.entries.begin(), journal.entries.end(), [&](const JournalEntry& e) {
    const std::string named = FileIdentity(e.target);
    return std::find(targets.begin(), targets.end(), named) != targets.end() &&
           IsTemporaryOf(e.temporary, e.target) && (e.old.empty() || e.old == e.temporary + std::string(kOldSuffix));
  });
}

void RemoveLeftovers(const std::string& target, FileSystemCalls& calls) {
  const std::filesystem::path path = platform::NativePath(target);
  const std::string base = platform::PathText(path.filename());
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::vector<std::string> leftovers;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = platform::PathText(it->path().filename());
    if (IsLeftoverOf(name, base)) leftovers.push_back(platform::PathText(it->path()));
  }
  for (const auto& leftover : leftovers) calls.Remove(leftover.c_str());
}

}  // namespace

std::string TemporaryTemplateFor(const std::string& target) {
  return target + std::string(kTemporaryMark) + std::string(kRandomPart, 'X');
}

std::string JournalPathFor(const std::string& firstTarget) { return firstTarget + std::string(kJournalSuffix); }

std::vector<std::uint8_t> JournalBytes(const SaveJournal& journal) {
  std::string text(kJournalHeader);
  text += journal.direction == JournalDirection::Forward ? "forward\n" : "back\n";
  text += std::to_string(journal.entries.size()) + "\n";
  // File names may hold any byte but NUL.
  for (const auto& e : journal.entries) {
    for (const auto* name : {&e.temporary, &e.target, &e.old}) {
      text += *name;
      text += '\0';
    }
  }
  return {text.begin(), text.end()};
}

std::optional<SaveJournal> ParseJournal(std::span<const std::uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto line = [&]() -> std::optional<std::string_view> {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const auto found = text.substr(0, end);
    text.remove_prefix(end + 1);
    return found;
  };
  if (!text.starts_with(kJournalHeader)) return std::nullopt;
  text.remove_prefix(kJournalHeader.size());
  SaveJournal journal;
  const auto direction = line();
  if (direction == "forward") journal.direction = JournalDirection::Forward;
  else if (direction == "back") journal.direction = JournalDirection::Back;
  else return std::nullopt;
  const auto countText = line();
  std::size_t count = 0;
  if (!countText || countText->empty() ||
      std::from_chars(countText->data(), countText->data() + countText->size(), count).ptr !=
          countText->data() + countText->size() ||
      count > kMostEntries) {
    return std::nullopt;
  }
  auto name = [&]() -> std::optional<std::string> {
    const auto end = text.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    std::string found(text.substr(0, end));
    text.remove_prefix(end + 1);
    return found;
  };
  for (std::size_t i = 0; i < count; ++i) {
    auto temporary = name();
    auto target = name();
    auto old = name();
    if (!temporary || !target || !old) return std::nullopt;
    journal.entries.push_back({std::move(*temporary), std::move(*target), std::move(*old)});
  }
  if (!text.empty()) return std::nullopt;
  return journal;
}

bool WriteJournal(const std::string& path, const SaveJournal& journal, FileSystemCalls& calls) {
  const auto bytes = JournalBytes(journal);
  auto tmp = WriteTemporary(path + "-XXXXXX", bytes, 0600, calls);
  if (!tmp) return false;
  std::vector<Temporary> one{*tmp};
  if (!FlushAndClose(one, calls) || calls.Rename(tmp->name.c_str(), path.c_str()) != 0) {
    const int cause = errno;
    calls.Remove(tmp->name.c_str());
    errno = cause;
    return false;
  }
  // The journal must be on disk before the first file it names is replaced.
  calls.SyncFolder(path.c_str());
  return true;
}

bool RollBack(const std::vector<JournalEntry>& entries, FileSystemCalls& calls) {
  bool complete = true;
  for (const auto& e : entries) {
    if (!e.old.empty()) {
      // A rename between two names of the same file does nothing, so the
      // link may still be there when the target was never replaced.
      if (Exists(e.old)) calls.Rename(e.old.c_str(), e.target.c_str());
      if (Exists(e.old)) {
        // Only a link to the file back in place may go: otherwise it is the
        // one copy of the old file.
        if (SameFile(e.old, e.target)) calls.Remove(e.old.c_str());
        else complete = false;
      }
    } else if (!Exists(e.temporary)) {
      calls.Remove(e.target.c_str());  // it was new: the save had put it there
    }
  }
  // The temporaries go only once every old file is back: until then a
  // journal still saying "forward" (its rewrite failed too) completes the
  // save whole rather than leaving a mix.
  if (!complete) return false;
  for (const auto& e : entries) {
    if (Exists(e.temporary)) calls.Remove(e.temporary.c_str());
  }
  return true;
}

JournalEnd CarryOutJournal(const std::string& path, SaveJournal journal, FileSystemCalls& calls, JournalRun run) {
  if (journal.direction == JournalDirection::Forward) {
    bool forward = true;
    int cause = 0;
    for (const auto& e : journal.entries) {
      // A recovery finds the temporaries renamed already gone; for the save
      // itself a missing temporary is one a second program took away, and
      // the save must not count as done.
      if (run == JournalRun::Recovery && !Exists(e.temporary)) continue;
      // Without hard links the old file is moved to its link's name first.
      const bool moveAside = !e.old.empty() && !Exists(e.old);
      if ((moveAside && calls.Rename(e.target.c_str(), e.old.c_str()) != 0) ||
          calls.Rename(e.temporary.c_str(), e.target.c_str()) != 0) {
        cause = errno;
        forward = false;
        break;
      }
    }
    if (forward) {
      // The renames reach the disk before the journal that could undo them goes.
      for (const auto& e : journal.entries) calls.SyncFolder(e.target.c_str());
      for (const auto& e : journal.entries) {
        if (!e.old.empty()) calls.Remove(e.old.c_str());
      }
      calls.Remove(path.c_str());
      return JournalEnd::New;
    }
    // The way forward is blocked: say so in the journal first, so that a
    // program killed while going back goes on going back.
    journal.direction = JournalDirection::Back;
    WriteJournal(path, journal, calls);
    errno = cause;
  }
  const int cause = errno;
  const bool back = RollBack(journal.entries, calls);
  if (back) calls.Remove(path.c_str());
  errno = cause;
  return back ? JournalEnd::Old : JournalEnd::Stuck;
}

std::vector<std::string> JournalTargets(std::span<const std::string> paths) {
  std::vector<std::string> targets;
  for (const auto& path : paths) {
    if (path.empty()) continue;
    if (auto target = ResolveWriteTarget(path)) targets.push_back(FileIdentity(*target));
  }
  return targets;
}

Recovery FinishInterruptedSave(std::span<const std::string> paths, FileSystemCalls& calls) {
  const auto targets = JournalTargets(paths);
  if (targets.empty()) return Recovery::Whole;
  const std::string journalPath = JournalPathFor(targets.front());
  if (Exists(journalPath)) {
    // A journal names a few files: anything much larger is not one.
    const auto read = ReadFileUpTo(journalPath, kSmallFileLimit);
    auto journal = read.Ok() ? ParseJournal(read.bytes) : std::nullopt;
    // A journal that cannot be followed stays, and so does every temporary
    // and link it may name: they are all that could put the pair together.
    if (!journal || !IsValidFor(*journal, targets)) return Recovery::Unfinished;
    if (CarryOutJournal(journalPath, std::move(*journal), calls, JournalRun::Recovery) == JournalEnd::Stuck) {
      return Recovery::Unfinished;
    }
  }
  for (const auto& target : targets) RemoveLeftovers(target, calls);
  return Recovery::Whole;
}

Recovery RecoverInterruptedSave(std::span<const std::string> paths, FileSystemCalls& calls) {
  const auto targets = JournalTargets(paths);
  const FolderLock lock(targets, calls);
  if (!lock.Held()) return Recovery::Busy;
  return FinishInterruptedSave(paths, calls);
}

}  // namespace tolvaro
