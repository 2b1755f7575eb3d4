/*
 * Checks browserTitleText. It maps the default browser, given as a desktop entry name or an
 * executable path in any letter case, to the text its window titles carry. It falls back to the
 * design text passed in.
 */
#include "engine/BrowserTitle.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

TEST(BrowserTitle, TheDefaultBrowserGivesTheTextItsWindowsCarry) {
  const std::string design = "- Microsoft Internet Explorer";
  struct Case {
    const char* browser;
    std::string text;
  };
  const Case cases[] = {
      {"chromium.desktop", "- Chromium"},
      {"/usr/bin/chromium", "- Chromium"},
      {"firefox-esr.desktop", "\u2014 Mozilla Firefox"},
      {"/usr/bin/firefox-esr", "\u2014 Mozilla Firefox"},
      {"org.mozilla.firefox.desktop", "\u2014 Mozilla Firefox"},
      {"google-chrome.desktop", "- Google Chrome"},
      {"brave-browser.desktop", "- Brave"},
      {"vivaldi-stable.desktop", "- Vivaldi"},
      {"opera.desktop", "- Opera"},
      {"org.kde.konqueror.desktop", "\u2014 Konqueror"},
      {"Chromium.Desktop", "- Chromium"},
      // GNOME Web's windows carry the page title alone: nothing to look for.
      {"org.gnome.Epiphany.desktop", design},
      {"netsurf-gtk.desktop", design},
      {"chromium-extra.desktop", design},
      {"", design},
  };
  for (const Case& c : cases) EXPECT_EQ(browserTitleText(c.browser, design), c.text) << c.browser;
}

}  // namespace
}  // namespace vantorix
