/*
 * Tests PosixAppInfo against the running test executable and its environment: program, data and
 * library folders, version, and XDG config and data homes with their HOME fallbacks. Also tests
 * the default-browser lookup, which reads the http scheme handler from mimeapps.list files. EnvVar
 * objects set up XDG_* and HOME for each case.
 */
#include "platform/posix/PosixAppInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/posix/DefaultWebBrowser.h"
#include "tests/platform/EnvVar.h"
#include "tests/platform/TempFolder.h"

namespace vantorix::posix {
namespace {

using test::EnvVar;

TEST(PosixAppInfo, FindsTheRunningExecutable) {
  PosixAppInfo info;
  EXPECT_EQ(info.title(), "Vantorix");
  // The executable is the unit-test binary itself, and programFolder never ends with a slash.
  EXPECT_EQ(info.exeName(), "vx_unit_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(info.programFolder() + "/" + info.exeName()));
  EXPECT_NE(info.programFolder().back(), '/');
  // Run where it was built, the program's data and libraries stand beside it.
  EXPECT_EQ(info.dataFolder(), info.programFolder());
  EXPECT_EQ(info.libraryFolder(), info.programFolder());
  // The three version parts joined with dots must equal the project version given to the build.
  EXPECT_EQ(std::to_string(info.versionMajor()) + "." + std::to_string(info.versionMinor()) + "." +
                std::to_string(info.versionRevision()),
            VANTORIX_TEST_PROJECT_VERSION);
}

TEST(PosixAppInfo, FollowsTheXdgFoldersAndFallsBackToHome) {
  struct Case {
    std::optional<std::string> xdgConfig, xdgData, home;
    std::string config, data;
  };
  // Rows: trailing slashes are removed ("/x/data//" becomes "/x/data"). An XDG value that is
  // unset, empty or relative falls back to HOME plus ".config" or ".local/share". A HOME of "/"
  // gives "/.config", not "//.config".
  const Case cases[] = {
      {"/x/conf/", "/x/data//", "/home/u", "/x/conf", "/x/data"},
      {std::nullopt, std::nullopt, "/home/u/", "/home/u/.config", "/home/u/.local/share"},
      {"", "", "/home/u", "/home/u/.config", "/home/u/.local/share"},
      {"relative/conf", "data", "/home/u", "/home/u/.config", "/home/u/.local/share"},
      {"/", "/", "/", "/.config", "/.local/share"},
  };
  // Built once for all rows, so configHome and dataHome must read the environment on each call,
  // not at construction.
  PosixAppInfo info;
  for (const Case& c : cases) {
    EnvVar config("XDG_CONFIG_HOME", c.xdgConfig);
    EnvVar data("XDG_DATA_HOME", c.xdgData);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(info.configHome(), c.config) << c.config;
    EXPECT_EQ(info.dataHome(), c.data) << c.data;
  }
}

// With neither HOME nor XDG_CONFIG_HOME set, the home folder still has to come from somewhere, and
// the result must be an absolute path ending in "/.config".
TEST(PosixAppInfo, WithoutHomeUsesTheAccountsHomeFolder) {
  EnvVar config("XDG_CONFIG_HOME", std::nullopt);
  EnvVar home("HOME", std::nullopt);
  PosixAppInfo info;
  const std::string configHome = info.configHome();
  ASSERT_FALSE(configHome.empty());
  EXPECT_TRUE(configHome.starts_with('/'));
  EXPECT_TRUE(configHome.ends_with("/.config"));
}

}  // namespace
}  // namespace vantorix::posix

namespace vantorix::posix {
namespace {

TEST(DefaultWebBrowser, TheHttpHandlerOfTheDefaultApplications) {
  struct Case {
    const char* list;
    const char* handler;
  };
  // Rows: spaces around '=' and a leading ';' are skipped, and the first listed handler wins. Only
  // the "Default Applications" section counts, and it ends at the next section header. https and
  // text/html keys are ignored, and any miss gives "".
  const Case cases[] = {
      {"[Default Applications]\nx-scheme-handler/http=chromium.desktop\n", "chromium.desktop"},
      {"[Default Applications]\r\nx-scheme-handler/http = "
       ";firefox-esr.desktop;vivaldi.desktop;\r\n",
       "firefox-esr.desktop"},
      {"[Added Associations]\nx-scheme-handler/http=opera.desktop\n", ""},
      {"[Default Applications]\nx-scheme-handler/https=opera.desktop\ntext/html=opera.desktop\n",
       ""},
      {"[Default Applications]\n[Other]\nx-scheme-handler/http=opera.desktop", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(httpHandlerIn(c.list), c.handler) << c.list;
}

TEST(DefaultWebBrowser, TheUsersChoiceWinsOverTheSystems) {
  test::TempFolder home;
  std::filesystem::create_directories(home / "etc");
  std::filesystem::create_directories(home / "config");
  std::filesystem::create_directories(home / "share/applications");
  test::writeText(home / "etc/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/http=chromium.desktop\n");
  // The system list is found through XDG_CONFIG_DIRS; "data" under the temporary folder is never
  // created.
  EnvVar configDirs("XDG_CONFIG_DIRS", home / "etc");
  EnvVar dataDirs("XDG_DATA_DIRS", home / "share");
  EXPECT_EQ(findDefaultWebBrowser(home / "config", home / "data"), "chromium.desktop");

  test::writeText(home / "config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/http=brave-browser.desktop\n");
  // Once the user's own config list names a handler, it beats the system list.
  EXPECT_EQ(findDefaultWebBrowser(home / "config", home / "data"), "brave-browser.desktop");

  // A FIFO in the place of the user's list must not hang the start.
  std::filesystem::remove(home / "config/mimeapps.list");
  // Permission 0600; the lookup must skip the FIFO and fall back to the system list, which still
  // names chromium.
  ASSERT_EQ(::mkfifo((home / "config/mimeapps.list").c_str(), 0600), 0);
  EXPECT_EQ(findDefaultWebBrowser(home / "config", home / "data"), "chromium.desktop");
}

}  // namespace
}  // namespace vantorix::posix
