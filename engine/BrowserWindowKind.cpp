#include "engine/BrowserWindowKind.h"

#include <array>
#include <string_view>

#include "platform/text/Utf8.h"

namespace vantorix {
namespace {

// The Chromium family gives its normal windows the role "browser" and the
// windows a page opens the role "pop-up". Firefox and GNOME Web give every
// window the same role, so they are absent: their pop-ups would be spared.
constexpr std::string_view kNormalRole = "browser";
constexpr std::array<std::string_view, 6> kClassesTelling{
    "Chromium", "Chromium-browser", "Google-chrome", "Brave-browser", "Vivaldi-stable", "Opera",
};

}  // namespace

bool isNormalBrowserWindow(const WindowKind& kind) {
  if (kind.role != kNormalRole) return false;
  for (const std::string_view name : kClassesTelling) {
    if (utf8::equalsNoCase(kind.className, name)) return true;
  }
  return false;
}

}  // namespace vantorix
