/*
 * Reads the generated shot sound as a WAV file and checks its shape: parse checks a 44-byte header
 * for mono 16-bit PCM and scales samples to -1 to 1, and Wave measures loudness as RMS and counts
 * sign changes over windows given in seconds.
 */
#include "resources/ShotSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantorix::test {
namespace {

// Reads size bytes at offset at as a little-endian number, taking the highest byte first and
// shifting left: bytes 0x10, 0x27 give 0x2710, 10000.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

struct Wave {
  int rate = 0;
  std::vector<double> samples;  // -1 .. 1

  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  double rms(double from, double to) const {
    double sum = 0;
    std::size_t n = 0;
    for (auto i = static_cast<std::size_t>(from * rate);
         i < static_cast<std::size_t>(to * rate) && i < samples.size(); ++i, ++n) {
      sum += samples[i] * samples[i];
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
  }
  // Sign changes a second: broadband noise changes sign far more often than
  // a low tone.
  double crossingsPerSecond(double from, double to) const {
    int crossings = 0;
    // Starts one sample in so each sample is compared with the one before; zero counts as
    // positive.
    for (auto i = static_cast<std::size_t>(from * rate) + 1;
         i < static_cast<std::size_t>(to * rate); ++i) {
      if ((samples[i] >= 0) != (samples[i - 1] >= 0)) ++crossings;
    }
    return crossings / (to - from);
  }
};

Wave parse(const std::string& bytes) {
  Wave wave;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le(bytes, 20, 2), 1u) << "PCM";
  EXPECT_EQ(le(bytes, 22, 2), 1u) << "mono";
  EXPECT_EQ(le(bytes, 34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  wave.rate = static_cast<int>(le(bytes, 24, 4));
  const std::uint32_t size = le(bytes, 40, 4);
  // The data size must account for every byte after the 44-byte header.
  EXPECT_EQ(size + 44, bytes.size());
  // An odd trailing byte is ignored.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    // The int16 cast restores the sign before dividing, so -32768 maps to exactly -1.
    wave.samples.push_back(static_cast<std::int16_t>(le(bytes, at, 2)) / 32768.0);
  }
  return wave;
}

// What makes a sound a gunshot and not a thud or a hiss, read off the
// waveform: a sharp attack, a short noisy body, a fast decay.
TEST(ShotSound, SharpAttackNoisyBodyFastDecayUnderHalfASecond) {
  const Wave wave = parse(shotWaveFile());
  ASSERT_GT(wave.rate, 0);
  EXPECT_LT(wave.seconds(), 0.5);

  std::size_t loudest = 0;
  int clipped = 0;
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    if (std::abs(wave.samples[i]) > std::abs(wave.samples[loudest])) loudest = i;
    if (std::abs(wave.samples[i]) > 0.999) ++clipped;
  }
  EXPECT_GT(std::abs(wave.samples[loudest]), 0.6) << "loud";
  // Peak index over rate is its time, so the peak must come within the first 5 ms.
  EXPECT_LT(static_cast<double>(loudest) / wave.rate, 0.005) << "at full strength at once";
  EXPECT_EQ(clipped, 0);

  const double start = wave.rms(0, 0.02);
  EXPECT_GT(wave.crossingsPerSecond(0, 0.03), 4000) << "the crack is noise, not a tone";
  EXPECT_LT(wave.rms(0.1, 0.12), start / 3) << "decays within a tenth of a second";
  EXPECT_LT(wave.rms(wave.seconds() - 0.05, wave.seconds()), start / 50) << "ends in silence";
  EXPECT_EQ(wave.samples.back(), 0.0) << "no click at the end";
}

}  // namespace
}  // namespace vantorix::test
