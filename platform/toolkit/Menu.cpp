/*
 * Builds menu trees and menu control arrays. A plain entry adds itself to its parent's entries and
 * removes itself when destroyed. A MenuArray owns its elements by index, creates element 0 at
 * once, and places each later element through insertEntry, so elements keep index order among the
 * parent's entries.
 */
#include "platform/toolkit/Menu.h"

#include <algorithm>

namespace vantorix {

Menu::Menu(Form& form, std::string name, std::string caption, Menu* parent,
           std::optional<int> index)
    : Control(form, ControlKind::Menu, std::move(name), index), parent_(parent) {
  setCaption(std::move(caption));
  // Indexed entries belong to a MenuArray, which places them itself through insertEntry.
  if (parent_ && !index) parent_->entries_.push_back(this);
}

Menu::~Menu() {
  if (!parent_) return;
  auto& siblings = parent_->entries_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

void Menu::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  changed(Prop::Checked);
}

void Menu::insertEntry(Menu& entry, const Menu* after) {
  // With no anchor, or one that is not among the entries, the new entry goes last.
  auto at = after ? std::find(entries_.begin(), entries_.end(), after) : entries_.end();
  if (at != entries_.end()) ++at;
  entries_.insert(at, &entry);
}

MenuArray::MenuArray(Form& form, std::string name, std::string caption, Menu& parent)
    : form_(form), name_(std::move(name)), parent_(parent) {
  auto first = std::make_unique<Menu>(form_, name_, std::move(caption), &parent_, 0);
  parent_.insertEntry(*first, nullptr);
  first->onClick = [this] {
    if (onClick) onClick(0);
  };
  elements_.emplace(0, std::move(first));
}

bool MenuArray::load(int index) {
  if (index < 0 || index > 32767 || elements_.count(index)) return false;
  // Element 0 always exists and index 0 is refused above, so a lower loaded index is always there.
  // For example, with 0 and 5 loaded, loading 3 finds 5, steps back to 0 and goes after it.
  const Menu& before = *std::prev(elements_.lower_bound(index))->second;
  // A new element copies element 0's caption and visibility.
  auto entry = std::make_unique<Menu>(form_, name_, elements_.at(0)->caption(), &parent_, index);
  entry->setVisible(elements_.at(0)->visible());
  parent_.insertEntry(*entry, &before);
  entry->onClick = [this, index] {
    if (onClick) onClick(index);
  };
  elements_.emplace(index, std::move(entry));
  return true;
}

Menu* MenuArray::element(int index) const {
  const auto found = elements_.find(index);
  return found == elements_.end() ? nullptr : found->second.get();
}

}  // namespace vantorix
