#include "index/table/comma_echo_list.h"

#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// What pads a field: blanks, tabs and a carriage return.
constexpr std::string_view kBlanks = " \t\r";

// The comma separated fields of a line, trimmed; a field in double quotes
// loses them and may hold commas. An unclosed quote runs to the line's end.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t position = 0;
  while (true) {
    while (position < line.size() && IsBlank(line[position])) ++position;
    std::string field;
    if (position < line.size() && line[position] == '"') {
      const std::size_t close = line.find('"', position + 1);
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      field = std::string(line.substr(position + 1, end - position - 1));
      position = close == std::string_view::npos ? line.size() : close + 1;
      // Anything between the closing quote and the comma belongs to the field.
      const std::size_t comma = line.find(',', position);
      const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
      field += std::string(WithoutOuter(line.substr(position, stop - position), kBlanks));
      position = stop;
    } else {
      const std::size_t comma = line.find(',', position);
      const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
      field = std::string(WithoutOuter(line.substr(position, stop - position), kBlanks));
      position = stop;
    }
    fields.push_back(std::move(field));
    if (position >= line.size()) break;
    ++position;  // the comma
  }
  return fields;
}

bool IsTag(std::string_view tag) {
  if (tag.empty()) return false;
  for (const char c : tag) {
    if (IsBlank(c) || c == '"') return false;
  }
  return true;
}

using EchoFields = CommaListEchoView;

// ",TAG,description": the description is the rest of the line, commas and all.
std::optional<EchoFields> EcholistFields(std::string_view line) {
  line = WithoutOuter(line, kBlanks);
  if (line.empty() || line.front() != ',') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t comma = line.find(',');
  const std::string_view tag = WithoutOuter(line.substr(0, comma), kBlanks);
  if (!IsTag(tag)) return std::nullopt;
  std::string_view description =
      comma == std::string_view::npos ? std::string_view() : WithoutOuter(line.substr(comma + 1), kBlanks);
  if (description.size() >= 2 && description.front() == '"' && description.back() == '"') {
    description = WithoutOuter(description.substr(1, description.size() - 2), kBlanks);
  }
  return EchoFields{tag, description};
}

// A six-field line without quotes, the common case, read in place: the tag
// between the first two commas, the description up to the last three fields
// (or the third field of a shorter line).
std::optional<EchoFields> UnquotedSixFields(std::string_view line) {
  const std::size_t first = line.find(',');
  const std::size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view tag = WithoutOuter(line.substr(first + 1, second - first - 1), kBlanks);
  if (!IsTag(tag)) return std::nullopt;
  // The comma before the third field from the end, or the end of field 3.
  std::size_t to = line.find(',', second + 1);
  std::size_t counted = 0;
  std::size_t from = line.size();
  while (from > second + 1 && counted < 3) {
    const std::size_t comma = line.rfind(',', from - 1);
    if (comma == std::string_view::npos || comma <= second) break;
    from = comma;
    ++counted;
  }
  if (counted == 3 && from > to) to = from;
  const std::size_t end = to == std::string_view::npos ? line.size() : to;
  return EchoFields{tag, WithoutOuter(line.substr(second + 1, end - second - 1), kBlanks)};
}

// A six-field line with quotes: its fields read one by one.
std::optional<CommaListEcho> ReadQuotedSixFieldLine(std::string_view line) {
  const std::vector<std::string> fields = Fields(line);
  if (fields.size() < 3 || !IsTag(fields[1])) return std::nullopt;
  constexpr std::size_t kFields = 6;
  if (fields.size() <= kFields || line.find('"') != std::string_view::npos) return CommaListEcho{fields[1], fields[2]};
  // Commas left unquoted in the description: it runs from the second comma
  // up to the last three fields, as written.
  std::vector<std::size_t> commas;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',') commas.push_back(i);
  }
  const std::size_t from = commas[1] + 1;
  const std::size_t to = commas[commas.size() - 3];
  return CommaListEcho{fields[1], std::string(WithoutOuter(line.substr(from, to - from), kBlanks))};
}

}  // namespace

CommaListFormat CommaListFormatOfName(std::string_view fileName) {
  const std::string lower = platform::LowerText(fileName);
  if (lower == "echolist.txt") return CommaListFormat::Echolist;
  if (lower == "echo5020.lst" || lower == "echo50.lst") return CommaListFormat::SixFields;
  return CommaListFormat::None;
}

CommaListFormat CommaListFormatOfLines(const std::vector<std::string>& lines) {
  int judged = 0;
  int commaLines = 0;
  int sixFieldLines = 0;
  for (const std::string& line : lines) {
    if (IsCommaListRemark(CommaListFormat::Echolist, line)) continue;
    ++judged;
    const std::string_view trimmed = WithoutOuter(line, kBlanks);
    const std::string_view firstWord = trimmed.substr(0, trimmed.find_first_of(" \t"));
    if (firstWord.find(',') == std::string_view::npos) continue;
    if (Fields(line).size() >= 6 && ReadCommaListLine(CommaListFormat::SixFields, line)) {
      ++commaLines;
      ++sixFieldLines;
    } else if (EcholistFields(line)) {
      ++commaLines;
    }
  }
  if (judged == 0 || commaLines * 2 <= judged) return CommaListFormat::None;
  return sixFieldLines * 2 >= commaLines ? CommaListFormat::SixFields : CommaListFormat::Echolist;
}

platform::TextCharset DefaultCharsetOfList(std::string_view fileName) {
  return CommaListFormatOfName(fileName) == CommaListFormat::None ? platform::TextCharset::Cp437
                                                                  : platform::TextCharset::Cp866;
}

bool IsCommaListRemark(CommaListFormat format, std::string_view line) {
  // Most lines begin with their first field: no remark, nothing to trim.
  if (!line.empty() && !IsBlank(line.front()) && line.front() != ';' && line.front() != '\x1A') return false;
  line = WithoutOuter(line, kBlanks);
  if (line.empty()) return true;
  if (line.front() == ';') return true;
  // The DOS end of file mark some lists still carry.
  return format != CommaListFormat::None && line == "\x1A";
}

std::optional<CommaListEchoView> ReadCommaListLine(CommaListFormat format, std::string_view line, CommaListEcho& room) {
  if (format == CommaListFormat::None || IsCommaListRemark(format, line)) return std::nullopt;
  if (format == CommaListFormat::Echolist) return EcholistFields(line);
  if (line.find('"') == std::string_view::npos) return UnquotedSixFields(line);
  auto quoted = ReadQuotedSixFieldLine(line);
  if (!quoted) return std::nullopt;
  room = std::move(*quoted);
  return EchoFields{room.tag, room.description};
}

std::optional<CommaListEcho> ReadCommaListLine(CommaListFormat format, std::string_view line) {
  CommaListEcho room;
  const auto echo = ReadCommaListLine(format, line, room);
  if (!echo) return std::nullopt;
  return CommaListEcho{std::string(echo->tag), std::string(echo->description)};
}

CommaList ReadCommaList(CommaListFormat format, std::string_view text) {
  CommaList list;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    const std::string_view line = text.substr(start, stop - start);
    start = stop + 1;
    if (IsCommaListRemark(format, line)) continue;
    if (auto echo = ReadCommaListLine(format, line)) {
      list.echos.push_back(std::move(*echo));
    } else {
      ++list.brokenLines;
    }
  }
  return list;
}

std::string BrokenLinesNotice(std::string_view fileName, int brokenLines) {
  if (brokenLines <= 0) return {};
  return std::string(fileName) + ": " + std::to_string(brokenLines) +
         (brokenLines == 1 ? " line was" : " lines were") + " not understood and skipped";
}

}  // namespace zorblin
