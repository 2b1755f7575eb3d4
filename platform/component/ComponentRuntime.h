#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/component/ComponentAbi.h"
#include "platform/component/ComponentModule.h"
#include "platform/component/ComponentRegistry.h"
#include "platform/component/ControlInstance.h"

namespace vantorix::component {

// What the host asks for when it creates a control.
struct ControlRequest {
  // "{class id}" or a ProgID.
  std::string classIdOrProgId;
  // The control's container side; required.
  VxControlSite* site = nullptr;
  // The control's saved layout, loaded into it when given ("_extentx" and
  // "_extenty", in HIMETRIC, size it); a fresh control is initialised
  // otherwise.
  VxPropertyBag* saved = nullptr;
  // A library to register, then try again, when the class cannot be created
  // from the registry (not registered, or its library gone); empty for none.
  std::string fallbackLibrary;
  // An installed program's: a registration that leads into a build tree (a
  // folder holding CMakeCache.txt, or one below it) counts as leading
  // nowhere, so that a library left by a build is never run in its place.
  bool refuseBuildTrees = false;
};

// True when path lies in a build tree: its folder or a folder above it holds
// a CMakeCache.txt.
bool insideBuildTree(const std::string& path);

// The host's side of the component model: the registry, the libraries loaded
// from it, and the creation of controls.
class ComponentRuntime {
 public:
  // Works on the registry file at registryPath; empty means
  // ComponentRegistry::defaultPath().
  explicit ComponentRuntime(std::string registryPath = {});

  const std::string& registryPath() const { return registryPath_; }

  // The library at path, loaded once and shared; nullptr and reason when it
  // cannot be loaded.
  std::shared_ptr<ComponentModule> load(const std::string& path, std::string& reason);

  // Has the library at path register (or unregister) its classes in this
  // runtime's registry. Only a library whose version block carries the
  // self-registration mark is asked. False and reason on any failure.
  bool registerLibrary(const std::string& path, std::string& reason);
  bool unregisterLibrary(const std::string& path, std::string& reason);

  // Creates, sites and initialises a control, connecting nothing yet.
  // nullptr and reason when it cannot; nothing stays half-made.
  std::unique_ptr<ControlInstance> createControl(const ControlRequest& request,
                                                 std::string& reason);

 private:
  // Loads the library and runs one of its self-registration entry points
  // against this runtime's registry.
  bool runSelfRegistration(const std::string& path,
                           VxResult (ComponentModule::*entryPoint)(const std::string&),
                           const char* entryName, std::string& reason);
  std::optional<RegisteredClass> lookUp(const std::string& classIdOrProgId, std::string& reason);
  std::unique_ptr<ControlInstance> createFrom(const RegisteredClass& entry,
                                              const ControlRequest& request, std::string& reason);

  std::string registryPath_;
  std::map<std::string, std::weak_ptr<ComponentModule>> modules_;
};

}  // namespace vantorix::component
