#include "platform/files/dos_wildcard.h"

#include <cctype>

namespace zorblin::platform {

namespace {

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

NameParts Split(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool IsShortName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  const auto extension = name.substr(dot + 1);
  return dot <= 8 && extension.size() <= 3 && extension.find('.') == std::string_view::npos;
}

bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool MatchPart(std::string_view name, std::string_view pattern) {
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < name.size()) ++at;  // at the end of the name it matches nothing
      continue;
    }
    if (at >= name.size() || !SameLetter(name[at], p)) return false;
    ++at;
  }
  return at == name.size();
}

}  // namespace

bool HasWildcards(std::string_view text) {
  return text.find_first_of("?*") != std::string_view::npos;
}

bool MatchesDosWildcard(std::string_view fileName, std::string_view pattern) {
  if (!IsShortName(fileName)) return false;
  const NameParts name = Split(fileName);
  const NameParts wanted = Split(pattern);
  return MatchPart(name.base, wanted.base) && MatchPart(name.extension, wanted.extension);
}

}  // namespace zorblin::platform
