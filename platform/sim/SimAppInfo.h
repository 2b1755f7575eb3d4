#pragma once

#include <string>

#include "platform/AppInfo.h"

namespace vantorix::sim {

// Application facts a test sets as it likes.
class SimAppInfo final : public AppInfo {
 public:
  std::string title() override { return titleText; }
  std::string programFolder() override { return programFolderPath; }
  std::string exeName() override { return "Quellar"; }
  int versionMajor() override { return 0; }
  int versionMinor() override { return 1; }
  int versionRevision() override { return 0; }
  std::string configHome() override { return configHomePath; }
  std::string dataHome() override { return dataHomePath; }

  std::string titleText = "Vantorix";
  std::string programFolderPath = "/opt/vantorix";
  std::string configHomePath = "/home/user/.config";
  std::string dataHomePath = "/home/user/.local/share";
};

}  // namespace vantorix::sim
