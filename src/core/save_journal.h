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
//
// The journal names every file by its absolute name (FileIdentity), and the
// recovery compares those, so a journal is followed however the pair is
// spelled when it is opened. A journal that cannot be followed (it names
// other files, or it cannot be carried out: a folder that cannot be written)
// is left as it is, together with every file that could undo its save, and
// the open is refused rather than reading a pair that may be mixed.
//
// A file system without hard links gets no links: the journal names them
// all the same, and each old file is renamed to its link's name just before
// its replacement, so that going back works alike.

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

// Where the files stand after a journal was carried out.
enum class JournalEnd {
  New,    // every target holds its new file
  Old,    // every target holds its old file again
  Stuck,  // neither could be reached; the journal and the links are kept
};

// Who carries a journal out: the save that wrote it, whose temporaries must
// all still be there, or a recovery after the save was cut short, for which a
// missing temporary is one renamed already.
enum class JournalRun { Save, Recovery };

// Carries the journal out (forward, or back when a rename forward fails or
// the journal says so) and then removes it (kept when Stuck).
JournalEnd CarryOutJournal(const std::string& path, SaveJournal journal, FileSystemCalls& calls, JournalRun run);

// Puts the old files back and removes the temporaries; a target that did not
// exist before is removed again. Every step may have been done already.
// False when an old file could not be put back: its link and every
// temporary are then kept.
bool RollBack(const std::vector<JournalEntry>& entries, FileSystemCalls& calls);

enum class Recovery {
  Whole,       // the files are of one save (nothing was cut short, or it was finished)
  Busy,        // another program is saving them: nothing was done
  Unfinished,  // a save was cut short and its journal cannot be followed
};

// Finishes a save of `paths` (the data file first, then its companions) that
// was interrupted, and removes the temporaries and links a save of them left
// behind. Harmless when there is nothing to do. The caller holds the
// FolderLock (save_lock.h) of the resolved paths.
Recovery FinishInterruptedSave(std::span<const std::string> paths, FileSystemCalls& calls);

// As FinishInterruptedSave, taking the folder lock itself: Busy when a
// running save keeps it.
Recovery RecoverInterruptedSave(std::span<const std::string> paths, FileSystemCalls& calls = SystemCalls());

// The write targets of `paths`, as the journal names them (empty paths left out).
std::vector<std::string> JournalTargets(std::span<const std::string> paths);

}  // namespace tolvaro
