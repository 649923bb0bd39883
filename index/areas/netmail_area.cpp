/*
 * Turns one tosser configuration line into the netmail place it declares. Words splits the line,
 * honouring double quotes, and FormatNamed maps a base keyword to a format. The CrashMail and
 * fidoconfig parsers each check the line's first keyword, then take the format and path by word
 * position. CrashmailNetmailZone reuses the CrashMail parser before reading the zone of the line's
 * aka.
 */
#include "index/areas/netmail_area.h"

#include <string>
#include <vector>

#include "common/fido/fido_address_text.h"
#include "index/areas/config_words.h"

namespace zorblin {

namespace {

// Every word of the line; a word that starts with '"' runs to the next '"'
// and is given without the quotes.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    std::size_t end = 0;
    // A quoted word with no closing quote runs to the end of the line; at = end + 1 then passes
    // the line's size, which ends the loop. An empty pair of quotes still gives an empty word.
    if (line[at] == '"') {
      end = line.find('"', at + 1);
      if (end == std::string_view::npos) end = line.size();
      words.push_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    end = line.find_first_of(" \t", at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::optional<NetmailFormat> FormatNamed(std::string_view word) {
  if (SameKeyword(word, "JAM")) return NetmailFormat::Jam;
  if (SameKeyword(word, "MSG")) return NetmailFormat::Msg;
  return std::nullopt;
}

}  // namespace

std::optional<NetmailPlace> CrashmailNetmailArea(std::string_view line) {
  const auto words = Words(line);
  // The words are NETMAIL, the name, the aka, the format and the path, so `NETMAIL "Net" 1:2/3 JAM
  // /mail/net` gives format Jam and path /mail/net; a fifth word that is an empty quoted string is
  // refused.
  if (words.size() < 5 || !SameKeyword(words[0], "NETMAIL")) return std::nullopt;
  const auto format = FormatNamed(words[3]);
  if (!format || words[4].empty()) return std::nullopt;
  return NetmailPlace{*format, std::string(words[4])};
}

std::optional<ZoneNetmail> CrashmailNetmailZone(std::string_view line) {
  const auto place = CrashmailNetmailArea(line);
  if (!place) return std::nullopt;
  // Words runs a second time here; index 2 exists because CrashmailNetmailArea has already
  // required five words.
  const auto aka = ParseFidoAddress(Words(line)[2]);
  if (!aka) return std::nullopt;
  return ZoneNetmail{aka->zone, *place};
}

std::optional<NetmailPlace> FidoconfigNetmailArea(std::string_view line) {
  const auto words = Words(line);
  if (words.size() < 3 || !SameKeyword(words[0], "NetmailArea")) return std::nullopt;
  NetmailFormat format = NetmailFormat::Msg;
  // Options are looked for from the fourth word on. Each "-b" with a word after it sets the
  // format, so of several the last wins; a "-b" as the last word is ignored, and any unknown base
  // name refuses the whole line.
  for (std::size_t i = 3; i + 1 < words.size(); ++i) {
    if (!SameKeyword(words[i], "-b")) continue;
    const auto named = FormatNamed(words[i + 1]);
    if (!named) return std::nullopt;  // Squish and the like
    format = *named;
  }
  return NetmailPlace{format, std::string(words[2])};
}

}  // namespace zorblin
