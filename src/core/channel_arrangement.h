#pragma once
// Arranging the memory channels in the grid: insert empty rows, delete rows,
// move rows up or down, sort the channels of a range by receive frequency or
// by name. Rows are channel Numbers 1..200 (the grid's "0".."199"); the rows
// "PA", "PB" and "VFO" never move.
//
// Every arrangement is a renumbering of rows. The channel list keeps its
// entries in their order and only their Numbers change (a deleted row's entry
// leaves the list), so an arrangement undone by its inverse gives the list back
// entry for entry. Every setting that names a channel follows its channel to
// its new row: the scan's priority channels, the alert channel and the
// options' channel. One that named a deleted channel is repaired as deleting
// a channel in the channel editor repairs it (the last listed memory channel,
// or the lowest channel in use for the options' channel). The scan's priority
// group bytes are kept as they are: no editor names a channel with them.

#include <optional>

#include "core/channels.h"

namespace tolvaro {

struct AlertSettings;
struct OptionSettings;
struct ScanSettings;

// Why an arrangement was not made.
enum class ArrangeRefusal {
  None,
  FixedRows,    // the rows reach beyond the memory channels (PA, PB, VFO)
  LastRowUsed,  // an insert would push a channel past the last memory row
  AtTop,        // the rows are already the first ones
  AtBottom,     // the rows are already the last memory rows
};

// The settings that hold a channel Number or slot.
struct ChannelReferences {
  OptionSettings& options;
  ScanSettings& scan;
  AlertSettings& alert;
};

// What an arrangement did: the rows the user's rows are on now (to select
// them again), whether any record changed, or why nothing was done.
struct ArrangeResult {
  ArrangeRefusal refusal = ArrangeRefusal::None;
  int first = 0;
  int last = 0;
  bool changed = false;
  int blockingRow = 0;  // LastRowUsed: the row of the channel in the way
  bool Refused() const { return refusal != ArrangeRefusal::None; }
};

// Rows first..last are memory rows (1 <= first <= last <= 200).
bool AreMemoryRows(int first, int last);

// Inserts `count` empty rows at `row`; rows row..200 move down by `count`.
// Refused when one of the last `count` memory rows holds a channel.
ArrangeResult InsertEmptyRows(ChannelList& list, const ChannelReferences& refs, int row, int count = 1);
// Deletes rows first..last; the rows below move up.
ArrangeResult DeleteRows(ChannelList& list, const ChannelReferences& refs, int first, int last);
// Moves rows first..last one row up (down): the row above (below) takes
// their place at the other end.
ArrangeResult MoveRowsUp(ChannelList& list, const ChannelReferences& refs, int first, int last);
ArrangeResult MoveRowsDown(ChannelList& list, const ChannelReferences& refs, int first, int last);

enum class ChannelSortKey { ReceiveFrequency, Name };
// Sorts the channels in use on rows first..last: they take the rows that held
// channels, in order of the key (equal keys keep their order); empty rows stay
// empty. By name, case does not count and channels without a name go last.
ArrangeResult SortRows(ChannelList& list, const ChannelReferences& refs, int first, int last, ChannelSortKey key);

}  // namespace tolvaro
