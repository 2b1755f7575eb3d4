/*
 * Finds, loads and instantiates component controls for the host. Registry lookups read the
 * registry file afresh on each call. Libraries are loaded through a cache of weak references keyed
 * by canonical path, so a library stays loaded only while some ControlInstance or caller holds its
 * module. createControl looks the class up, may refuse a registration that points into a build
 * tree, and builds the control in createFrom. When that fails and a fallback library is named, it
 * has that library register itself and tries once more, keeping the first failure's reason in
 * front of later ones.
 */
#include "platform/component/ComponentRuntime.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace vantorix::component {
namespace {

// The interface asked of the class factory; the dispatch interface is then queried from the object
// it returns.
constexpr VxGuid kControlIid = VX_IID_CONTROL;
constexpr VxGuid kDispatchIid = VX_IID_DISPATCH;

// The same file under whatever name it was given, so that it loads once.
std::string canonical(const std::string& path) {
  // realpath fails for a path that does not exist, and the path is then kept as given, so such a
  // path becomes its own cache key.
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string guidText(const VxGuid& guid) {
  char text[VX_GUID_TEXT_LENGTH + 1];
  vxGuidToText(&guid, text);
  return text;
}

// A saved extent in HIMETRIC (hundredths of a millimetre), in twips.
std::optional<std::int32_t> extentTwips(VxPropertyBag* bag, const char* name) {
  Variant value;
  // A missing or unreadable entry gives no extent, and createFrom then leaves the control's size
  // alone.
  if (VX_FAILED(bag->vtbl->Read(bag, name, value.out()))) return std::nullopt;
  double himetric = 0;
  switch (value.type()) {
    case VX_VT_I2:
      himetric = value.get().value.i2;
      break;
    case VX_VT_I4:
      himetric = value.get().value.i4;
      break;
    default:
      return std::nullopt;
  }
  // Negative values and values over 1e7 are refused; 1e7 HIMETRIC gives about 5669291 twips, well
  // inside int32.
  if (himetric < 0 || himetric > 1e7) return std::nullopt;
  // A twip is 1/1440 inch and an inch is 2540 HIMETRIC: 900 HIMETRIC gives 900 * 1440 / 2540 =
  // 510.24, rounded to 510.
  return static_cast<std::int32_t>(std::lround(himetric * 1440.0 / 2540.0));
}

}  // namespace

// Strips one folder at a time from the canonical path and looks for CMakeCache.txt in each: for
// /a/b/lib.so it tries /a/b, then /a. The loop stops at the leading slash, so the root is checked
// separately after it; a path without a slash checks only the root.
bool insideBuildTree(const std::string& path) {
  std::string folder = canonical(path);
  for (auto slash = folder.rfind('/'); slash != std::string::npos && slash > 0;
       slash = folder.rfind('/')) {
    folder.resize(slash);
    if (::access((folder + "/CMakeCache.txt").c_str(), F_OK) == 0) return true;
  }
  return ::access("/CMakeCache.txt", F_OK) == 0;
}

// An empty registryPath_ is not rejected here; lookUp and runSelfRegistration refuse it with a
// reason.
ComponentRuntime::ComponentRuntime(std::string registryPath)
    : registryPath_(registryPath.empty() ? ComponentRegistry::defaultPath()
                                         : std::move(registryPath)) {}

std::shared_ptr<ComponentModule> ComponentRuntime::load(const std::string& path,
                                                        std::string& reason) {
  const std::string key = canonical(path);
  // operator[] inserts an empty entry for a new key; a live module is shared, and an expired one
  // is loaded again below.
  if (auto loaded = modules_[key].lock()) return loaded;
  std::shared_ptr<ComponentModule> module = ComponentModule::load(key, reason);
  if (module) {
    modules_[key] = module;
  } else {
    // Drops the empty entry operator[] left, so failed paths do not stay in the map.
    modules_.erase(key);
  }
  return module;
}

bool ComponentRuntime::registerLibrary(const std::string& path, std::string& reason) {
  return runSelfRegistration(path, &ComponentModule::registerServer, "DllRegisterServer", reason);
}

bool ComponentRuntime::unregisterLibrary(const std::string& path, std::string& reason) {
  return runSelfRegistration(path, &ComponentModule::unregisterServer, "DllUnregisterServer",
                             reason);
}

bool ComponentRuntime::runSelfRegistration(
    const std::string& path, VxResult (ComponentModule::*entryPoint)(const std::string&),
    const char* entryName, std::string& reason) {
  if (registryPath_.empty()) {
    reason = "no component registry: neither XDG_CONFIG_HOME nor HOME is set";
    return false;
  }
  const auto module = load(path, reason);
  if (!module) return false;
  // The mark is checked before any entry point runs; a library without it is loaded but never
  // called.
  if (!module->selfRegisters()) {
    reason = path + " does not declare itself self-registering";
    return false;
  }
  // Calls the chosen member, registerServer or unregisterServer, with the registry path the
  // library is to write; entryName serves only the message.
  const VxResult result = ((*module).*entryPoint)(registryPath_);
  if (VX_FAILED(result)) {
    reason = path + ": " + entryName + " failed with " + resultText(result) + " (registry " +
             registryPath_ + ")";
    return false;
  }
  return true;
}

std::optional<RegisteredClass> ComponentRuntime::lookUp(const std::string& classIdOrProgId,
                                                        std::string& reason) {
  if (registryPath_.empty()) {
    reason = "no component registry: neither XDG_CONFIG_HOME nor HOME is set";
    return std::nullopt;
  }
  // Reading afresh on every lookup is what lets createControl see a registration made by the
  // fallback library between its two lookups.
  const auto registry = ComponentRegistry::read(registryPath_, reason);
  if (!registry) return std::nullopt;
  VxGuid classId{};
  // Text that parses as a GUID is looked up as a class id; anything else is looked up as a ProgID.
  const bool byClassId =
      vxGuidFromText(classIdOrProgId.data(), classIdOrProgId.size(), &classId) != 0;
  const RegisteredClass* entry =
      byClassId ? registry->findClass(classId) : registry->findProgId(classIdOrProgId);
  if (entry == nullptr) {
    reason = "class " + classIdOrProgId + " is not registered in " + registryPath_;
    return std::nullopt;
  }
  // A copy, since the registry read above goes at the end of this call.
  return *entry;
}

std::unique_ptr<ControlInstance> ComponentRuntime::createControl(const ControlRequest& request,
                                                                 std::string& reason) {
  if (request.site == nullptr) {
    reason = "a control needs a site";
    return nullptr;
  }
  std::optional<RegisteredClass> entry = lookUp(request.classIdOrProgId, reason);
  // A build-tree registration is treated like a missing one: the reason is set, and the fallback
  // path below may still run.
  if (entry && request.refuseBuildTrees && insideBuildTree(entry->library)) {
    reason = "class " + request.classIdOrProgId + " is registered to " + entry->library +
             ", in a build tree";
    entry.reset();
  }
  if (entry) {
    if (auto control = createFrom(*entry, request, reason)) return control;
  }
  if (request.fallbackLibrary.empty()) return nullptr;
  // Either the class is not registered or its registration leads nowhere:
  // the library beside the program registers itself, and one more try.
  const std::string firstReason = reason;
  // A separate string, so a registration failure can be joined to the first attempt's reason.
  std::string registering;
  if (!registerLibrary(request.fallbackLibrary, registering)) {
    reason = firstReason + "; registering " + request.fallbackLibrary + " failed: " + registering;
    return nullptr;
  }
  // lookUp overwrites reason, which is why firstReason keeps the first attempt's account for the
  // messages below.
  entry = lookUp(request.classIdOrProgId, reason);
  if (!entry) {
    reason = firstReason + "; " + request.fallbackLibrary + " registered itself, but " + reason;
    return nullptr;
  }
  if (auto control = createFrom(*entry, request, reason)) return control;
  reason = firstReason + "; after registering " + request.fallbackLibrary + ": " + reason;
  return nullptr;
}

std::unique_ptr<ControlInstance> ComponentRuntime::createFrom(const RegisteredClass& entry,
                                                              const ControlRequest& request,
                                                              std::string& reason) {
  const std::string what = "class " + guidText(entry.classId) + " (" + entry.progId + ")";
  std::string loading;
  const auto module = load(entry.library, loading);
  if (!module) {
    reason = what + " is registered to a library that cannot be used: " + loading;
    return nullptr;
  }
  VxRef<VxClassFactory> factory;
  VxResult result = module->getClassObject(entry.classId, factory);
  if (VX_FAILED(result)) {
    reason = entry.library + " gives no class object for " + what + ": " + resultText(result);
    return nullptr;
  }
  void* object = nullptr;
  result = factory.get()->vtbl->CreateInstance(factory.get(), nullptr, &kControlIid, &object);
  // The factory is released as soon as the object exists; the module reference keeps the library
  // loaded.
  factory.reset();
  if (VX_FAILED(result) || object == nullptr) {
    reason = entry.library + " could not create " + what + ": " + resultText(result);
    return nullptr;
  }
  // adopt takes over the reference CreateInstance returned rather than adding another.
  auto control = VxRef<VxControl>::adopt(static_cast<VxControl*>(object));
  auto dispatch = vxQuery<VxDispatch>(control.get(), kDispatchIid);
  if (!dispatch) {
    reason = what + " has no dispatch interface";
    return nullptr;
  }
  // Wrapped before the site is set, so any later failure releases the control through
  // ControlInstance's destructor, which also detaches the site.
  auto instance =
      std::make_unique<ControlInstance>(module, std::move(control), std::move(dispatch));
  VxControl* made = instance->control();
  // The site goes in first; the saved layout or a fresh state is loaded only when the site was
  // accepted.
  result = made->vtbl->SetSite(made, request.site);
  if (VX_SUCCEEDED(result)) {
    result = request.saved != nullptr ? made->vtbl->Load(made, request.saved)
                                      : made->vtbl->InitNew(made);
  }
  if (VX_FAILED(result)) {
    reason = what + " failed to initialise: " + resultText(result);
    return nullptr;
  }
  if (request.saved != nullptr) {
    const auto width = extentTwips(request.saved, "_extentx");
    const auto height = extentTwips(request.saved, "_extenty");
    // Applied only when both sizes are present and in range; SetExtent's result is not checked.
    if (width && height) made->vtbl->SetExtent(made, *width, *height);
  }
  return instance;
}

}  // namespace vantorix::component
