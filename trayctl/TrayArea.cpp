/*
 * Implements the tray control on one NOTIFYICONDATA record: showing at runtime fills it and sends
 * NIM_ADD, a new Icon while shown and every ToolTip change send NIM_MODIFY carrying only their own
 * flag, and hiding or termination sends NIM_DELETE. The callback message is WM_MOUSEMOVE, so each
 * shell report reaches WindowProc as a mouse move. Its X is turned into twips there, then divided
 * back in UserControl_MouseMove to name the mouse message that becomes an event. Property changes,
 * size changes and events go out through the container.
 */
#include "trayctl/TrayArea.h"

#include "trayctl/Identity.h"
#include "trayctl/PictureHandles.h"
#include "trayctl/Rnd.h"
#include "trayctl/Shell.h"
#include "trayctl/Variants.h"

namespace kestrine {
namespace {

// A null picture succeeds with handle 0; otherwise the picture's GetHandle gives the handle, and
// its result is passed on.
VxResult handleOf(VxPicture* picture, std::uint32_t& handle) {
  handle = 0;
  if (picture == nullptr) return VX_OK;
  return picture->vtbl->GetHandle(picture, &handle);
}

// Reads one value, leaving result empty when the bag has none under name.
VxResult readProperty(VxPropertyBag* bag, const char* name, VxVariant& result) {
  result = VxVariant{};
  const VxResult read = bag->vtbl->Read(bag, name, &result);
  if (read == VX_E_NOTFOUND) {
    // VX_E_NOTFOUND becomes success with an empty value, so an absent property reads as its
    // default.
    vxVariantClear(&result);
    return VX_OK;
  }
  return read;
}

// MK_ key-state bits of a mouse message's wParam, as a button set (1 left,
// 2 right, 4 middle) and a shift set (1 shift, 2 control).
std::int16_t buttonsOf(std::uint32_t keys) {
  // Example: keys 0x13 (left, right, middle) gives buttons 7; keys 0x0C (shift, control) gives
  // shift 3.
  return static_cast<std::int16_t>(((keys & 0x01) ? 1 : 0) | ((keys & 0x02) ? 2 : 0) |
                                   ((keys & 0x10) ? 4 : 0));
}
std::int16_t shiftOf(std::uint32_t keys) {
  return static_cast<std::int16_t>(((keys & 0x04) ? 1 : 0) | ((keys & 0x08) ? 2 : 0));
}

}  // namespace

TrayArea::TrayArea(TrayAreaContainer& container) : container_(container) {}

TrayArea::~TrayArea() {
  holdIcon(nullptr, 0);
}

void TrayArea::holdIcon(VxPicture* picture, std::uint32_t handle) {
  // The old hold is forgotten before the new one is taken, so each control counts at most once
  // under its handle.
  if (mIcon) PictureHandles::forget(mIconHandle);
  mIcon = VxRef<VxPicture>::share(picture);
  mIconHandle = handle;
  if (mIcon) PictureHandles::hold(mIconHandle, mIcon.get());
}

VxResult TrayArea::setIcon(VxPicture* New_Icon) {
  std::uint32_t handle = 0;
  if (const VxResult asked = handleOf(New_Icon, handle); VX_FAILED(asked)) return asked;
  holdIcon(New_Icon, handle);
  if (!mIcon) {
    letVisible(false);  // cannot fail: only showing asks the container
  } else if (mVisible) {
    // Only the icon field goes with this call. While hidden nothing is sent, and the handle goes
    // out with the next NIM_ADD.
    mTrayData.uFlags = NIF_ICON;
    mTrayData.hIcon = mIconHandle;
    Shell_NotifyIcon(NIM_MODIFY, mTrayData);
  }
  container_.PropertyChanged(DISPID_Icon);
  return VX_OK;
}

VxResult TrayArea::letToolTip(std::string_view New_ToolTip) {
  mToolTip = std::string(trimBlanks(New_ToolTip));
  mTrayData.uFlags = NIF_TIP;
  fillTip(mTrayData.szTip, mToolTip);
  // Sent whether or not the icon is shown; the shell refuses it when not.
  Shell_NotifyIcon(NIM_MODIFY, mTrayData);
  container_.PropertyChanged(DISPID_ToolTip);
  return VX_OK;
}

VxResult TrayArea::letVisible(bool New_Visible) {
  // An unchanged value makes no shell call and raises no PropertyChanged.
  if (New_Visible == mVisible) return VX_OK;
  mVisible = New_Visible;
  if (mVisible) {
    bool userMode = false;
    if (const VxResult asked = container_.AmbientUserMode(userMode); VX_FAILED(asked)) {
      return asked;
    }
    // A designer only records the flag.
    if (userMode) {
      mTrayData.cbSize = sizeof(NOTIFYICONDATA);
      mTrayData.hWnd = container_.hWnd();
      // Computed in double so that the largest draw still gives 65535.
      mTrayData.uID = static_cast<std::uint32_t>(static_cast<double>(Rnd()) * 65535 + 1);
      mTrayData.uFlags = NIF_MESSAGE;
      if (mIcon) {
        mTrayData.uFlags |= NIF_ICON;
        mTrayData.hIcon = mIconHandle;
      }
      if (!mToolTip.empty()) {
        mTrayData.uFlags |= NIF_TIP;
        fillTip(mTrayData.szTip, mToolTip);
      }
      mTrayData.uCallbackMessage = WM_MOUSEMOVE;
      Shell_NotifyIcon(NIM_ADD, mTrayData);
    }
  } else {
    // Whatever the record holds, shown or not, in a designer or not.
    Shell_NotifyIcon(NIM_DELETE, mTrayData);
  }
  container_.PropertyChanged(DISPID_Visible);
  return VX_OK;
}

void TrayArea::UserControl_InitProperties() {
  holdIcon(nullptr, 0);
  mToolTip.clear();
  mVisible = false;
}

VxResult TrayArea::UserControl_ReadProperties(VxPropertyBag* PropBag) {
  if (PropBag == nullptr) return VX_E_POINTER;
  VxVariant value{};

  if (const VxResult read = readProperty(PropBag, "Icon", value); VX_FAILED(read)) return read;
  VxRef<VxPicture> picture;
  // An object must answer for IID_Picture. An empty value or a null object means no icon, and any
  // other type is a mismatch.
  if (value.vt == VX_VT_UNKNOWN && value.value.object != nullptr) {
    picture = vxQuery<VxPicture>(value.value.object, IID_Picture);
    if (!picture) {
      vxVariantClear(&value);
      return VX_E_TYPEMISMATCH;
    }
  } else if (value.vt != VX_VT_EMPTY && value.vt != VX_VT_UNKNOWN) {
    vxVariantClear(&value);
    return VX_E_TYPEMISMATCH;
  }
  vxVariantClear(&value);
  std::uint32_t handle = 0;
  if (const VxResult asked = handleOf(picture.get(), handle); VX_FAILED(asked)) return asked;
  holdIcon(picture.get(), handle);

  if (const VxResult read = readProperty(PropBag, "ToolTip", value); VX_FAILED(read)) return read;
  std::string text;
  const bool isText = toText(value, text);
  vxVariantClear(&value);
  if (!isText) return VX_E_TYPEMISMATCH;
  // Kept trimmed whatever the bag holds.
  mToolTip = std::string(trimBlanks(text));

  if (const VxResult read = readProperty(PropBag, "Visible", value); VX_FAILED(read)) return read;
  bool visible = false;
  const bool isBoolean = value.vt == VX_VT_EMPTY || toBoolean(value, visible);
  vxVariantClear(&value);
  if (!isBoolean) return VX_E_TYPEMISMATCH;
  // Visible is stored directly, with no shell call and no PropertyChanged.
  mVisible = visible;
  return VX_OK;
}

// Writes Icon, ToolTip and Visible in that order and stops at the first failing write.
VxResult TrayArea::UserControl_WriteProperties(VxPropertyBag* PropBag) {
  if (PropBag == nullptr) return VX_E_POINTER;
  // A value equal to its default stays out of the bag.
  if (mIcon) {
    VxVariant icon{};
    icon.vt = VX_VT_UNKNOWN;
    // No reference is taken for the variant, so it is not cleared after the write.
    icon.value.object = reinterpret_cast<VxUnknown*>(mIcon.get());
    if (const VxResult wrote = PropBag->vtbl->Write(PropBag, "Icon", &icon); VX_FAILED(wrote)) {
      return wrote;
    }
  }
  if (!mToolTip.empty()) {
    VxVariant tip = textVariant(mToolTip);
    // A non-string result from textVariant is reported as out of memory; the variant is cleared
    // either way.
    const VxResult wrote =
        tip.vt == VX_VT_STRING ? PropBag->vtbl->Write(PropBag, "ToolTip", &tip) : VX_E_OUTOFMEMORY;
    vxVariantClear(&tip);
    if (VX_FAILED(wrote)) return wrote;
  }
  if (mVisible) {
    const VxVariant visible = booleanVariant(true);
    if (const VxResult wrote = PropBag->vtbl->Write(PropBag, "Visible", &visible);
        VX_FAILED(wrote)) {
      return wrote;
    }
  }
  return VX_OK;
}

VxResult TrayArea::setExtent(std::int32_t width, std::int32_t height) {
  // Negative sizes are refused; any other size is stored, then UserControl_Resize snaps it back.
  // Example: setExtent(1000, 300) reports ExtentChanged(1000, 510), then ExtentChanged(510, 510).
  if (width < 0 || height < 0) return VX_E_INVALIDARG;
  width_ = width;
  height_ = height;
  UserControl_Resize();
  return VX_OK;
}

void TrayArea::setHeight(std::int32_t height) {
  if (height == height_) return;
  height_ = height;
  container_.ExtentChanged(width_, height_);
  UserControl_Resize();
}

void TrayArea::setWidth(std::int32_t width) {
  if (width == width_) return;
  width_ = width;
  container_.ExtentChanged(width_, height_);
  UserControl_Resize();
}

void TrayArea::UserControl_Resize() {
  // Setting the size raises the resize notice again; the flag turns it away.
  if (bResizing) return;
  bResizing = true;
  setHeight(Image1::Height);
  setWidth(Image1::Width);
  bResizing = false;
}

// Example: with 15 twips per pixel, WindowProc passes X = 513 * 15 = 7695. Then 7695 / 15 = 513,
// which is WM_LBUTTONDOWN and raises MouseDown with Button 1.
VxResult TrayArea::UserControl_MouseMove(std::int16_t, std::int16_t, float X, float) {
  float twipsPerPixelX = 0;
  float twipsPerPixelY = 0;
  if (const VxResult asked = container_.ScreenTwipsPerPixel(twipsPerPixelX, twipsPerPixelY);
      VX_FAILED(asked)) {
    return asked;
  }
  if (twipsPerPixelX == 0.0f) return VX_E_FAIL;  // a division by zero
  // The shell put its mouse message where the pointer's X would be. Single
  // precision and exact comparison, in this order, on purpose.
  const float message = X / twipsPerPixelX;
  const auto is = [message](std::uint32_t windowMessage) {
    return message == static_cast<float>(windowMessage);
  };
  std::int16_t Button = 0;
  // Both double-click messages raise DblClick without a button. Middle-button messages and any
  // other value raise nothing and still succeed.
  if (is(WM_LBUTTONDBLCLK)) {
    container_.RaiseEvent(DISPID_DblClick, nullptr);
  } else if (is(WM_LBUTTONDOWN)) {
    Button = 1;
    container_.RaiseEvent(DISPID_MouseDown, &Button);
  } else if (is(WM_LBUTTONUP)) {
    Button = 1;
    container_.RaiseEvent(DISPID_MouseUp, &Button);
  } else if (is(WM_RBUTTONDBLCLK)) {
    container_.RaiseEvent(DISPID_DblClick, nullptr);
  } else if (is(WM_RBUTTONDOWN)) {
    Button = 2;
    container_.RaiseEvent(DISPID_MouseDown, &Button);
  } else if (is(WM_RBUTTONUP)) {
    Button = 2;
    container_.RaiseEvent(DISPID_MouseUp, &Button);
  } else if (is(WM_MOUSEMOVE)) {
    container_.RaiseEvent(DISPID_MouseMove, nullptr);
  }
  return VX_OK;
}

void TrayArea::UserControl_Terminate() {
  // Sends NIM_DELETE with the record as it stands, whether or not the icon was ever added.
  Shell_NotifyIcon(NIM_DELETE, mTrayData);
}

std::int32_t TrayArea::WindowProc(std::uint32_t message, std::uint32_t wParam,
                                  std::int32_t lParam) {
  // Messages other than WM_MOUSEMOVE return 0; a twips failure is returned as the procedure's
  // result.
  if (message != WM_MOUSEMOVE) return 0;
  float twipsPerPixelX = 0;
  float twipsPerPixelY = 0;
  if (const VxResult asked = container_.ScreenTwipsPerPixel(twipsPerPixelX, twipsPerPixelY);
      VX_FAILED(asked)) {
    return asked;
  }
  // The pointer's position is two signed 16-bit words, in pixels.
  const auto xPixels = static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
  // Example: lParam 0x00000201 gives X 513 and Y 0; a low word of 0xFFFF gives X -1.
  const auto yPixels = static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) >> 16);
  return UserControl_MouseMove(buttonsOf(wParam), shiftOf(wParam),
                               static_cast<float>(xPixels) * twipsPerPixelX,
                               static_cast<float>(yPixels) * twipsPerPixelY);
}

}  // namespace kestrine
