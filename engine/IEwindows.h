#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/IEwindow.h"
#include "engine/KeyedCollection.h"

namespace vantorix {

// The browser windows of one survey, topmost first. Records are shared: one
// taken out stays valid after the collection is gone.
class IEwindows {
 public:
  // Appends a record, under sKey when one is given. nullptr, and nothing
  // added, when the key is present already.
  std::shared_ptr<IEwindow> Add(std::int32_t Width, std::int32_t Height, std::int32_t Left,
                                std::int32_t TOp, std::int32_t hWnd, std::string Title,
                                std::optional<std::string_view> sKey = std::nullopt);
  // nullptr when there is no such position (1..Count) or key.
  std::shared_ptr<IEwindow> Item(std::size_t position) const;
  std::shared_ptr<IEwindow> Item(std::string_view key) const;
  std::size_t Count() const { return windows_.Count(); }
  bool Remove(std::size_t position) { return windows_.Remove(position); }
  bool Remove(std::string_view key) { return windows_.Remove(key); }

  auto begin() const { return windows_.begin(); }
  auto end() const { return windows_.end(); }

 private:
  KeyedCollection<std::shared_ptr<IEwindow>> windows_;
};

}  // namespace vantorix
