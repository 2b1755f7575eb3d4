#pragma once

#include <memory>
#include <string>

#include "platform/TrayIcon.h"
#include "platform/component/ControlInstance.h"
#include "platform/component/HostSite.h"

namespace vantorix {

// The tray icon the program drives, over a created TrayArea control: the
// three properties by dispatch id, its MouseDown, MouseUp and DblClick events
// to the TrayIcon callbacks (MouseMove goes nowhere).
class ComponentTrayIcon final : public TrayIcon {
 public:
  // Connects to the control's events; control was created with site.
  ComponentTrayIcon(std::unique_ptr<component::ControlInstance> control, VxRef<VxControlSite> site);
  ~ComponentTrayIcon() override;

  void setIcon(const IconImage* icon) override;
  void setVisible(bool visible) override;
  void setToolTip(const std::string& text) override;

  component::ControlInstance& control() { return *control_; }

 private:
  void onEvent(VxDispId event, VxVariant* args, std::uint32_t argCount);

  VxRef<VxControlSite> site_;
  component::EventSink* sink_;
  VxRef<VxDispatch> sinkRef_;
  std::unique_ptr<component::ControlInstance> control_;
};

// Where the program finds the control.
struct TrayAreaHost {
  // The component registry file; empty for the per-user one.
  std::string registryPath;
  // The library beside the program, registered when the class is not.
  std::string fallbackLibrary;
  // An installed program's: a registration into a build tree is replaced
  // with fallbackLibrary (ControlRequest::refuseBuildTrees).
  bool refuseBuildTrees = false;
};

// Creates the program's tray control (TrayArea, by its class id) through the
// component runtime, in a running host at 15 twips per pixel, its saved
// extent 900 x 900 HIMETRIC. nullptr and reason when it cannot; the program
// then runs without a tray icon.
std::unique_ptr<TrayIcon> createTrayArea(const TrayAreaHost& host, std::string& reason);

}  // namespace vantorix
