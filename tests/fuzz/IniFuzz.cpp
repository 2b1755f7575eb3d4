// A settings file of any bytes. Its document, written out and parsed again,
// holds the same values (a stray CR before a line end may go: blanks and CR
// around names and values never count); a value the document takes reads
// back as set, and the other keys asked for keep their values. The store over
// the same bytes on a simulated disk reads without failing and never loses
// the file it could not read whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/MemoryFileSystem.h"
#include "platform/text/Utf8.h"
#include "storage/IniDocument.h"
#include "storage/IniSettingsStore.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantorix::IniDocument;
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string otherKey = input.ConsumeRandomLengthString(16);
  const std::string value = input.ConsumeRandomLengthString(32);
  const bool readPart = input.ConsumeBool();
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  IniDocument document = IniDocument::parse(bytes);
  const std::string text = document.text();
  FUZZ_CHECK(IniDocument::parse(text).value(section, key) == document.value(section, key));

  const auto otherBefore = document.value(section, otherKey);
  if (document.set(section, key, value)) {
    FUZZ_CHECK(document.value(section, key) == value);
    const IniDocument again = IniDocument::parse(document.text());
    FUZZ_CHECK(again.value(section, key) == value);
    if (!vantorix::utf8::equalsNoCase(key, otherKey)) {
      FUZZ_CHECK(again.value(section, otherKey) == otherBefore);
    }
  }

  vantorix::sim::MemoryFileSystem files;
  vantorix::IniSettingsStore store(files, "/config");
  const std::string path = store.pathFor("Vantorix");
  files.addFile(path, bytes);
  if (readPart && !bytes.empty()) files.failReadAfter(path, bytes.size() / 2);
  const std::string read = store.read("Vantorix", section, key, "default");
  if (readPart && !bytes.empty()) {
    FUZZ_CHECK(!store.write("Vantorix", section, key, value + "!"));
    FUZZ_CHECK(files.file(path) == bytes);
  } else if (store.write("Vantorix", section, key, value)) {
    FUZZ_CHECK(store.read("Vantorix", section, key, "default") == value);
  }
  (void)read;
  return 0;
}
