#pragma once

#include <memory>
#include <string>

#include "platform/component/ComponentAbi.h"

namespace vantorix::component {

// One control library loaded into the process, its four entry points
// resolved and checked.
class ComponentModule {
 public:
  // Loads the library at path. nullptr and reason (the loader's own words
  // included) for a missing file, a file that is not a loadable library, a
  // missing entry point or a description built for another interface
  // version; nothing stays loaded then.
  static std::unique_ptr<ComponentModule> load(const std::string& path, std::string& reason);

  // Unloads the library when it agrees (DllCanUnloadNow); otherwise it stays
  // loaded for the rest of the process, since code of it may still run.
  ~ComponentModule();
  ComponentModule(const ComponentModule&) = delete;
  ComponentModule& operator=(const ComponentModule&) = delete;

  const std::string& path() const { return path_; }
  // The library's self-description, or nullptr when it exports none.
  const VxModuleInfo* info() const { return info_; }
  // Whether its version block carries the self-registration mark.
  bool selfRegisters() const;

  // Points the library's registration at registryPath (when it lets itself be
  // pointed), then calls DllRegisterServer or DllUnregisterServer.
  VxResult registerServer(const std::string& registryPath);
  VxResult unregisterServer(const std::string& registryPath);
  VxResult getClassObject(const VxGuid& classId, VxRef<VxClassFactory>& factory);
  bool canUnloadNow();

 private:
  ComponentModule() = default;

  std::string path_;
  void* handle_ = nullptr;
  VxDllRegisterServerFn registerServer_ = nullptr;
  VxDllUnregisterServerFn unregisterServer_ = nullptr;
  VxDllGetClassObjectFn getClassObject_ = nullptr;
  VxDllCanUnloadNowFn canUnloadNow_ = nullptr;
  VxSetRegistryPathFn setRegistryPath_ = nullptr;
  const VxModuleInfo* info_ = nullptr;
};

// "0x80040111": a result as the hexadecimal the reasons quote.
std::string resultText(VxResult result);

}  // namespace vantorix::component
