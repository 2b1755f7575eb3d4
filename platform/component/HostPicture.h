#pragma once

#include <cstdint>
#include <vector>

#include "platform/IconImage.h"
#include "platform/component/ComponentAbi.h"
#include "platform/component/HostObject.h"

namespace vantorix::component {

// A picture handed to a control: a copy of an icon's pixels under a handle of
// its own, unique in the process while the picture lives.
class HostPicture final : public HostObject<VxPicture> {
 public:
  // Made with one reference, which the caller adopts.
  static HostPicture* create(const IconImage& image) { return new HostPicture(image); }

  std::uint32_t handle() const { return handle_; }

 private:
  explicit HostPicture(const IconImage& image);
  static const VxPictureVtbl kTable;

  std::uint32_t handle_;
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint32_t> argb_;
};

}  // namespace vantorix::component
