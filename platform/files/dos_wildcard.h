#pragma once

#include <string_view>

namespace zorblin::platform {

// DOS directory-search matching of one file name against a pattern such as
// "ELIST???.SUM" or "*.MSG". Only names of the 8.3 form take part (a name part
// of at most eight characters, at most one dot, an extension of at most three).
// Letters match in any case; "?" matches one character, or none at the end of
// a name part; "*" matches the rest of its part.
bool MatchesDosWildcard(std::string_view fileName, std::string_view pattern);

// True when the text holds "?" or "*".
bool HasWildcards(std::string_view text);

}  // namespace zorblin::platform
