/*
 * Reads the start and the fields of a nodelist line, and turns an entry into the text shown for
 * it. ReadLineStart splits off the keyword, matched in any letter case, and the number.
 * ReadEntryFields takes the comma-separated fields from what follows.
 */
#include "nodelist/node_entry.h"
#include "common/text/text_helpers.h"

#include <algorithm>

namespace zorblin {

namespace {

// `lowerWord` must be lower case, because only the ASCII capitals of `text` are lowered before the
// comparison.
bool SameWord(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerWord[i]) return false;
  }
  return true;
}

LineKeyword KeywordOf(std::string_view word) {
  struct Known {
    std::string_view word;
    LineKeyword keyword;
  };
  static constexpr Known kKnown[] = {
      {"zone", LineKeyword::Zone}, {"region", LineKeyword::Region}, {"host", LineKeyword::Host},
      {"hub", LineKeyword::Hub},   {"pvt", LineKeyword::Pvt},       {"hold", LineKeyword::Hold},
      {"down", LineKeyword::Down}, {"point", LineKeyword::Point},   {"boss", LineKeyword::Boss},
  };
  // An empty keyword, as in ",100,...", is an ordinary node; any word not in the table is Unknown.
  if (word.empty()) return LineKeyword::Node;
  for (const Known& known : kKnown) {
    if (SameWord(word, known.word)) return known.keyword;
  }
  return LineKeyword::Unknown;
}

}  // namespace

std::string_view StatusWord(NodeStatus status) {
  // The words are in the order of NodeStatus, so the enum's value indexes them.
  static constexpr std::string_view kWords[] = {"zone", "region", "host", "hub",  "node",
                                                "pvt",  "hold",   "down", "point"};
  return kWords[static_cast<int>(status)];
}

// Read on every line of the list: the keyword and the number are short, so
// their commas are walked to rather than searched for.
LineStart ReadLineStart(std::string_view line) {
  LineStart start;
  std::size_t comma = 0;
  while (comma < line.size() && line[comma] != ',') ++comma;
  // With no comma at all, the keyword stays Unknown, with no number and an empty rest.
  if (comma == line.size()) return start;
  start.keyword = KeywordOf(line.substr(0, comma));
  std::size_t at = comma + 1;
  if (start.keyword == LineKeyword::Boss) {
    start.rest = line.substr(at);
    return start;
  }
  const std::size_t numberFrom = at;
  while (at < line.size() && line[at] != ',') ++at;
  // "Hub,100,Name,..." gives Hub, the number read from "100" and the rest "Name,...". With no
  // second comma, the number stays none and the rest stays empty.
  if (at == line.size()) return start;
  start.number = DecimalWord(line.substr(numberFrom, at - numberFrom));
  start.rest = line.substr(at + 1);
  return start;
}

bool ReadEntryFields(std::string_view rest, NodeEntry& entry) {
  std::string* const fields[] = {&entry.system, &entry.location, &entry.sysop, &entry.phone};
  for (std::string* field : fields) {
    const std::size_t comma = rest.find(',');
    // Each of the four fields needs a comma after it. On false, the fields taken before the
    // failure stay assigned.
    if (comma == std::string_view::npos) return false;
    field->assign(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
  // The speed may end the line. A rest of "Sys,Loc,Op,Phone,9600,CM,XA " gives speed "9600" and
  // flags "CM,XA", once the trailing blanks and tabs are cut.
  const std::size_t comma = rest.find(',');
  entry.speed.assign(rest.substr(0, comma));
  entry.flags.assign(comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1));
  while (!entry.flags.empty() && (entry.flags.back() == ' ' || entry.flags.back() == '\t')) entry.flags.pop_back();
  return true;
}

std::string NodeAddressText(const FidoAddress& address) {
  std::string text = std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" +
                     std::to_string(address.node);
  if (address.point != 0) text += "." + std::to_string(address.point);
  return text;
}

std::string ShownText(std::string_view listed) {
  std::string shown(listed);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

}  // namespace zorblin
