/*
 * Sorts the lines of a file-echo list into remarks, RAID "Area" lines, plain tag lines,
 * continuations and junk. It also judges from a list's opening lines which of the two layouts the
 * list is in. Words are split on blanks and tabs only. A tag is printable ASCII holding at least
 * one letter or digit.
 */
#include "index/lists/file_list_line.h"

#include <algorithm>

#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

constexpr std::string_view kSpaces = " \t";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
// Bytes from 127 up never count, whether char is signed or not.
bool IsTagCharacter(char c) { return c > ' ' && c < 127; }
bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first word of `text` (which starts at a non-blank) and what follows it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
  // For a single word find_first_of gives npos, which min turns into the whole text; the rest
  // loses its leading blanks, so the next FirstWord again starts at a non-blank.
  const std::size_t end = std::min(text.find_first_of(kSpaces), text.size());
  return {text.substr(0, end), WithoutLeadingWhiteSpace(text.substr(end))};
}

bool IsTag(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), IsTagCharacter) &&
         std::any_of(word.begin(), word.end(), IsLetterOrDigit);
}

bool IsLevel(std::string_view word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsDigit); }

// RAID's flags are marks such as "!", "*" or "#"; a word with a letter or a
// digit is the description's first.
bool IsFlags(std::string_view word) {
  return !word.empty() && word.size() <= 4 && std::none_of(word.begin(), word.end(), IsLetterOrDigit) &&
         std::all_of(word.begin(), word.end(), IsTagCharacter);
}

bool IsRule(std::string_view text) {
  // Three or more dashes, equals signs, underscores, stars, tildes or blanks make a rule, such as
  // "=-=-="; "--" is too short.
  return text.size() >= 3 && text.find_first_not_of("-=_*~ \t") == std::string_view::npos;
}

}  // namespace

bool IsFileListRemark(std::string_view line) {
  const std::string_view text = WithoutOuter(line, " \t\r");
  return text.empty() || text.front() == ';' || text.front() == '%' || text.front() == '#' || IsRule(text);
}

std::optional<NetworkListEntry> ReadRaidAreaLine(std::string_view line) {
  const std::string_view text = WithoutOuter(line, " \t\r");
  auto [keyword, rest] = FirstWord(text);
  if (UpperText(keyword) != "AREA") return std::nullopt;
  auto [tag, afterTag] = FirstWord(rest);
  if (!IsTag(tag)) return std::nullopt;
  std::string_view description = afterTag;
  // Example: "Area NODELIST 0 ! Nodelist files" gives tag NODELIST, drops level 0 and the flags
  // "!", and leaves "Nodelist files".
  if (auto [level, afterLevel] = FirstWord(description); IsLevel(level)) description = afterLevel;
  if (auto [flags, afterFlags] = FirstWord(description); IsFlags(flags)) description = afterFlags;
  return NetworkListEntry{std::string(tag), std::string(description)};
}

bool IsRaidAreaLine(std::string_view line) {
  const std::string_view text = WithoutOuter(line, " \t\r");
  auto [keyword, rest] = FirstWord(text);
  auto [tag, afterTag] = FirstWord(rest);
  // Unlike ReadRaidAreaLine, this requires the level, so "AREA TAG text" without a number does not
  // count.
  return UpperText(keyword) == "AREA" && IsTag(tag) && IsLevel(FirstWord(afterTag).first);
}

FileListLine ReadFileListLine(std::string_view line, FileListLayout layout, const Network& network) {
  using Kind = FileListLine::Kind;
  if (IsFileListRemark(line)) return {};
  const std::string_view text = WithoutOuter(line, " \t\r");
  if (layout == FileListLayout::Raid) {
    if (auto entry = ReadRaidAreaLine(text)) return {Kind::Entry, std::move(*entry)};
  }
  // An area line may stand indented in a RAID list; any other indented text
  // carries on the description above it.
  if (IsSpace(line.front())) return {Kind::Continuation, {}, std::string(text)};
  if (layout == FileListLayout::Plain) {
    const auto [tag, rest] = FirstWord(text);
    if (IsTag(tag)) {
      // A first word that is no tag, or a line ReadNetworkListLine rejects, falls through to Junk.
      if (auto entry = ReadNetworkListLine(text, network)) return {Kind::Entry, std::move(*entry)};
    }
  }
  return {Kind::Junk};
}

FileListLayout FileListLayoutOfLines(const std::vector<std::string>& lines) {
  int judged = 0;
  int raid = 0;
  for (const std::string& line : lines) {
    // Indented text is mostly a wrapped description, which says nothing.
    if (IsFileListRemark(line) || (IsSpace(line.front()) && !IsRaidAreaLine(line))) continue;
    ++judged;
    if (IsRaidAreaLine(line)) ++raid;
  }
  // Example: 6 RAID lines among 10 judged gives 12 > 10, so Raid; 5 of 10 gives Plain, as do no
  // judged lines.
  return judged > 0 && raid * 2 > judged ? FileListLayout::Raid : FileListLayout::Plain;
}

}  // namespace zorblin
