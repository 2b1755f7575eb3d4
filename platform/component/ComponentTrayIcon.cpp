/*
 * Adapts a created TrayArea control to the program's TrayIcon interface. Setters become dispatch
 * property puts on the control, and an EventSink connected to the control's event interface turns
 * MouseDown, MouseUp and DblClick into the TrayIcon callbacks. createTrayArea builds the site and
 * a saved layout holding only the extent, then creates the control through a short-lived
 * ComponentRuntime. The library stays loaded through the ControlInstance's module reference rather
 * than through the runtime.
 */
#include "platform/component/ComponentTrayIcon.h"

#include "platform/component/ComponentRuntime.h"
#include "platform/component/HostPicture.h"
#include "platform/component/PropertyBag.h"
#include "platform/component/TrayAreaClass.h"

namespace vantorix {

using namespace component;

ComponentTrayIcon::ComponentTrayIcon(std::unique_ptr<ControlInstance> control,
                                     VxRef<VxControlSite> site)
    : site_(std::move(site)),
      sink_(EventSink::create([this](VxDispId event, VxVariant* args, std::uint32_t argCount) {
        onEvent(event, args, argCount);
      })),
      sinkRef_(VxRef<VxDispatch>::adopt(sink_->iface())),
      control_(std::move(control)) {
  control_->advise(TrayAreaClass::kEventsIid, sinkRef_.get());
}

ComponentTrayIcon::~ComponentTrayIcon() {
  // The control may outlive this object's sink reference for a moment.
  sink_->handler = nullptr;
  // Releasing the control here unadvises the sink and detaches the site before sinkRef_ and site_
  // let go of theirs.
  control_.reset();
}

void ComponentTrayIcon::onEvent(VxDispId event, VxVariant* args, std::uint32_t argCount) {
  int button = 0;
  if (args != nullptr && argCount >= 1) {
    // The button arrives either by reference or by value as a 16-bit integer; any other form
    // leaves it 0.
    if (args[0].vt == (VX_VT_I2 | VX_VT_BYREF) && args[0].value.i2Ref != nullptr) {
      button = *args[0].value.i2Ref;
    } else if (args[0].vt == VX_VT_I2) {
      button = args[0].value.i2;
    }
  }
  switch (event) {
    case TrayAreaClass::kMouseDown:
      if (onMouseDown) onMouseDown(button);
      break;
    case TrayAreaClass::kMouseUp:
      if (onMouseUp) onMouseUp(button);
      break;
    case TrayAreaClass::kDblClick:
      if (onDblClick) onDblClick();
      break;
    // MouseMove and unknown ids are ignored.
    default:
      break;
  }
}

void ComponentTrayIcon::setIcon(const IconImage* icon) {
  if (icon == nullptr) {
    control_->setRef(TrayAreaClass::kIcon, nullptr);
    return;
  }
  // The control keeps its own reference; ours goes at the end of the call.
  const auto picture = VxRef<VxPicture>::adopt(HostPicture::create(*icon)->iface());
  control_->setRef(TrayAreaClass::kIcon, reinterpret_cast<VxUnknown*>(picture.get()));
}

void ComponentTrayIcon::setVisible(bool visible) {
  control_->let(TrayAreaClass::kVisible, Variant::boolean(visible));
}

void ComponentTrayIcon::setToolTip(const std::string& text) {
  control_->let(TrayAreaClass::kToolTip, Variant::text(text));
}

std::unique_ptr<TrayIcon> createTrayArea(const TrayAreaHost& host, std::string& reason) {
  ComponentRuntime runtime(host.registryPath);
  HostSite* site = HostSite::create();
  auto siteRef = VxRef<VxControlSite>::adopt(site->iface());
  site->userMode = true;
  // With the 900 HIMETRIC extent below, 510 twips at 15 twips per pixel make a 34-pixel square.
  site->twipsPerPixelX = 15.0f;
  site->twipsPerPixelY = 15.0f;
  // The layout keeps only the control's extent; its three properties start
  // at their defaults.
  auto* bag = PropertyBag::create();
  auto bagRef = VxRef<VxPropertyBag>::adopt(bag->iface());
  bag->values["_extentx"] = Variant::int16(900);
  bag->values["_extenty"] = Variant::int16(900);

  ControlRequest request;
  char classId[VX_GUID_TEXT_LENGTH + 1];
  vxGuidToText(&TrayAreaClass::kClassId, classId);
  // Named by class id text, so lookUp searches by class id, not by ProgID.
  request.classIdOrProgId = classId;
  request.site = siteRef.get();
  request.saved = bagRef.get();
  request.fallbackLibrary = host.fallbackLibrary;
  request.refuseBuildTrees = host.refuseBuildTrees;
  auto control = runtime.createControl(request, reason);
  if (!control) return nullptr;
  // The site reference moves into the tray icon, so the site lives as long as the control it was
  // given to.
  return std::make_unique<ComponentTrayIcon>(std::move(control), std::move(siteRef));
}

}  // namespace vantorix
