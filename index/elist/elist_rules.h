#pragma once

#include <string>
#include <string_view>

namespace zorblin {

// The EchoList text file ELIST???.TXT as the lookup reads it: an entry starts
// at its header line and runs to its "LAST CHANGED" line.

// The files searched for in the configured EList path; of several, the newest.
inline constexpr std::string_view kEListPattern = "ELIST???.TXT";

// Lines are read up to this many characters while scanning and copying.
inline constexpr std::size_t kEListLineLimit = 255;

// The rule under the .NFO heading and above its closing line.
inline constexpr std::string_view kSeparatorLine = "=======================================================";

// The shortest header line: a line must be longer than 75 characters.
inline constexpr std::size_t kHeaderMinimumLength = 76;

// A header line begins with the tag (compared byte for byte, a trailing blank
// of the tag included) and is longer than 75 characters.
bool IsHeaderLine(std::string_view line, std::string_view tag);

// The line that ends an entry holds "LAST CHANGED" in any mix of cases.
bool EndsEntry(std::string_view line);

// The base name of the entry's .NFO file: the header's last nine characters,
// leading blanks removed, cut to eight, then made safe (SafeNfoName).
std::string NfoNameOf(std::string_view headerLine);

// The name comes from the file's content, so it must not choose where we
// write: "/", "\", ":", control characters and the dots of a ".." become "_",
// and an empty name becomes "NONAME". The result names a file in the current
// directory once ".NFO" is appended.
std::string SafeNfoName(std::string_view name);

// "<name>.NFO"
std::string NfoFileName(std::string_view nfoName);

}  // namespace zorblin
