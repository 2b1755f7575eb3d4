#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component/ComponentAbi.h"
#include "trayctl/NotifyIconData.h"

namespace kestrine {

// What a TrayArea needs from the object around it: its container (the site)
// and its own window. Failures come back as results and become the failing
// operation's result.
class TrayAreaContainer {
 public:
  virtual ~TrayAreaContainer() = default;
  virtual VxResult AmbientUserMode(bool& userMode) = 0;
  virtual VxResult ScreenTwipsPerPixel(float& x, float& y) = 0;
  virtual void PropertyChanged(VxDispId property) = 0;
  virtual void ExtentChanged(std::int32_t width, std::int32_t height) = 0;
  // Raises the event synchronously; Button is null for events without one.
  virtual void RaiseEvent(VxDispId event, std::int16_t* Button) = 0;
  virtual std::uint32_t hWnd() = 0;
};

// The tray-icon control: one icon in the notification area, its picture and
// tooltip, and the shell's mouse reports on it turned into MouseMove,
// MouseDown, MouseUp and DblClick.
class TrayArea {
 public:
  explicit TrayArea(TrayAreaContainer& container);
  ~TrayArea();
  TrayArea(const TrayArea&) = delete;
  TrayArea& operator=(const TrayArea&) = delete;

  // Icon: the held picture (no reference added), or nullptr for none.
  VxPicture* Icon() const { return mIcon.get(); }
  // Set Icon; nullptr is none. Fails, changing nothing, when the picture
  // cannot give its handle.
  VxResult setIcon(VxPicture* New_Icon);
  const std::string& ToolTip() const { return mToolTip; }
  VxResult letToolTip(std::string_view New_ToolTip);
  bool Visible() const { return mVisible; }
  // Fails when the container cannot say whether the host runs (the flag has
  // changed by then, as with any error part-way through a property let).
  VxResult letVisible(bool New_Visible);

  void UserControl_InitProperties();
  // Fails on the first value the bag cannot give or that has the wrong type;
  // what was read before stays.
  VxResult UserControl_ReadProperties(VxPropertyBag* PropBag);
  VxResult UserControl_WriteProperties(VxPropertyBag* PropBag);
  void UserControl_Resize();
  // Fails when the screen's twips per pixel cannot be had.
  VxResult UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void UserControl_Terminate();

  // The container sizes the control (twips).
  VxResult setExtent(std::int32_t width, std::int32_t height);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // The control window's procedure: the shell's callback arrives here as a
  // mouse move whose X is the mouse message.
  std::int32_t WindowProc(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam);

 private:
  // The face designers show, and the size the control keeps.
  struct Image1 {
    static constexpr std::int32_t Width = 510;
    static constexpr std::int32_t Height = 510;
  };

  void holdIcon(VxPicture* picture, std::uint32_t handle);
  void setHeight(std::int32_t height);
  void setWidth(std::int32_t width);

  TrayAreaContainer& container_;
  VxRef<VxPicture> mIcon;
  std::uint32_t mIconHandle = 0;
  std::string mToolTip;
  bool mVisible = false;
  NOTIFYICONDATA mTrayData;
  bool bResizing = false;
  std::int32_t width_ = Image1::Width;
  std::int32_t height_ = Image1::Height;
};

}  // namespace kestrine
