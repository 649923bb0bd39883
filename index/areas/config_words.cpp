/*
 * Splits tosser configuration lines into words without copying them: the leading words, the text
 * after a word, and the zones or links named by the address words of a line. The views returned
 * point into the caller's line and last only as long as it does. LinkAddresses reads each short
 * address form against the address met before it, so word order decides what a short form means.
 */
#include "index/areas/config_words.h"

#include <algorithm>

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"

namespace zorblin {

LeadingWordsOf LeadingWords(std::string_view line, std::size_t count, bool quotes) {
  LeadingWordsOf words;
  // The array holds two words, so a larger count is clamped to two.
  count = std::min(count, words.words.size());
  std::size_t at = 0;
  while (words.size() < count) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    if (quotes && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      // A quoted word with no closing quote runs to the end of the line.
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      // Example: `AREA "ECHO A" 2:1/1` with quotes gives "AREA" and "ECHO A"; an empty pair ""
      // gives an empty word.
      words.words[words.count++] = line.substr(at + 1, end - at - 1);
      at = end == line.size() ? end : end + 1;
      continue;
    }
    // find gives npos on the last word; min turns that into the line's end.
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.words[words.count++] = line.substr(at, end - at);
    at = end;
  }
  return words;
}

std::string_view RestAfter(std::string_view line, std::string_view word) {
  // `word` must be a view into `line`: the pointer difference is its offset there, and an end
  // beyond the line gives an empty view.
  const std::size_t end = static_cast<std::size_t>(word.data() - line.data()) + word.size();
  return end <= line.size() ? line.substr(end) : std::string_view();
}

std::vector<std::uint16_t> ZonesOfAddresses(std::string_view text) {
  std::vector<std::uint16_t> zones;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    // Only a word that could be one: most words of a line are paths and options.
    const std::string_view word = text.substr(at, end - at);
    // Only words holding ':' are parsed, so "5020/100" or "-p" adds no zone.
    if (word.find(':') != std::string_view::npos) {
      if (const auto address = ParseFidoAddress(word)) {
        if (std::find(zones.begin(), zones.end(), address->zone) == zones.end()) zones.push_back(address->zone);
      }
    }
    at = end;
  }
  return zones;
}

namespace {

// A short form read against `last`, the address before it: "net/node",
// "node", ".point", each with an optional ".point"; none for any other word.
std::optional<FidoAddress> ShortAddress(std::string_view word, const FidoAddress& last) {
  // Starts from the previous address with its point cleared, so "200" after 2:5020/100.1 is
  // 2:5020/200.
  FidoAddress address = last;
  address.point = 0;
  if (const std::size_t dot = word.find('.'); dot != std::string_view::npos) {
    const auto point = DecimalWord(word.substr(dot + 1));
    if (!point) return std::nullopt;
    address.point = *point;
    word = word.substr(0, dot);
    // Example: ".3" after 2:5020/100 gives 2:5020/100.3.
    if (word.empty()) return address;  // ".point" of the node before
  }
  if (const std::size_t slash = word.find('/'); slash != std::string_view::npos) {
    const auto net = DecimalWord(word.substr(0, slash));
    if (!net) return std::nullopt;
    address.net = *net;
    word.remove_prefix(slash + 1);
  }
  // A word that DecimalWord does not take, such as an option or a name, gives no address.
  const auto node = DecimalWord(word);
  if (!node) return std::nullopt;
  address.node = *node;
  return address;
}

}  // namespace

std::vector<FidoAddress> LinkAddresses(std::string_view text, std::span<const std::string_view> valueOptions) {
  std::vector<FidoAddress> links;
  std::optional<FidoAddress> last;
  bool valueNext = false;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    // The text up to the closing quote, or to the end when there is none, is skipped; it also ends
    // any pending option value.
    if (text[at] == '"') {  // a description: never an address
      const std::size_t close = text.find('"', at + 1);
      at = close == std::string_view::npos ? text.size() : close + 1;
      valueNext = false;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    // The option's value is skipped whatever it is: "-a 2:5020/1" names no link.
    if (valueNext) {
      valueNext = false;
      continue;
    }
    // An option not in valueOptions is skipped alone, and the word after it is read normally.
    if (word.front() == '-') {
      valueNext = std::any_of(valueOptions.begin(), valueOptions.end(),
                              [&](std::string_view option) { return SameKeyword(word, option); });
      continue;
    }
    // Rights marks are stripped; a word that was only marks is empty and then gives no address.
    word = WithoutLeading(word, "!%@&");
    std::optional<FidoAddress> address;
    if (word.find(':') != std::string_view::npos) {
      address = ParseFidoAddress(word);
    } else if (last && !word.empty()) {
      address = ShortAddress(word, *last);
    }
    if (!address) continue;
    // Each address read becomes the base for the next short form, so "2:5020/100 200 5030/1" gives
    // 2:5020/200 and 2:5030/1.
    last = address;
    // A repeated link is kept once, at its first place.
    if (std::find(links.begin(), links.end(), *address) == links.end()) links.push_back(*address);
  }
  return links;
}

bool SameKeyword(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() && std::equal(word.begin(), word.end(), keyword.begin(), [](char a, char b) {
           // Folds only ASCII capitals; other bytes must match exactly, and the lengths must be
           // equal.
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

}  // namespace zorblin
