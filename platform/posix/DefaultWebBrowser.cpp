/*
 * Finds the default web browser. findDefaultWebBrowser builds the mimeapps.list paths in XDG
 * order: the user's config, the system config folders, the user's data, then the system data
 * folders. It reads each up to a size limit and returns the first http handler that httpHandlerIn
 * finds. When no list names one, the target of the x-www-browser alternative is used if this
 * process can execute it.
 */
#include "platform/posix/DefaultWebBrowser.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/posix/PosixFileSystem.h"

namespace vantorix::posix {
namespace {

// A mimeapps.list is a few kilobytes; a larger file is not one.
constexpr std::size_t kMaxListBytes = 1 << 20;

// Strips spaces and tabs at both ends and a carriage return at the end, so lines with CRLF endings
// still match the section and key names.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The absolute folders of a colon-separated XDG list, else the fallback's.
std::vector<std::string> xdgList(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // An unset or empty variable falls back; relative entries are dropped. For "/a::b:/c" the result
  // is /a and /c.
  std::string_view list = value != nullptr && value[0] != '\0' ? value : fallback;
  std::vector<std::string> folders;
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view folder = list.substr(0, colon);
    if (folder.starts_with('/')) folders.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return folders;
}

std::string alternativeBrowser() {
  std::vector<char> target(4096);
  const ssize_t length =
      ::readlink("/etc/alternatives/x-www-browser", target.data(), target.size() - 1);
  if (length <= 0) return {};
  const std::string path(target.data(), static_cast<std::size_t>(length));
  // The link's own target is used without following further links, and only when this process may
  // execute it.
  return ::access(path.c_str(), X_OK) == 0 ? path : std::string();
}

}  // namespace

std::string httpHandlerIn(const std::string& mimeappsList) {
  std::string_view rest = mimeappsList;
  bool inDefaults = false;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // A header switches the state: only lines under [Default Applications] count, until the next
    // header.
    if (line.starts_with('[')) {
      inDefaults = line == "[Default Applications]";
      continue;
    }
    if (!inDefaults) continue;
    const auto equals = line.find('=');
    // The key is trimmed too, so "x-scheme-handler/http = a" matches.
    if (equals == std::string_view::npos ||
        trimmed(line.substr(0, equals)) != "x-scheme-handler/http") {
      continue;
    }
    // Handlers are separated by semicolons and empty entries are skipped. For "
    // ;firefox.desktop;chromium.desktop" the result is firefox.desktop.
    std::string_view handlers = trimmed(line.substr(equals + 1));
    while (!handlers.empty()) {
      const auto semicolon = handlers.find(';');
      const std::string_view handler = trimmed(handlers.substr(0, semicolon));
      if (!handler.empty()) return std::string(handler);
      if (semicolon == std::string_view::npos) break;
      handlers.remove_prefix(semicolon + 1);
    }
  }
  return {};
}

std::string findDefaultWebBrowser(const std::string& configHome, const std::string& dataHome) {
  std::vector<std::string> lists;
  // An empty home folder, when none is known, adds no user list.
  if (!configHome.empty()) lists.push_back(configHome + "/mimeapps.list");
  for (const std::string& folder : xdgList("XDG_CONFIG_DIRS", "/etc/xdg")) {
    lists.push_back(folder + "/mimeapps.list");
  }
  if (!dataHome.empty()) lists.push_back(dataHome + "/applications/mimeapps.list");
  for (const std::string& folder : xdgList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
    lists.push_back(folder + "/applications/mimeapps.list");
  }
  PosixFileSystem files;
  for (const std::string& list : lists) {
    const auto content = files.readFileUpTo(list, kMaxListBytes);
    // Missing, unreadable and over-limit files are skipped; readFileUpTo refuses a longer file,
    // and a broken read is not parsed in part.
    if (!content || !content->complete) continue;
    // The first list that names a handler wins, so the user's choice comes before the system's.
    if (std::string handler = httpHandlerIn(content->bytes); !handler.empty()) return handler;
  }
  return alternativeBrowser();
}

}  // namespace vantorix::posix
