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
  // The folder of the program's read-only data (language files, the default
  // shot sound), without a trailing "/": the share folder of an installed
  // program, else the program folder (a program run where it was built).
  virtual std::string dataFolder() = 0;
  // The folder of the program's private libraries (the tray control), without
  // a trailing "/": <prefix>/libexec/vantorix of an installed program, else
  // the program folder.
  virtual std::string libraryFolder() = 0;
  // The executable's file name without its folder.
  virtual std::string exeName() = 0;
  virtual int versionMajor() = 0;
  virtual int versionMinor() = 0;
  virtual int versionRevision() = 0;
  // $XDG_CONFIG_HOME, else $HOME/.config; without a trailing "/".
  virtual std::string configHome() = 0;
  // $XDG_DATA_HOME, else $HOME/.local/share; without a trailing "/".
  virtual std::string dataHome() = 0;
  // The user's default web browser as the desktop names it: a desktop entry
  // ("chromium.desktop") or a program ("/usr/bin/firefox-esr"); "" when it
  // cannot be known.
  virtual std::string defaultWebBrowser() = 0;
};

}  // namespace vantorix
