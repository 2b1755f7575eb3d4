#pragma once

#include <optional>
#include <vector>

#include "platform/toolkit/Control.h"

namespace vantorix {

class ListBox : public Control {
 public:
  ListBox(Form& form, std::string name, ControlKind kind = ControlKind::ListBox)
      : Control(form, kind, std::move(name)) {}

  // Appends when index is absent; false when the index lies outside 0..count.
  bool addItem(std::string item, std::optional<int> index = std::nullopt);
  // False when the index lies outside the list.
  bool removeItem(int index);
  void clear();
  int listCount() const { return static_cast<int>(items_.size()); }
  // nullopt outside the list.
  std::optional<std::string> list(int index) const;
  const std::vector<std::string>& items() const { return items_; }
  // -1 when nothing is selected.
  int listIndex() const { return listIndex_; }
  void setListIndex(int index);

  // What the latest Items notice was about, so that a binding can mirror the
  // list one row at a time instead of redrawing it whole.
  struct ItemsChange {
    enum Kind { Inserted, Removed, Cleared };
    Kind kind = Cleared;
    int index = 0;  // the row inserted or removed
  };
  const ItemsChange& lastItemsChange() const { return lastChange_; }

  std::function<void()> onClick;

 private:
  void itemsChanged(ItemsChange::Kind kind, int index);

  std::vector<std::string> items_;
  ItemsChange lastChange_;
  int listIndex_ = -1;
};

}  // namespace vantorix
