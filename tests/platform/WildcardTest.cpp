/*
 * Tests case-blind wildcard matching of file names, where `*` matches any run of characters and
 * `?` matches exactly one character, not one byte.
 */
#include "platform/text/Wildcard.h"

#include <gtest/gtest.h>

namespace vantorix::utf8 {
namespace {

TEST(Wildcard, MatchesFileNamesIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // `é.wav` matches `?.wav` even though `é` takes two bytes. `*.*` matches a name without a dot.
  // The last case has many stars and a tail that cannot match, and it must still end false.
  const Case cases[] = {
      {"Francais.lng", "*.lng", true},
      {"ENGLISH.LNG", "*.lng", true},
      {"x.lng.bak", "*.lng", false},
      {"lng", "*.lng", false},
      {".lng", "*.lng", true},
      {"Été.LNG", "été.lng", true},
      {"a.b.lng", "*.lng", true},
      {"Shoot.wav", "?hoot.*", true},
      {"é.wav", "?.wav", true},
      {"ab.wav", "?.wav", false},
      {"noextension", "*.*", true},
      {"anything", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"aaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wildcardMatchNoCase(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  }
}

}  // namespace
}  // namespace vantorix::utf8
