/*
 * Implements the picture interface a control receives for an icon. Reference counting and
 * interface queries come from HostObject, and the table adds a handle getter and a pixel getter
 * over the copied pixels.
 */
#include "platform/component/HostPicture.h"

namespace vantorix::component {
namespace {

constexpr VxGuid kPictureIid = VX_IID_PICTURE;

// Handles are never reused: a control may still name an old one in a record.
std::uint32_t nextHandle = 0;

}  // namespace

const VxPictureVtbl HostPicture::kTable = {
    [](VxPicture* self, const VxGuid* iid, void** out) {
      return of<HostPicture>(self)->query(iid, kPictureIid, out);
    },
    [](VxPicture* self) { return of<HostPicture>(self)->addRef(); },
    [](VxPicture* self) { return of<HostPicture>(self)->release(); },
    [](VxPicture* self, std::uint32_t* handle) -> VxResult {
      if (handle == nullptr) return VX_E_POINTER;
      *handle = of<HostPicture>(self)->handle_;
      return VX_OK;
    },
    [](VxPicture* self, std::int32_t* width, std::int32_t* height,
       const std::uint32_t** argb) -> VxResult {
      if (width == nullptr || height == nullptr || argb == nullptr) return VX_E_POINTER;
      const HostPicture* picture = of<HostPicture>(self);
      *width = picture->width_;
      *height = picture->height_;
      *argb = picture->argb_.empty() ? nullptr : picture->argb_.data();
      return VX_OK;
    },
};

HostPicture::HostPicture(const IconImage& image)
    : HostObject(&kTable), handle_(++nextHandle), width_(image.width), height_(image.height) {
  // Handle 0 is skipped if the counter wraps, so handles start at 1 and no picture gets 0.
  if (handle_ == 0) handle_ = ++nextHandle;
  // Pixels that do not fill the stated size are no picture at all.
  const bool whole = image.width > 0 && image.height > 0 &&
                     image.argb.size() == static_cast<std::size_t>(image.width) *
                                              static_cast<std::size_t>(image.height);
  // A 32 x 32 icon needs 1024 pixels; with 1023, or with a size of 0 or below, the picture is 0 x
  // 0 and empty.
  if (whole) {
    argb_ = image.argb;
  } else {
    width_ = 0;
    height_ = 0;
  }
}

}  // namespace vantorix::component
