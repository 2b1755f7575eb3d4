// One survey of the desktop by the program's own X11 backend, as a whole
// process: connect, survey as the tick does (every title, the rectangle of
// the browser windows), print, exit. Set beside `wmctrl -lG` and the raw-XCB
// floor by bench/run-survey-bench.
//   survey_once [--round-trips]   (the count goes to stderr)
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/Utf8.h"
#include "platform/x11/XcbDesktop.h"

int main(int argc, char** argv) {
  using namespace vantorix;
  const bool roundTrips = argc > 1 && std::strcmp(argv[1], "--round-trips") == 0;
  x11::XcbDesktop::Opened opened = x11::XcbDesktop::open();
  if (!opened.desktop) {
    std::fprintf(stderr, "survey_once: %s\n", opened.error.c_str());
    return 1;
  }
  x11::XcbDesktop& desktop = *opened.desktop;
  // The browser title text the tick looks for, as the program starts with it.
  constexpr std::string_view kBrowser = "- Microsoft Internet Explorer";
  const std::uint64_t before = desktop.roundTrips();
  std::string out;
  desktop.enumWindows(
      [&](WindowHandle window) {
        const std::string title = desktop.windowText(window);
        out += std::to_string(window) + ' ';
        if (!title.empty() && utf8::containsNoCase(title, kBrowser)) {
          if (const auto r = desktop.windowRect(window)) {
            out += std::to_string(r->left) + ' ' + std::to_string(r->top) + ' ' +
                   std::to_string(r->right - r->left) + ' ' + std::to_string(r->bottom - r->top) +
                   ' ';
          }
        }
        out += title;
        out += '\n';
        return true;
      },
      [&](std::string_view title) { return utf8::containsNoCase(title, kBrowser); });
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (roundTrips) {
    std::fprintf(stderr, "%llu\n", static_cast<unsigned long long>(desktop.roundTrips() - before));
  }
  return 0;
}
