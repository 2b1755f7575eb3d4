#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/toolkit/Control.h"

namespace vantorix {

// A menu entry; an entry with entries of its own is a (pop-up) menu. A
// caption of "-" makes a separator.
class Menu : public Control {
 public:
  Menu(Form& form, std::string name, std::string caption, Menu* parent = nullptr,
       std::optional<int> index = std::nullopt);
  ~Menu() override;

  Menu* parent() const { return parent_; }
  const std::vector<Menu*>& entries() const { return entries_; }
  bool isSeparator() const { return caption() == "-"; }

  bool checked() const { return checked_; }
  void setChecked(bool checked);

  // Runs the entry's handler, as choosing it does.
  void click() {
    if (onClick) onClick();
  }

  std::function<void()> onClick;

 private:
  friend class MenuArray;
  void insertEntry(Menu& entry, const Menu* after);

  Menu* parent_;
  std::vector<Menu*> entries_;
  bool checked_ = false;
};

// A menu control array: element 0 exists from the start, later elements are
// loaded by index and sit after the loaded elements of lower index.
class MenuArray {
 public:
  MenuArray(Form& form, std::string name, std::string caption, Menu& parent);

  // False when the index is loaded already or lies outside 0..32767.
  bool load(int index);
  // nullptr when the index is not loaded.
  Menu* element(int index) const;
  int count() const { return static_cast<int>(elements_.size()); }

  std::function<void(int index)> onClick;

 private:
  Form& form_;
  std::string name_;
  Menu& parent_;
  std::map<int, std::unique_ptr<Menu>> elements_;
};

}  // namespace vantorix
