#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace zorblin {

// What the readers of a robot's answer share: lines are compared in lower
// case, and a tag is the run of characters an echo tag may hold.
inline std::string LowerAnswerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

inline bool IsAnswerTagChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '!' || c == '&' ||
         c == '$' || c == '@' || c == '#';
}

}  // namespace zorblin
