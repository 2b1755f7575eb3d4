/*
 * Builds the component around one TrayArea: a reference-counted object with a control face and a
 * dispatch face, whose static tables forward each call to it. The host gives it a site,
 * initializes or loads it, sizes it, connects event sinks with Advise and drives Visible, ToolTip
 * and Icon through Invoke. As TrayArea's container it asks the site for ambient user mode and
 * twips per pixel, forwards change notices to the site, and raises events on every connected sink.
 * Its lifetime is counted in ServerLock, and createTrayAreaObject hands out its first interface.
 */
#include "trayctl/TrayAreaObject.h"

#include <new>
#include <utility>
#include <vector>

#include "trayctl/ControlWindow.h"
#include "trayctl/Face.h"
#include "trayctl/Identity.h"
#include "trayctl/ServerLock.h"
#include "trayctl/TrayArea.h"
#include "trayctl/Variants.h"

namespace kestrine {
namespace {

// Privately a TrayAreaContainer, so only the TrayArea it owns reaches the container calls, through
// *this.
class TrayAreaObject final : private TrayAreaContainer {
 public:
  TrayAreaObject();
  TrayAreaObject(const TrayAreaObject&) = delete;
  TrayAreaObject& operator=(const TrayAreaObject&) = delete;

  VxResult QueryInterface(const VxGuid* iid, void** out);
  std::uint32_t AddRef() { return ++refs_; }
  std::uint32_t Release();

  VxResult SetSite(VxControlSite* site);
  VxResult InitNew();
  VxResult Load(VxPropertyBag* bag) { return area_.UserControl_ReadProperties(bag); }
  VxResult Save(VxPropertyBag* bag) { return area_.UserControl_WriteProperties(bag); }
  VxResult SetExtent(std::int32_t width, std::int32_t height) {
    return area_.setExtent(width, height);
  }
  VxResult GetExtent(std::int32_t* width, std::int32_t* height);
  VxResult Advise(const VxGuid* eventIid, VxDispatch* sink, std::uint32_t* cookie);
  VxResult Unadvise(std::uint32_t cookie);
  VxResult Invoke(VxDispId member, std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                  VxVariant* result);

  static const VxControlVtbl kControlTable;
  static const VxDispatchVtbl kDispatchTable;

 private:
  // Keeps the object alive across a call that runs host code, which may drop
  // the host's last reference.
  class Pin {
   public:
    // Taken in Invoke, RaiseEvent and the window procedure; the matching Release may destroy the
    // object.
    explicit Pin(TrayAreaObject* object) : object_(object) { object_->AddRef(); }
    ~Pin() { object_->Release(); }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

   private:
    TrayAreaObject* object_;
  };

  ~TrayAreaObject();

  VxResult AmbientUserMode(bool& userMode) override;
  VxResult ScreenTwipsPerPixel(float& x, float& y) override;
  void PropertyChanged(VxDispId property) override;
  void ExtentChanged(std::int32_t width, std::int32_t height) override;
  void RaiseEvent(VxDispId event, std::int16_t* Button) override;
  std::uint32_t hWnd() override { return window_.hWnd(); }

  VxResult invokeVisible(std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                         VxVariant* result);
  VxResult invokeToolTip(std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                         VxVariant* result);
  VxResult invokeIcon(std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                      VxVariant* result);

  // Each Face pairs an interface, pointing at its table, with this object; the table's lambdas get
  // back to the object through of.
  Face<VxControl, TrayAreaObject> control_{{&kControlTable}, this};
  Face<VxDispatch, TrayAreaObject> dispatch_{{&kDispatchTable}, this};
  // One count for both faces; createTrayAreaObject takes the first reference.
  std::uint32_t refs_ = 0;
  VxRef<VxControlSite> site_;
  // Cookie and sink in connection order, which is also the order events reach them.
  std::vector<std::pair<std::uint32_t, VxRef<VxDispatch>>> sinks_;
  // Starts at 1, so the 0 that Advise writes on failure never names a connection.
  std::uint32_t nextCookie_ = 1;
  ControlWindow window_;
  // Built after window_ and destroyed before it, by declaration order.
  TrayArea area_;
};

using ControlFace = Face<VxControl, TrayAreaObject>;
using DispatchFace = Face<VxDispatch, TrayAreaObject>;

// Aggregate initialization is positional: the lambdas must stay in the order of VxControlVtbl's
// members.
const VxControlVtbl TrayAreaObject::kControlTable = {
    [](VxControl* self, const VxGuid* iid, void** out) {
      return ControlFace::of(self)->QueryInterface(iid, out);
    },
    [](VxControl* self) { return ControlFace::of(self)->AddRef(); },
    [](VxControl* self) { return ControlFace::of(self)->Release(); },
    [](VxControl* self, VxControlSite* site) { return ControlFace::of(self)->SetSite(site); },
    [](VxControl* self) { return ControlFace::of(self)->InitNew(); },
    [](VxControl* self, VxPropertyBag* bag) { return ControlFace::of(self)->Load(bag); },
    [](VxControl* self, VxPropertyBag* bag) { return ControlFace::of(self)->Save(bag); },
    [](VxControl* self, std::int32_t width, std::int32_t height) {
      return ControlFace::of(self)->SetExtent(width, height);
    },
    [](VxControl* self, std::int32_t* width, std::int32_t* height) {
      return ControlFace::of(self)->GetExtent(width, height);
    },
    [](VxControl* self, const VxGuid* eventIid, VxDispatch* sink, std::uint32_t* cookie) {
      return ControlFace::of(self)->Advise(eventIid, sink, cookie);
    },
    [](VxControl* self, std::uint32_t cookie) { return ControlFace::of(self)->Unadvise(cookie); },
};

const VxDispatchVtbl TrayAreaObject::kDispatchTable = {
    [](VxDispatch* self, const VxGuid* iid, void** out) {
      return DispatchFace::of(self)->QueryInterface(iid, out);
    },
    [](VxDispatch* self) { return DispatchFace::of(self)->AddRef(); },
    [](VxDispatch* self) { return DispatchFace::of(self)->Release(); },
    [](VxDispatch* self, VxDispId member, std::uint16_t kind, VxVariant* args,
       std::uint32_t argCount, VxVariant* result) {
      return DispatchFace::of(self)->Invoke(member, kind, args, argCount, result);
    },
};

TrayAreaObject::TrayAreaObject()
    : window_([this](std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) {
        // The pin keeps the object alive while events raised from WindowProc run host code.
        Pin pin(this);
        return area_.WindowProc(message, wParam, lParam);
      }),
      area_(*this) {
  // Paired with objectDestroyed in the destructor, so ServerLock::free counts this object while it
  // lives.
  ServerLock::objectCreated();
}

TrayAreaObject::~TrayAreaObject() {
  ServerLock::objectDestroyed();
}

VxResult TrayAreaObject::QueryInterface(const VxGuid* iid, void** out) {
  if (out == nullptr) return VX_E_POINTER;
  *out = nullptr;
  if (iid == nullptr) return VX_E_INVALIDARG;
  // IID_Unknown always answers with the control face, so every query for it gives the same
  // pointer.
  if (vxGuidEqual(iid, &IID_Unknown) || vxGuidEqual(iid, &IID_Control)) {
    *out = &control_.iface;
  } else if (vxGuidEqual(iid, &IID_Dispatch) || vxGuidEqual(iid, &IID__TrayArea)) {
    *out = &dispatch_.iface;
  } else {
    return VX_E_NOINTERFACE;
  }
  AddRef();
  return VX_OK;
}

std::uint32_t TrayAreaObject::Release() {
  // Example: a last Release takes refs_ from 1 to 0, sets it back to 1, runs the terminate
  // handler, deletes and returns 0.
  const std::uint32_t left = --refs_;
  if (left == 0) {
    // The terminate handler runs with the object whole; a reference taken and
    // dropped meanwhile must not destroy it twice.
    refs_ = 1;
    // The terminate handler sends NIM_DELETE before the TrayArea goes; the TrayArea's destructor
    // then drops the picture hold.
    area_.UserControl_Terminate();
    delete this;
  }
  return left;
}

VxResult TrayAreaObject::SetSite(VxControlSite* site) {
  // nullptr leaves no site: ambient user mode and twips then fail with VX_E_UNEXPECTED, and
  // notices are dropped.
  site_ = VxRef<VxControlSite>::share(site);
  return VX_OK;
}

VxResult TrayAreaObject::InitNew() {
  area_.UserControl_InitProperties();
  return VX_OK;
}

VxResult TrayAreaObject::GetExtent(std::int32_t* width, std::int32_t* height) {
  if (width == nullptr || height == nullptr) return VX_E_POINTER;
  *width = area_.Width();
  *height = area_.Height();
  return VX_OK;
}

VxResult TrayAreaObject::Advise(const VxGuid* eventIid, VxDispatch* sink, std::uint32_t* cookie) {
  if (eventIid == nullptr || sink == nullptr || cookie == nullptr) return VX_E_POINTER;
  *cookie = 0;
  // Only the control's own event interface connects. The same sink advised twice gets two cookies
  // and receives each event twice.
  if (!vxGuidEqual(eventIid, &DIID___TrayArea)) return VX_E_NOINTERFACE;
  *cookie = nextCookie_++;
  sinks_.emplace_back(*cookie, VxRef<VxDispatch>::share(sink));
  return VX_OK;
}

VxResult TrayAreaObject::Unadvise(std::uint32_t cookie) {
  // A cookie not in the list, including one already unadvised, gives VX_E_NOCONNECTION.
  for (auto sink = sinks_.begin(); sink != sinks_.end(); ++sink) {
    if (sink->first == cookie) {
      // Released after leaving the list, in case the sink's release calls back.
      VxRef<VxDispatch> leaving = std::move(sink->second);
      sinks_.erase(sink);
      return VX_OK;
    }
  }
  return VX_E_NOCONNECTION;
}

VxResult TrayAreaObject::AmbientUserMode(bool& userMode) {
  if (!site_) return VX_E_UNEXPECTED;
  VxVariant value{};
  const VxResult asked =
      site_.get()->vtbl->GetAmbient(site_.get(), VX_DISPID_AMBIENT_USERMODE, &value);
  // The value is cleared whether the site failed or not. A failed call returns the site's result
  // before the type is looked at.
  const bool isBoolean = VX_SUCCEEDED(asked) && toBoolean(value, userMode);
  vxVariantClear(&value);
  if (VX_FAILED(asked)) return asked;
  return isBoolean ? VX_OK : VX_E_TYPEMISMATCH;
}

VxResult TrayAreaObject::ScreenTwipsPerPixel(float& x, float& y) {
  if (!site_) return VX_E_UNEXPECTED;
  // The site's result is passed on; x and y are whatever the site wrote.
  return site_.get()->vtbl->GetTwipsPerPixel(site_.get(), &x, &y);
}

void TrayAreaObject::PropertyChanged(VxDispId property) {
  if (site_) site_.get()->vtbl->OnPropertyChanged(site_.get(), property);
}

void TrayAreaObject::ExtentChanged(std::int32_t width, std::int32_t height) {
  if (site_) site_.get()->vtbl->OnExtentChanged(site_.get(), width, height);
}

void TrayAreaObject::RaiseEvent(VxDispId event, std::int16_t* Button) {
  Pin pin(this);
  // A handler may connect or disconnect sinks while the event runs.
  const auto sinks = sinks_;
  for (const auto& [cookie, sink] : sinks) {
    VxVariant argument{};
    std::int16_t button = Button != nullptr ? *Button : 0;  // what a handler writes is dropped
    // The button goes by reference as a 16-bit integer; an event without one is invoked with no
    // arguments.
    argument.vt = VX_VT_I2 | VX_VT_BYREF;
    argument.value.i2Ref = &button;
    // Each sink's result is ignored, so a failing handler does not stop the others.
    sink.get()->vtbl->Invoke(sink.get(), event, VX_INVOKE_METHOD,
                             Button != nullptr ? &argument : nullptr, Button != nullptr ? 1 : 0,
                             nullptr);
  }
}

VxResult TrayAreaObject::Invoke(VxDispId member, std::uint16_t kind, VxVariant* args,
                                std::uint32_t argCount, VxVariant* result) {
  // Pinned because a property let raises events and notices that run host code.
  Pin pin(this);
  switch (member) {
    case DISPID_Visible:
      return invokeVisible(kind, args, argCount, result);
    case DISPID_ToolTip:
      return invokeToolTip(kind, args, argCount, result);
    case DISPID_Icon:
      return invokeIcon(kind, args, argCount, result);
    default:
      return VX_E_MEMBERNOTFOUND;
  }
}

VxResult TrayAreaObject::invokeVisible(std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                                       VxVariant* result) {
  // A get wins when both the get and put bits are set.
  if (kind & VX_INVOKE_PROPERTYGET) {
    if (result == nullptr) return VX_E_POINTER;
    *result = booleanVariant(area_.Visible());
    return VX_OK;
  }
  if (!(kind & VX_INVOKE_PROPERTYPUT)) return VX_E_MEMBERNOTFOUND;
  // A put needs exactly one argument that toBoolean accepts; letVisible's own result is returned.
  if (args == nullptr || argCount != 1) return VX_E_INVALIDARG;
  bool visible = false;
  if (!toBoolean(args[0], visible)) return VX_E_TYPEMISMATCH;
  return area_.letVisible(visible);
}

VxResult TrayAreaObject::invokeToolTip(std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                                       VxVariant* result) {
  if (kind & VX_INVOKE_PROPERTYGET) {
    if (result == nullptr) return VX_E_POINTER;
    *result = textVariant(area_.ToolTip());
    // The caller owns the returned variant; a non-string one means the text could not be made.
    return result->vt == VX_VT_STRING ? VX_OK : VX_E_OUTOFMEMORY;
  }
  if (!(kind & VX_INVOKE_PROPERTYPUT)) return VX_E_MEMBERNOTFOUND;
  if (args == nullptr || argCount != 1) return VX_E_INVALIDARG;
  std::string text;
  if (!toText(args[0], text)) return VX_E_TYPEMISMATCH;
  return area_.letToolTip(text);
}

VxResult TrayAreaObject::invokeIcon(std::uint16_t kind, VxVariant* args, std::uint32_t argCount,
                                    VxVariant* result) {
  if (kind & VX_INVOKE_PROPERTYGET) {
    if (result == nullptr) return VX_E_POINTER;
    *result = VxVariant{};
    result->vt = VX_VT_UNKNOWN;
    result->value.object = reinterpret_cast<VxUnknown*>(area_.Icon());
    // The caller gets its own reference; no icon gives VX_VT_UNKNOWN with a null object.
    if (result->value.object != nullptr) result->value.object->vtbl->AddRef(result->value.object);
    return VX_OK;
  }
  // Icon takes only a put by reference; a plain put gives VX_E_MEMBERNOTFOUND.
  if (!(kind & VX_INVOKE_PROPERTYPUTREF)) return VX_E_MEMBERNOTFOUND;
  if (args == nullptr || argCount != 1) return VX_E_INVALIDARG;
  // An empty value or a null object clears the icon; an object that is not a picture is a
  // mismatch.
  if (args[0].vt == VX_VT_EMPTY) return area_.setIcon(nullptr);
  if (args[0].vt != VX_VT_UNKNOWN) return VX_E_TYPEMISMATCH;
  if (args[0].value.object == nullptr) return area_.setIcon(nullptr);
  const VxRef<VxPicture> picture = vxQuery<VxPicture>(args[0].value.object, IID_Picture);
  if (!picture) return VX_E_TYPEMISMATCH;
  return area_.setIcon(picture.get());
}

}  // namespace

VxResult createTrayAreaObject(const VxGuid* iid, void** out) {
  if (out == nullptr) return VX_E_POINTER;
  *out = nullptr;
  // nothrow new, so a failed allocation becomes VX_E_OUTOFMEMORY rather than an exception.
  auto* object = new (std::nothrow) TrayAreaObject();
  if (object == nullptr) return VX_E_OUTOFMEMORY;
  // Example: AddRef takes refs_ to 1, a successful query to 2, and the Release here back to 1, the
  // caller's reference. A failed query leaves 1, and the Release destroys the object.
  object->AddRef();
  const VxResult asked = object->QueryInterface(iid, out);
  object->Release();  // an interface it lacks destroys it here
  return asked;
}

}  // namespace kestrine
