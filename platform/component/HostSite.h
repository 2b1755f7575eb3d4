#pragma once

#include <cstdint>
#include <functional>

#include "platform/component/ComponentAbi.h"
#include "platform/component/HostObject.h"

namespace vantorix::component {

// The container's side of one hosted control: its ambient properties, the
// screen's twips per pixel, and the notices the control sends.
class HostSite final : public HostObject<VxControlSite> {
 public:
  // Made with one reference, which the caller adopts.
  static HostSite* create() { return new HostSite(); }

  // Ambient UserMode: true while the host runs, false in a designer.
  bool userMode = true;
  // False makes the ambient query fail.
  bool answersAmbient = true;
  float twipsPerPixelX = 15.0f;
  float twipsPerPixelY = 15.0f;
  // False makes the screen query fail.
  bool answersScreen = true;
  std::function<void(VxDispId property)> onPropertyChanged;
  std::function<void(std::int32_t width, std::int32_t height)> onExtentChanged;

 private:
  HostSite();
  static const VxControlSiteVtbl kTable;
};

// Receives a control's events, by dispatch id, and hands them to handler.
class EventSink final : public HostObject<VxDispatch> {
 public:
  using Handler = std::function<void(VxDispId event, VxVariant* args, std::uint32_t argCount)>;
  // Made with one reference, which the caller adopts.
  static EventSink* create(Handler handler) { return new EventSink(std::move(handler)); }

  // Cleared when the receiver goes, in case the control keeps the sink longer.
  Handler handler;

 private:
  explicit EventSink(Handler events);
  static const VxDispatchVtbl kTable;
};

}  // namespace vantorix::component
