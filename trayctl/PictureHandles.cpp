/*
 * Keeps one process-wide map from handle to the picture last held under it, with a hold count;
 * hold adds or bumps an entry, forget drops it at zero, and find reads it without adding a
 * reference.
 */
#include "trayctl/PictureHandles.h"

#include <map>

namespace kestrine::PictureHandles {
namespace {

struct Held {
  VxPicture* picture;
  int count;
};

std::map<std::uint32_t, Held>& table() {
  static std::map<std::uint32_t, Held> held;
  return held;
}

}  // namespace

void hold(std::uint32_t handle, VxPicture* picture) {
  const auto entry = table().try_emplace(handle, Held{picture, 0}).first;
  // A handle handed out again names the picture held last.
  entry->second.picture = picture;
  ++entry->second.count;
}

void forget(std::uint32_t handle) {
  const auto entry = table().find(handle);
  // A forget for an unknown handle does nothing.
  if (entry != table().end() && --entry->second.count <= 0) table().erase(entry);
}

VxPicture* find(std::uint32_t handle) {
  const auto entry = table().find(handle);
  return entry == table().end() ? nullptr : entry->second.picture;
}

}  // namespace kestrine::PictureHandles
