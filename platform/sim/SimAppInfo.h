#pragma once

#include <string>

#include "platform/AppInfo.h"

namespace vantorix::sim {

// Facts about the program as a test sets them: an installed program in /opt
// run by a user with the usual XDG folders, unless the test says otherwise.
class SimAppInfo final : public AppInfo {
 public:
  std::string title() override { return titleText; }
  std::string programFolder() override { return folder; }
  std::string dataFolder() override { return share.empty() ? folder : share; }
  std::string libraryFolder() override { return folder; }
  std::string exeName() override { return exe; }
  int versionMajor() override { return major; }
  int versionMinor() override { return minor; }
  int versionRevision() override { return revision; }
  std::string configHome() override { return config; }
  std::string dataHome() override { return data; }
  std::string defaultWebBrowser() override { return browser; }

  std::string titleText = "Vantorix";
  std::string folder = "/opt/vantorix";
  // Empty: the data stand beside the program.
  std::string share;
  std::string exe = "Quellar";
  int major = 0;
  int minor = 1;
  int revision = 0;
  std::string config = "/home/user/.config";
  std::string data = "/home/user/.local/share";
  std::string browser;
};

}  // namespace vantorix::sim
