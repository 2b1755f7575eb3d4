#include "platform/component/ComponentRegistry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vantorix::component {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool equalsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool parseGuid(std::string_view text, VxGuid& guid) {
  return vxGuidFromText(text.data(), text.size(), &guid) != 0;
}

}  // namespace

std::string ComponentRegistry::defaultPath() {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    config = home + "/.config";
  }
  return config + "/Vantorix/components.reg";
}

std::optional<RegisteredClass> ComponentRegistry::parseLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view fields[4];
  for (std::string_view& field : fields) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    field = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  RegisteredClass entry;
  if (fields[0] != "class" || !parseGuid(fields[1], entry.classId) || fields[2].empty() ||
      fields[2].find(' ') != std::string_view::npos || !parseGuid(fields[3], entry.libraryId) ||
      line.empty() || line.front() != '/' || line.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  entry.progId = std::string(fields[2]);
  entry.library = std::string(line);
  return entry;
}

std::optional<ComponentRegistry> ComponentRegistry::read(const std::string& path,
                                                         std::string& reason) {
  ComponentRegistry registry;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return registry;
    reason = "cannot read the component registry " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!S_ISREG(info.st_mode) || !in) {
    reason = "cannot read the component registry " + path + ": not a readable file";
    return std::nullopt;
  }
  for (std::string line; std::getline(in, line);) {
    if (auto entry = parseLine(line)) registry.classes_.push_back(std::move(*entry));
  }
  if (in.bad()) {
    reason = "cannot read the component registry " + path + ": read error";
    return std::nullopt;
  }
  return registry;
}

const RegisteredClass* ComponentRegistry::findClass(const VxGuid& classId) const {
  for (const RegisteredClass& entry : classes_) {
    if (vxGuidEqual(&entry.classId, &classId)) return &entry;
  }
  return nullptr;
}

const RegisteredClass* ComponentRegistry::findProgId(std::string_view progId) const {
  for (const RegisteredClass& entry : classes_) {
    if (equalsNoCaseAscii(entry.progId, progId)) return &entry;
  }
  return nullptr;
}

}  // namespace vantorix::component
