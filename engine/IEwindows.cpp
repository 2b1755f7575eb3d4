/*
 * Wraps a keyed collection of shared records and turns missing entries into nullptr.
 */
#include "engine/IEwindows.h"

namespace vantorix {

std::shared_ptr<IEwindow> IEwindows::Add(std::int32_t Width, std::int32_t Height, std::int32_t Left,
                                         std::int32_t TOp, std::int32_t hWnd, std::string Title,
                                         std::optional<std::string_view> sKey) {
  // The braces follow IEwindow's field order, Title first and Width last, not the parameter order.
  auto record =
      std::make_shared<IEwindow>(IEwindow{std::move(Title), hWnd, TOp, Left, Height, Width});
  if (!windows_.Add(record, sKey)) return nullptr;
  return record;
}

std::shared_ptr<IEwindow> IEwindows::Item(std::size_t position) const {
  // value_or(nullptr) turns a position outside 1..Count into nullptr.
  return windows_.Item(position).value_or(nullptr);
}

std::shared_ptr<IEwindow> IEwindows::Item(std::string_view key) const {
  return windows_.Item(key).value_or(nullptr);
}

}  // namespace vantorix
