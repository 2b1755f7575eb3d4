// The component registry's line parser, fed any bytes. Besides not crashing:
// a line the reader takes is one the writer replaces when registering its
// class, and writing what was read gives a line that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/component/ComponentAbi.h"
#include "platform/component/ComponentRegistry.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::string formatted(const vantorix::component::RegisteredClass& entry) {
  std::string line(vxRegistryFormatLine(nullptr, 0, &entry.classId, entry.progId.c_str(),
                                        &entry.libraryId, entry.library.c_str()),
                   '\0');
  vxRegistryFormatLine(line.data(), line.size() + 1, &entry.classId, entry.progId.c_str(),
                       &entry.libraryId, entry.library.c_str());
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantorix::component::ComponentRegistry;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto entry = ComponentRegistry::parseLine(line);
  VxRegistryClass raw{};
  FUZZ_CHECK(entry.has_value() == (vxRegistryParseLine(line.data(), line.size(), &raw) != 0));
  if (!entry) return 0;

  FUZZ_CHECK(vxRegistryLineNames(line.data(), line.size(), &entry->classId, "", 0));
  FUZZ_CHECK(vxRegistryLineNames(line.data(), line.size(), &entry->libraryId, entry->progId.data(),
                                 entry->progId.size()));
  // A path holding a NUL is refused above, so the C text carries all of it.
  const std::string written = formatted(*entry);
  const auto again = ComponentRegistry::parseLine(written);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(vxGuidEqual(&again->classId, &entry->classId));
  FUZZ_CHECK(vxGuidEqual(&again->libraryId, &entry->libraryId));
  FUZZ_CHECK(again->progId == entry->progId);
  FUZZ_CHECK(again->library == entry->library);
  FUZZ_CHECK(formatted(*again) == written);
  return 0;
}
