#pragma once

#include <string>

#include "platform/AppInfo.h"

namespace vantorix::posix {

// The running program as Linux shows it: the executable from /proc/self/exe,
// the version the build was configured with, the read-only data in
// <prefix>/share/vantorix when the program stands in <prefix>/bin (found
// beside the executable, so that a per-user install works as well) and its
// private libraries in <prefix>/libexec/vantorix, the XDG base folders from the
// environment at each call. A relative XDG_* value is ignored, as the XDG
// rules ask. configHome() and dataHome() are empty when no home folder can be
// found at all.
class PosixAppInfo final : public AppInfo {
 public:
  PosixAppInfo();

  std::string title() override { return "Vantorix"; }
  std::string programFolder() override { return programFolder_; }
  std::string dataFolder() override { return dataFolder_; }
  std::string libraryFolder() override { return libraryFolder_; }
  std::string exeName() override { return exeName_; }
  int versionMajor() override;
  int versionMinor() override;
  int versionRevision() override;
  std::string configHome() override;
  std::string dataHome() override;
  std::string defaultWebBrowser() override;

 private:
  std::string programFolder_;
  std::string exeName_;
  std::string dataFolder_;
  std::string libraryFolder_;
};

}  // namespace vantorix::posix
