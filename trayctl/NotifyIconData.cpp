#include "trayctl/NotifyIconData.h"

#include <cstring>

namespace kestrine {
namespace {

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void fillTip(char (&szTip)[64], std::string_view text) {
  std::memset(szTip, ' ', sizeof szTip);
  if (text.size() < sizeof szTip) {
    std::memcpy(szTip, text.data(), text.size());
    szTip[text.size()] = '\0';
    return;
  }
  std::size_t keep = sizeof szTip;
  // Back off to the start of the character the cut would split (at most three
  // continuation bytes, so that stray ones in bad text cost nothing more).
  if (text.size() > keep && isContinuationByte(text[keep])) {
    for (int step = 0; step < 4 && isContinuationByte(text[keep]); ++step) --keep;
  }
  std::memcpy(szTip, text.data(), keep);
}

std::string_view tipText(const char (&szTip)[64]) {
  const void* nul = std::memchr(szTip, '\0', sizeof szTip);
  const std::size_t length = nul == nullptr
                                 ? sizeof szTip
                                 : static_cast<std::size_t>(static_cast<const char*>(nul) - szTip);
  return {szTip, length};
}

std::array<std::uint8_t, sizeof(NOTIFYICONDATA)> bytesOf(const NOTIFYICONDATA& data) {
  std::array<std::uint8_t, sizeof(NOTIFYICONDATA)> bytes;
  std::memcpy(bytes.data(), &data, sizeof data);
  return bytes;
}

}  // namespace kestrine
