/*
 * Keeps a list box's rows and the selected row, and keeps the selection pointing at the same row
 * as rows come and go. Each row change records what happened in lastChange_ before raising the
 * Items notice.
 */
#include "platform/toolkit/ListBox.h"

namespace vantorix {

bool ListBox::addItem(std::string item, std::optional<int> index) {
  const int at = index.value_or(listCount());
  if (at < 0 || at > listCount()) return false;
  items_.insert(items_.begin() + at, std::move(item));
  // A row inserted at or above the selection pushes it down: with row 2 selected, inserting at 1
  // selects row 3. With nothing selected (-1), the selection stays -1.
  if (listIndex_ >= at) ++listIndex_;
  itemsChanged(ItemsChange::Inserted, at);
  return true;
}

bool ListBox::removeItem(int index) {
  if (index < 0 || index >= listCount()) return false;
  items_.erase(items_.begin() + index);
  // Removing the selected row clears the selection; removing a row above it moves it up by one.
  if (listIndex_ == index) {
    listIndex_ = -1;
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  itemsChanged(ItemsChange::Removed, index);
  return true;
}

void ListBox::clear() {
  items_.clear();
  listIndex_ = -1;
  itemsChanged(ItemsChange::Cleared, 0);
}

void ListBox::itemsChanged(ItemsChange::Kind kind, int index) {
  lastChange_ = {kind, index};
  changed(Prop::Items);
}

std::optional<std::string> ListBox::list(int index) const {
  if (index < 0 || index >= listCount()) return std::nullopt;
  return items_[static_cast<std::size_t>(index)];
}

void ListBox::setListIndex(int index) {
  // Any index outside the list means no selection; onClick runs only when the selection actually
  // changes.
  const int selected = index >= 0 && index < listCount() ? index : -1;
  if (selected == listIndex_) return;
  listIndex_ = selected;
  changed(Prop::ListIndex);
  if (onClick) onClick();
}

}  // namespace vantorix
