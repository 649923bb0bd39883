#include "platform/files/line_start_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace zorblin::platform {
namespace {

struct Found {
  std::size_t offset;
  std::uint64_t newlines;
  friend bool operator==(const Found&, const Found&) = default;
};

void PrintTo(const Found& found, std::ostream* out) {
  *out << "offset " << found.offset << ", " << found.newlines << " line ends before it";
}

// The region followed by the 64 bytes the search may read past it, filled
// with lines that would qualify: nothing past the region may be found.
Found Search(std::string_view region, std::string_view prefix, std::size_t wanted) {
  std::string bytes(region);
  while (bytes.size() < region.size() + 64) bytes += "\n" + std::string(prefix) + std::string(wanted, '!');
  std::uint64_t newlines = 0;
  const std::size_t offset = FindQualifyingLine(bytes.data(), region.size(), prefix, wanted, newlines);
  return {offset, newlines};
}

// Line by line, as a reader would go.
Found SearchLineByLine(std::string_view region, std::string_view prefix, std::size_t wanted) {
  std::uint64_t newlines = 0;
  for (std::size_t start = 0; start < region.size();) {
    const std::size_t end = std::min(region.find('\n', start), region.size());
    std::string_view line = region.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() >= wanted && line.starts_with(prefix)) return {start, newlines};
    if (end == region.size()) break;
    ++newlines;
    start = end + 1;
  }
  return {region.size(), newlines};
}

TEST(LineStartSearch, FindsOnlyWholeLinesThatStartWithThePrefixAndAreLongEnough) {
  struct Case {
    const char* what;
    std::string_view region;
    std::string_view prefix;
    std::size_t wanted;
    Found found;
  };
  const Case cases[] = {
      {"the first line", "ZEC conference\nother\n", "ZEC", 5, {0, 0}},
      {"a later line", "other\nx\nZEC conference\n", "ZEC", 5, {8, 2}},
      {"the prefix inside a line is no start", "xZEC conference\nZE\n", "ZEC", 3, {19, 2}},
      {"too short once its CR is left out", "ZEC\r\nZEC!\r\n", "ZEC", 4, {5, 1}},
      {"no prefix: the first line long enough", "a\n\nabcd\n", "", 3, {3, 2}},
      {"a last line without its line end", "a\nZEC", "ZEC", 3, {2, 1}},
      {"none", "a\nb\n", "ZEC", 3, {4, 2}},
      {"an empty region", "", "ZEC", 3, {0, 0}},
      {"a line end in the last byte of a block",
       std::string_view("012345678901234567890123456789012345678901234567890123456789012\nZEC!\n"), "ZEC", 4,
       {64, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Search(c.region, c.prefix, c.wanted), c.found) << c.what;
    EXPECT_EQ(SearchLineByLine(c.region, c.prefix, c.wanted), c.found) << c.what << " (line by line)";
  }
}

// Lines of every length up to 150, LF and CR LF, made of the prefix's letters
// and blanks, so that starts and line ends fall on every place of a 64-byte
// block: the search lands where reading line by line does.
TEST(LineStartSearch, LandsWhereReadingLineByLineLands) {
  std::mt19937 random(29);
  for (int round = 0; round < 200; ++round) {
    std::string region;
    while (region.size() < 2000) {
      const std::size_t length = random() % 151;
      for (std::size_t i = 0; i < length; ++i) region += "ZEC \r"[random() % 5];
      region += random() % 2 == 0 ? "\n" : "\r\n";
    }
    for (const std::string_view prefix : {"", "Z", "ZEC", "ZEC C"}) {
      for (const std::size_t wanted : {std::size_t{0}, prefix.size(), std::size_t{76}, std::size_t{140}}) {
        for (const std::size_t size : {region.size(), region.size() / 3}) {
          const std::string_view part = std::string_view(region).substr(0, size);
          EXPECT_EQ(Search(part, prefix, wanted), SearchLineByLine(part, prefix, wanted))
              << "round " << round << ", prefix \"" << prefix << "\", " << wanted << " characters, " << size
              << " bytes";
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorblin::platform
