#include "platform/text/Wildcard.h"

#include <string>

#include "platform/text/Utf8.h"

namespace vantorix::utf8 {
namespace {

std::size_t charLength(std::string_view text, std::size_t at) {
  return truncateChars(text.substr(at), 1).size();
}

}  // namespace

bool wildcardMatchNoCase(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  const std::string text = foldCase(name);
  const std::string pat = foldCase(pattern);
  // Greedy matching with one backtrack point: the last "*" seen and where the
  // text stood when it was seen. Linear in practice, never exponential.
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t starP = std::string::npos;
  std::size_t starT = 0;
  while (t < text.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pat.size() && pat[p] == '?') {
      ++p;
      t += charLength(text, t);
    } else if (p < pat.size() && pat[p] == text[t]) {
      ++p;
      ++t;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      starT += charLength(text, starT);
      t = starT;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

}  // namespace vantorix::utf8
