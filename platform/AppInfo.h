#pragma once

#include <string>

namespace vantorix {

// Facts about the running program and the user's folders.
class AppInfo {
 public:
  virtual ~AppInfo() = default;

  // The application's title, "Vantorix".
  virtual std::string title() = 0;
  // The folder holding the executable, without a trailing "/".
  virtual std::string programFolder() = 0;
  // The executable's file name without its folder.
  virtual std::string exeName() = 0;
  virtual int versionMajor() = 0;
  virtual int versionMinor() = 0;
  virtual int versionRevision() = 0;
  // $XDG_CONFIG_HOME, else $HOME/.config; without a trailing "/".
  virtual std::string configHome() = 0;
  // $XDG_DATA_HOME, else $HOME/.local/share; without a trailing "/".
  virtual std::string dataHome() = 0;
};

}  // namespace vantorix
