/*
 * Checks MatchesDosWildcard against a table of names and patterns. Matching ignores case, a "?"
 * may also match nothing before the dot but not between two characters, and a name part longer
 * than eight characters, a second dot or a missing extension fails.
 */
#include "platform/files/dos_wildcard.h"

#include <gtest/gtest.h>

namespace zorblin::platform {
namespace {

struct WildcardCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(DosWildcard, FollowsTheDosRules) {
  const WildcardCase cases[] = {
      {"ELIST412.SUM", "ELIST???.SUM", true},
      {"elist412.sum", "ELIST???.SUM", true},
      {"ELIST41.SUM", "ELIST???.SUM", true},   // "?" matches nothing at the end
      {"ELIST.SUM", "ELIST???.SUM", true},
      {"ELIST4123.SUM", "ELIST???.SUM", false},  // name part longer than eight
      {"ELIST412.TXT", "ELIST???.SUM", false},
      {"XLIST412.SUM", "ELIST???.SUM", false},
      {"12.MSG", "*.MSG", true},
      {"12.msg", "*.MSG", true},
      {"NOTES.MSG", "*.MSG", true},
      {"12.MSGX", "*.MSG", false},
      {"12.msg.bak", "*.MSG", false},
      {"12", "*.MSG", false},
      {".hidden.MSG", "*.MSG", false},
      {"A1B.TXT", "A?B.TXT", true},
      {"AB.TXT", "A?B.TXT", false},
      {"ANYTHING.TXT", "*.*", true},
  };
  for (const auto& c : cases) {
    // Both the name and the pattern are printed, so a failing row can be found in the table.
    EXPECT_EQ(MatchesDosWildcard(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
  }
}

}  // namespace
}  // namespace zorblin::platform
