/*
 * Loads a component library through the dynamic loader and keeps pointers to its entry points.
 * load checks the path, opens it with immediate binding, resolves the four required symbols and
 * the two optional ones, and rejects a description whose interface version differs. A HandleGuard
 * closes the handle on each early return and is released only after every check passes. The other
 * methods call through the resolved pointers, so they rely on load having succeeded. The
 * destructor asks canUnloadNow before it closes anything.
 */
#include "platform/component/ComponentModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vantorix::component {
namespace {

// The loader's last error, consumed.
std::string loaderError() {
  // Reading the message also clears it. A null here means nothing was recorded since the last
  // clear.
  const char* error = ::dlerror();
  return error != nullptr ? error : "no reason given";
}

// Closes a handle unless released: a library that failed its checks leaves
// nothing behind.
class HandleGuard {
 public:
  explicit HandleGuard(void* handle) : handle_(handle) {}
  ~HandleGuard() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  HandleGuard(const HandleGuard&) = delete;
  HandleGuard& operator=(const HandleGuard&) = delete;
  void* get() const { return handle_; }
  void* release() { return std::exchange(handle_, nullptr); }

 private:
  void* handle_;
};

template <class Function>
bool resolve(void* handle, const char* name, Function& function, std::string& error) {
  ::dlerror();
  // The pending error was cleared just before, so a message read after a null symbol belongs to
  // this lookup.
  void* symbol = ::dlsym(handle, name);
  if (symbol == nullptr) {
    error = loaderError();
    return false;
  }
  // The symbol's address is taken to have Function's signature, and nothing checks that.
  function = reinterpret_cast<Function>(symbol);
  return true;
}

}  // namespace

std::string resultText(VxResult result) {
  char text[16];
  // A 32-bit result such as 0x80040111 takes 10 characters plus the terminator, well within 16
  // bytes.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
  return text;
}

std::unique_ptr<ComponentModule> ComponentModule::load(const std::string& path,
                                                       std::string& reason) {
  struct stat info {};
  // Stat runs first, so a missing path is reported with the system's error text rather than the
  // loader's.
  if (::stat(path.c_str(), &info) != 0) {
    reason = "cannot load " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // The loader opens what it is given with a blocking open: a pipe named as
  // a library would hang the program before its first window.
  if (!S_ISREG(info.st_mode)) {
    reason = "cannot load " + path + ": not a regular file";
    return nullptr;
  }
  ::dlerror();
  // RTLD_NOW resolves every undefined reference at open time, so a library with unresolved symbols
  // fails here rather than on a later call. RTLD_LOCAL keeps its symbols out of the lookups of
  // libraries loaded later.
  HandleGuard handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (handle.get() == nullptr) {
    reason = "cannot load " + path + ": " + loaderError();
    return nullptr;
  }
  // The constructor is private, so the object is built with new inside this static function.
  std::unique_ptr<ComponentModule> module(new ComponentModule());
  module->path_ = path;
  std::string error;
  // The || chain stops at the first missing symbol, so error holds only that symbol's message.
  if (!resolve(handle.get(), "DllRegisterServer", module->registerServer_, error) ||
      !resolve(handle.get(), "DllUnregisterServer", module->unregisterServer_, error) ||
      !resolve(handle.get(), "DllGetClassObject", module->getClassObject_, error) ||
      !resolve(handle.get(), "DllCanUnloadNow", module->canUnloadNow_, error)) {
    reason = path + " is not a component library: " + error;
    return nullptr;
  }
  // Optional: a library may describe itself and may let the host choose its
  // registry.
  ::dlerror();
  // Either optional lookup may yield null without failing the load. The dlerror that follows
  // discards the error a missing symbol leaves behind.
  module->setRegistryPath_ =
      reinterpret_cast<VxSetRegistryPathFn>(::dlsym(handle.get(), VX_SET_REGISTRY_SYMBOL));
  module->info_ = static_cast<const VxModuleInfo*>(::dlsym(handle.get(), VX_MODULE_INFO_SYMBOL));
  ::dlerror();
  // A library with no description skips the version check entirely.
  if (module->info_ != nullptr && module->info_->abiVersion != VX_ABI_VERSION) {
    reason = path + " was built for component interface version " +
             std::to_string(module->info_->abiVersion) + ", this program speaks version " +
             std::to_string(VX_ABI_VERSION);
    return nullptr;
  }
  // Releasing the handle stops the guard from closing it, and the module now owns it.
  module->handle_ = handle.release();
  return module;
}

ComponentModule::~ComponentModule() {
  // If the library refuses to unload, the handle is never closed.
  if (handle_ != nullptr && canUnloadNow()) ::dlclose(handle_);
}

bool ComponentModule::selfRegisters() const {
  return info_ != nullptr && info_->version != nullptr &&
         (info_->version->flags & VX_VERSION_SELFREGISTER) != 0;
}

VxResult ComponentModule::registerServer(const std::string& registryPath) {
  // Without the optional hook, registryPath is ignored and the library registers wherever it
  // chooses.
  if (setRegistryPath_ != nullptr) setRegistryPath_(registryPath.c_str());
  return registerServer_();
}

VxResult ComponentModule::unregisterServer(const std::string& registryPath) {
  if (setRegistryPath_ != nullptr) setRegistryPath_(registryPath.c_str());
  return unregisterServer_();
}

VxResult ComponentModule::getClassObject(const VxGuid& classId, VxRef<VxClassFactory>& factory) {
  static constexpr VxGuid kFactoryIid = VX_IID_CLASSFACTORY;
  // The factory is cleared first, so every failing return leaves it empty.
  factory.reset();
  void* object = nullptr;
  const VxResult result = getClassObject_(&classId, &kFactoryIid, &object);
  // Whatever a failing call left in object is not trusted with a release.
  if (VX_FAILED(result)) return result;
  // A reported success that returns no object is still turned into an error.
  if (object == nullptr) return VX_E_POINTER;
  factory = VxRef<VxClassFactory>::adopt(static_cast<VxClassFactory*>(object));
  return result;
}

bool ComponentModule::canUnloadNow() {
  // Any result other than VX_OK counts as a refusal.
  return canUnloadNow_() == VX_OK;
}

}  // namespace vantorix::component
