#pragma once

#include <string>

namespace vantorix {

// The per-user settings: (application, section, key) to a string value.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or defaultValue when the key is absent.
  virtual std::string read(const std::string& application, const std::string& section,
                           const std::string& key, const std::string& defaultValue = "") = 0;
  // Creates or replaces the value; false when it could not be stored.
  virtual bool write(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& value) = 0;
};

}  // namespace vantorix
