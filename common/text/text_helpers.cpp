#include "common/text/text_helpers.h"

#include <algorithm>
#include <limits>

namespace zorblin {

std::string AddressText(const FidoAddress& address) {
  return IntToText(address.zone) + ":" + IntToText(address.net) + "/" + IntToText(address.node) + "." +
         IntToText(address.point);
}

std::string TrimLeadingBlanks(std::string_view text) { return std::string(WithoutLeadingBlanks(text)); }

std::string IntToText(std::int32_t value) { return std::to_string(value); }

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::optional<std::uint16_t> DecimalWord(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  for (text = WithoutLeadingWhiteSpace(text); !text.empty(); text = WithoutLeadingWhiteSpace(text)) {
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

std::int32_t TextToInt(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') {
    negative = text[at] == '-';
    ++at;
  }
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at >= text.size()) return 0;
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return 0;
    }
    value = value * base + digit;
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCharacter(c);
  return upper;
}

std::string AddBackslash(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

std::string FitPath(std::string_view path, std::size_t width) {
  constexpr std::string_view kCut = "...";
  if (path.size() <= width) return std::string(path);
  if (width <= kCut.size()) return std::string(kCut.substr(0, width));
  return std::string(kCut) + std::string(path.substr(path.size() - (width - kCut.size())));
}

std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return {std::string(text)};
  do {
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    lines.emplace_back(WithoutTrailingBlanks(text.substr(0, cut)));
    text = WithoutLeadingBlanks(text.substr(cut));
  } while (!text.empty());
  return lines;
}

std::string PadText(std::string_view text, char fill, std::size_t length) {
  std::string result(text.substr(0, std::min(text.size(), length)));
  result.resize(length, fill);
  return result;
}

}  // namespace zorblin
