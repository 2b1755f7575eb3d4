#pragma once

#include <cstdio>
#include <cstdlib>

// A property the fuzz target holds for every input: when it fails, the line
// and the expression are said before the abort, for the fuzzer to keep the
// input that broke it.
#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : vantorix::fuzz::failed(#condition, __FILE__, __LINE__))

namespace vantorix::fuzz {

[[noreturn]] inline void failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace vantorix::fuzz
