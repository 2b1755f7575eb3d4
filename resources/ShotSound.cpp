#include "resources/ShotSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vantorix {
namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 0.4;
// The last moments fade to exact silence, so the end does not click.
constexpr double kFadeSeconds = 0.03;

void put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

std::string shotWaveFile() {
  const int count = static_cast<int>(kRate * kSeconds);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  // A fixed linear congruential generator: the same noise at every build.
  std::uint32_t seed = 0x2545F491u;
  double body = 0;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    const double t = static_cast<double>(i) / kRate;
    // The crack: raw noise, gone in a few tens of milliseconds; the body:
    // the same noise darkened, ringing a little longer; the thump of the
    // charge under both.
    body += (noise - body) * 0.18;
    const double crack = noise * std::exp(-t * 45);
    const double rumble = body * 2.2 * std::exp(-t * 11);
    const double thump = std::sin(2 * M_PI * 75 * t) * std::exp(-t * 22);
    // Full strength within a millisecond.
    const double attack = std::min(1.0, t * 1000);
    const double fade = std::min(1.0, (kSeconds - t) / kFadeSeconds);
    const double value = attack * fade * (0.6 * crack + 0.42 * rumble + 0.3 * thump);
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32000));
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(count) * 2;
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (const std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

}  // namespace vantorix
