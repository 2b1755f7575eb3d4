#pragma once

#include <string>

#include "platform/AppInfo.h"

namespace vantorix::posix {

// The running program as Linux shows it: the executable from /proc/self/exe,
// the version the build was configured with, the XDG base folders from the
// environment at each call. A relative XDG_* value is ignored, as the XDG
// rules ask. configHome() and dataHome() are empty when no home folder can be
// found at all.
class PosixAppInfo final : public AppInfo {
 public:
  PosixAppInfo();

  std::string title() override { return "Vantorix"; }
  std::string programFolder() override { return programFolder_; }
  std::string exeName() override { return exeName_; }
  int versionMajor() override;
  int versionMinor() override;
  int versionRevision() override;
  std::string configHome() override;
  std::string dataHome() override;

 private:
  std::string programFolder_;
  std::string exeName_;
};

}  // namespace vantorix::posix
