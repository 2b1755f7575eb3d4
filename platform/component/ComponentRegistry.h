#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/ComponentAbi.h"

namespace vantorix::component {

// One class line of the registry.
struct RegisteredClass {
  VxGuid classId{};
  std::string progId;
  VxGuid libraryId{};
  std::string library;  // absolute path
};

// The component registry as read from its file (format in ComponentAbi.h).
class ComponentRegistry {
 public:
  // The per-user file, $XDG_CONFIG_HOME/Vantorix/components.reg, with
  // $HOME/.config when XDG_CONFIG_HOME is unset or empty; empty when neither
  // is set.
  static std::string defaultPath();

  // Reads the file. A missing file is an empty registry; lines that are not
  // well-formed class lines are skipped. Nothing, and reason, when the file
  // exists but cannot be read.
  static std::optional<ComponentRegistry> read(const std::string& path, std::string& reason);

  // A class line, or nothing for a line that is not one (junk, a comment, a
  // bad GUID, an empty ProgID, a relative path).
  static std::optional<RegisteredClass> parseLine(std::string_view line);

  // The first line for the class id, or the ProgID (ASCII letter case ignored).
  const RegisteredClass* findClass(const VxGuid& classId) const;
  const RegisteredClass* findProgId(std::string_view progId) const;
  const std::vector<RegisteredClass>& classes() const { return classes_; }

 private:
  std::vector<RegisteredClass> classes_;
};

}  // namespace vantorix::component
