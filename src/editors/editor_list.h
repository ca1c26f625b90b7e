#pragma once
// A drop-down list of an editor as its form model sees it: the items, the
// chosen position (-1 when nothing is chosen) and whether the stored value had
// no item. A stored value outside the list shows the first item and is kept
// on OK until the user picks an item, so opening and confirming a dialog never
// changes a value the dialog cannot show.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/text_helpers.h"

namespace tolvaro {

struct EditorList {
  ComboList items;
  int position = -1;
  bool keepsStored = false;

  bool Empty() const { return items.empty(); }
  int Size() const { return static_cast<int>(items.size()); }
  // The chosen item's text; empty when nothing is chosen.
  std::string Text() const {
    return position >= 0 && position < Size() ? items[static_cast<std::size_t>(position)] : std::string();
  }
  // Shows a stored position: the item there, else the first item (the stored
  // value is then kept); nothing with an empty list.
  void Show(int stored) {
    if (items.empty()) {
      position = -1;
      keepsStored = false;
      return;
    }
    const bool inside = stored >= 0 && stored < Size();
    position = inside ? stored : 0;
    keepsStored = !inside;
  }
  // Shows the item with this text, else the first item (ComboFindText); a
  // stored value with no item is kept.
  void ShowText(std::string_view text) {
    const auto it = std::find(items.begin(), items.end(), text);
    position = items.empty() ? -1 : it == items.end() ? 0 : static_cast<int>(it - items.begin());
    keepsStored = it == items.end();
  }
  // A rule acting for the user sets a position.
  void Choose(int p) {
    position = p >= 0 && p < Size() ? p : (items.empty() ? -1 : 0);
    keepsStored = false;
  }
  // The user picks an item: picking the item already shown changes nothing.
  // True when the choice changed.
  bool Pick(int p) {
    if (p == position) return false;
    Choose(p);
    return true;
  }
  // The value OK stores: the stored value while it is kept, else the chosen
  // position (nothing chosen stores 0).
  int StoredOr(int stored) const { return keepsStored ? stored : std::max(position, 0); }
};

}  // namespace tolvaro
