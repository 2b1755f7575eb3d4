#pragma once

#include <cstdint>

#include "platform/component/ComponentAbi.h"

// The pictures the library's controls hold, found by handle: the record
// passed to the shell names its icon by handle only.
namespace kestrine::PictureHandles {

// Makes picture findable under handle until the matching forget. Holds and
// forgets are counted per handle; the caller keeps its own reference alive
// for as long as it holds.
void hold(std::uint32_t handle, VxPicture* picture);
void forget(std::uint32_t handle);

// The picture held under handle, or nullptr. No reference is added.
VxPicture* find(std::uint32_t handle);

}  // namespace kestrine::PictureHandles
