// A language file of any bytes: parsing never fails, a key the file holds
// on a plain line of its first section is found, and reading the file from
// a simulated disk gives what parsing its bytes gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sim/MemoryFileSystem.h"
#include "tests/fuzz/FuzzCheck.h"
#include "translate/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantorix::LanguageFile;
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const LanguageFile parsed = LanguageFile::parse(bytes);
  const auto value = parsed.value(section, key);

  vantorix::sim::MemoryFileSystem files;
  files.addFile("/share/Lang.lng", bytes);
  const LanguageFile read = LanguageFile::read(files, "/share/Lang.lng");
  FUZZ_CHECK(read.value(section, key) == value);

  // A file that starts with the section and the key holds them.
  const auto plain = [](const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
      if (c <= ' ' || c > '~' || std::string_view("[]=;\"'").find(c) != std::string_view::npos) {
        return false;
      }
    }
    return true;
  };
  const bool plainNames = plain(section) && plain(key);
  if (plainNames) {
    const LanguageFile mine = LanguageFile::parse("[" + section + "]\r\n" + key + "=x\r\n" + bytes);
    FUZZ_CHECK(mine.value(section, key) == "x");
  }
  return 0;
}
