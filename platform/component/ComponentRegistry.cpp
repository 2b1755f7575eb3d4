/*
 * Reads the component registry file into a list of class entries and looks entries up in it. read
 * fetches the whole file through readRegularFile with a size cap, maps each outcome to a registry
 * or a reason, and splits the text at newlines. Each piece goes to parseLine, which copies the
 * parser's pointer-and-length fields into owned strings. Lookups scan in file order, so the first
 * matching line wins.
 */
#include "platform/component/ComponentRegistry.h"

#include <algorithm>
#include <cstring>

#include "platform/posix/RegularFileReader.h"

namespace vantorix::component {

std::string ComponentRegistry::defaultPath() {
  // Calling with no buffer returns the length needed. The second call gets size + 1 so there is
  // room for the terminator.
  std::string path(vxRegistryDefaultPath(nullptr, 0), '\0');
  if (path.empty()) return path;
  vxRegistryDefaultPath(path.data(), path.size() + 1);
  return path;
}

std::optional<RegisteredClass> ComponentRegistry::parseLine(std::string_view line) {
  VxRegistryClass parsed{};
  if (!vxRegistryParseLine(line.data(), line.size(), &parsed)) return std::nullopt;
  // The parsed text is copied by explicit length, so it need not be terminated.
  return RegisteredClass{parsed.classId, std::string(parsed.progId, parsed.progIdLength),
                         parsed.libraryId, std::string(parsed.library, parsed.libraryLength)};
}

std::optional<ComponentRegistry> ComponentRegistry::read(const std::string& path,
                                                         std::string& reason) {
  ComponentRegistry registry;
  const posix::FileRead file = posix::readRegularFile(path, VX_REGISTRY_MAX_BYTES);
  const std::string cannot = "cannot read the component registry " + path + ": ";
  switch (file.outcome) {
    case posix::ReadOutcome::Whole:
      break;
    case posix::ReadOutcome::Missing:
      // A missing file is an empty registry, not an error.
      return registry;
    case posix::ReadOutcome::NotRegular:
      reason = cannot + "not a regular file";
      return std::nullopt;
    case posix::ReadOutcome::TooLarge:
      reason = cannot + "larger than " + std::to_string(VX_REGISTRY_MAX_BYTES) + " bytes";
      return std::nullopt;
    default:
      reason = cannot + std::strerror(file.error);
      return std::nullopt;
  }
  const std::string_view text = file.bytes;
  for (std::size_t start = 0; start < text.size();) {
    // When there is no newline left, find returns npos and min clamps it to the end. For "a\nb"
    // this takes "a", then "b", and start becomes 4 and stops the loop. A trailing newline adds no
    // empty line.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (auto entry = parseLine(text.substr(start, end - start))) {
      registry.classes_.push_back(std::move(*entry));
    }
    start = end + 1;
  }
  return registry;
}

const RegisteredClass* ComponentRegistry::findClass(const VxGuid& classId) const {
  for (const RegisteredClass& entry : classes_) {
    // A later line with the same class id is never returned.
    if (vxGuidEqual(&entry.classId, &classId)) return &entry;
  }
  return nullptr;
}

const RegisteredClass* ComponentRegistry::findProgId(std::string_view progId) const {
  for (const RegisteredClass& entry : classes_) {
    if (vxEqualNoCaseAscii(entry.progId.data(), entry.progId.size(), progId.data(),
                           progId.size())) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace vantorix::component
