#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace zorblin::platform {

// The text with its capitals made small letters, for names and words that
// compare without case (charsets, terminals, systems, a robot's answer).
inline std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace zorblin::platform
