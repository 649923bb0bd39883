/*
 * Holds the rules that the EList scan, viewer and command line share: how a header line and an
 * entry's end are recognised, and how an .NFO name is drawn from a header and kept inside the
 * current directory.
 */
#include "index/elist/elist_rules.h"

#include <algorithm>

#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

constexpr std::size_t kNfoSourceLength = 9;
constexpr std::size_t kNfoNameLength = 8;
constexpr std::string_view kEntryEndMark = "LAST CHANGED";

bool UnsafeInName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '/' || c == '\\' || c == ':' || byte < 32 || byte == 127;
}

}  // namespace

bool IsHeaderLine(std::string_view line, std::string_view tag) {
  return line.size() >= kHeaderMinimumLength && line.starts_with(tag);
}

bool EndsEntry(std::string_view line) {
  // Compared in capitals without building an upper-case copy of the line.
  const auto found = std::search(line.begin(), line.end(), kEntryEndMark.begin(), kEntryEndMark.end(),
                                 [](char a, char b) { return UpperCharacter(a) == b; });
  return found != line.end();
}

// Example: a header ending in " LINUX   " gives the nine-character tail " LINUX   ", then "LINUX
// " without the leading blank, still eight after the cut, then "LINUX". A line shorter than nine
// characters is taken whole.
std::string NfoNameOf(std::string_view headerLine) {
  const std::string_view tail =
      headerLine.substr(headerLine.size() - std::min(headerLine.size(), kNfoSourceLength));
  const std::string trimmed = TrimLeadingBlanks(tail);
  // DOS dropped the blanks at the end of a name part ("LINUX   " is LINUX).
  return SafeNfoName(WithoutTrailingBlanks(Cut(trimmed, kNfoNameLength)));
}

std::string SafeNfoName(std::string_view name) {
  std::string safe(name);
  for (std::size_t i = 0; i < safe.size(); ++i) {
    // The neighbours are read from the unchanged name, not from the copy being changed, so every
    // dot of a run becomes "_": "a..b" gives "a__b", while a single dot stays.
    const bool inDotRun = safe[i] == '.' && ((i > 0 && name[i - 1] == '.') ||
                                             (i + 1 < name.size() && name[i + 1] == '.'));
    if (UnsafeInName(safe[i]) || inDotRun) safe[i] = '_';
  }
  // A tail of blanks alone reaches here as an empty name.
  return safe.empty() ? std::string("NONAME") : safe;
}

std::string NfoFileName(std::string_view nfoName) { return std::string(nfoName) + ".NFO"; }

}  // namespace zorblin
