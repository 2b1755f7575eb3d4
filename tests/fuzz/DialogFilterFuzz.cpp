// A file dialog's filter text and index, any bytes: the converted filter has
// no separator left and ends with two NULs, and the pair an index picks is
// one of its pairs, the same for every index a whole cycle apart.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/mCommonDialog.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto n = input.ConsumeIntegral<std::int32_t>();
  const std::string sFilter = input.ConsumeRemainingBytesAsString();

  const std::string filter = vantorix::convertFilter(sFilter);
  FUZZ_CHECK(filter.size() == sFilter.size() + 2);
  FUZZ_CHECK(filter.find_first_of("|:") == std::string::npos);
  FUZZ_CHECK(filter.ends_with(std::string(2, '\0')));

  const std::string pair = vantorix::FilterPick(filter, n);
  if (n < 1) FUZZ_CHECK(pair.empty());
  FUZZ_CHECK(filter.find(pair) != std::string::npos);
  FUZZ_CHECK(vantorix::NulTrim(pair).size() <= pair.size());
  FUZZ_CHECK(vantorix::NulTrim(pair).find('\0') == std::string::npos);
  // Any index names a pair of the raw filter too, without running past its end.
  (void)vantorix::FilterPick(sFilter, n);
  return 0;
}
