#include "platform/posix/PosixAppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/EnvVar.h"

namespace vantorix::posix {
namespace {

using test::EnvVar;

TEST(PosixAppInfo, FindsTheRunningExecutable) {
  PosixAppInfo info;
  EXPECT_EQ(info.title(), "Vantorix");
  EXPECT_EQ(info.exeName(), "vx_unit_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(info.programFolder() + "/" + info.exeName()));
  EXPECT_NE(info.programFolder().back(), '/');
  EXPECT_EQ(std::to_string(info.versionMajor()) + "." + std::to_string(info.versionMinor()) + "." +
                std::to_string(info.versionRevision()),
            VANTORIX_TEST_PROJECT_VERSION);
}

TEST(PosixAppInfo, FollowsTheXdgFoldersAndFallsBackToHome) {
  struct Case {
    std::optional<std::string> xdgConfig, xdgData, home;
    std::string config, data;
  };
  const Case cases[] = {
      {"/x/conf/", "/x/data//", "/home/u", "/x/conf", "/x/data"},
      {std::nullopt, std::nullopt, "/home/u/", "/home/u/.config", "/home/u/.local/share"},
      {"", "", "/home/u", "/home/u/.config", "/home/u/.local/share"},
      {"relative/conf", "data", "/home/u", "/home/u/.config", "/home/u/.local/share"},
      {"/", "/", "/", "/.config", "/.local/share"},
  };
  PosixAppInfo info;
  for (const Case& c : cases) {
    EnvVar config("XDG_CONFIG_HOME", c.xdgConfig);
    EnvVar data("XDG_DATA_HOME", c.xdgData);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(info.configHome(), c.config) << c.config;
    EXPECT_EQ(info.dataHome(), c.data) << c.data;
  }
}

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
