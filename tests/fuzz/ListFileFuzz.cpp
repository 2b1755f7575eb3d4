// A list file of any bytes, read, written and read again: the second read
// gives the entries of the first (nothing a user taught is changed by a save),
// and no entry ever holds a line end. A read cut part-way gives only lines
// whose end was reached, and at most as many as the whole file holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/MemoryFileSystem.h"
#include "storage/ListFile.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantorix::ListFileRead;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = "/lists/Kill.txt";

  vantorix::sim::MemoryFileSystem files;
  files.addFile(path, bytes);
  const ListFileRead first = vantorix::readListFile(files, path);
  FUZZ_CHECK(first.status == ListFileRead::Status::Whole);
  for (const std::string& entry : first.lines) {
    FUZZ_CHECK(entry.find_first_of("\r\n") == std::string::npos);
  }

  FUZZ_CHECK(vantorix::writeListFile(files, path, first.lines));
  const ListFileRead second = vantorix::readListFile(files, path);
  FUZZ_CHECK(second.status == ListFileRead::Status::Whole);
  FUZZ_CHECK(second.lines == first.lines);
  // What the writer wrote is what it writes again: no drift over saves.
  const auto written = files.file(path);
  FUZZ_CHECK(vantorix::writeListFile(files, path, second.lines));
  FUZZ_CHECK(files.file(path) == written);

  // The same bytes, the read failing part-way.
  FuzzedDataProvider pick(data, size);
  const std::size_t limit = pick.ConsumeIntegralInRange<std::size_t>(0, size);
  files.addFile(path, bytes);
  files.failReadAfter(path, limit);
  const ListFileRead cut = vantorix::readListFile(files, path);
  if (limit < size) {
    FUZZ_CHECK(cut.status == ListFileRead::Status::Partial);
    FUZZ_CHECK(cut.lines.size() <= first.lines.size());
  }
  return 0;
}
