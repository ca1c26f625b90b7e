#pragma once
// The journal that makes replacing several files at once (a data file and its
// channel file, and in factory test mode the ".ted" file) recoverable.
//
// A save writes and flushes every new file to a temporary beside its target
// ("<target>.tolvaro-XXXXXX"), keeps a hard link to every file it replaces
// ("<temporary>.old"), and then writes the journal "<first target>.tolvaro-journal"
// (itself atomically) naming each temporary, its target and its link. From
// that moment the save counts as done: it renames the temporaries in order
// and removes the links and the journal. Should a rename fail, the journal is
// rewritten to say "roll back" and the links are renamed back.
//
// A program killed at any step leaves either no journal (the targets were not
// touched yet: the temporaries are stray and are removed) or a journal, which
// the next open or save carries out: forward, renaming the temporaries still
// there, or back, putting the linked old files back. Either way the files
// open all old or all new.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_write.h"

namespace tolvaro {

struct JournalEntry {
  std::string temporary;
  std::string target;
  std::string old;  // empty when the target did not exist before the save
  bool operator==(const JournalEntry&) const = default;
};

enum class JournalDirection { Forward, Back };

struct SaveJournal {
  JournalDirection direction = JournalDirection::Forward;
  std::vector<JournalEntry> entries;
  bool operator==(const SaveJournal&) const = default;
};

// The name of the temporary a write to `target` uses (for mkstemp).
std::string TemporaryTemplateFor(const std::string& target);
std::string JournalPathFor(const std::string& firstTarget);

std::vector<std::uint8_t> JournalBytes(const SaveJournal& journal);
std::optional<SaveJournal> ParseJournal(std::span<const std::uint8_t> bytes);

// Writes the journal atomically (temporary, flush, rename).
bool WriteJournal(const std::string& path, const SaveJournal& journal, FileSystemCalls& calls);

// Carries the journal out (forward, or back when a rename forward fails or
// the journal says so) and then removes it. True when the targets hold the
// new files.
bool CarryOutJournal(const std::string& path, SaveJournal journal, FileSystemCalls& calls);

// Puts the old files back and removes the temporaries; a target that did not
// exist before is removed again. Every step may have been done already.
void RollBack(const std::vector<JournalEntry>& entries, FileSystemCalls& calls);

// Finishes a save of `paths` (the data file first, then its companions) that
// was interrupted, and removes the temporaries and links a save of them left
// behind. Harmless when there is nothing to do. A journal that names other
// files than these (or is not a journal) is removed without being followed.
void RecoverInterruptedSave(std::span<const std::string> paths, FileSystemCalls& calls = SystemCalls());

}  // namespace tolvaro
