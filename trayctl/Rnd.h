#pragma once

// The library's pseudo-random generator. It is never seeded: every process
// that loads the library draws the same sequence.
namespace kestrine {

// The next number in [0, 1), single precision, from a 24-bit generator.
float Rnd();

}  // namespace kestrine
