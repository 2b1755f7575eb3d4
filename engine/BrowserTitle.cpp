#include "engine/BrowserTitle.h"

#include <array>
#include <cctype>

namespace vantorix {
namespace {

struct KnownBrowser {
  std::string_view name;  // lower case, without folder or ".desktop"
  std::string_view titleText;
};

// Mozilla and KDE join the page title and the browser's name with an em
// dash; the Chromium family with a hyphen. GNOME Web titles its windows with
// the page title alone, so it has no text here.
constexpr std::string_view kFirefox = "\u2014 Mozilla Firefox";
constexpr std::string_view kKonqueror = "\u2014 Konqueror";
constexpr std::array<KnownBrowser, 22> kBrowsers{{
    {"firefox", kFirefox},
    {"firefox-esr", kFirefox},
    {"org.mozilla.firefox", kFirefox},
    {"chromium", "- Chromium"},
    {"chromium-browser", "- Chromium"},
    {"org.chromium.chromium", "- Chromium"},
    {"google-chrome", "- Google Chrome"},
    {"google-chrome-stable", "- Google Chrome"},
    {"com.google.chrome", "- Google Chrome"},
    {"brave-browser", "- Brave"},
    {"brave", "- Brave"},
    {"com.brave.browser", "- Brave"},
    {"vivaldi", "- Vivaldi"},
    {"vivaldi-stable", "- Vivaldi"},
    {"com.vivaldi.vivaldi", "- Vivaldi"},
    {"opera", "- Opera"},
    {"com.opera.opera", "- Opera"},
    {"konqueror", kKonqueror},
    {"org.kde.konqueror", kKonqueror},
    {"kfmclient_html", kKonqueror},
    {"epiphany", ""},
    {"org.gnome.epiphany", ""},
}};

std::string browserKey(std::string_view name) {
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  constexpr std::string_view kDesktop = ".desktop";
  if (key.ends_with(kDesktop)) key.resize(key.size() - kDesktop.size());
  return key;
}

}  // namespace

std::string browserTitleText(std::string_view defaultBrowser, const std::string& designText) {
  const std::string key = browserKey(defaultBrowser);
  for (const KnownBrowser& browser : kBrowsers) {
    // An empty text would make every window a browser window.
    if (browser.name == key && !browser.titleText.empty()) return std::string(browser.titleText);
  }
  return designText;
}

}  // namespace vantorix
