#include "platform/files/text_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/doubles/test_machine.h"

namespace zorblin::platform {
namespace {

std::vector<std::string> ReadAll(const std::string& content, std::size_t maxChars = 255,
                                 std::size_t bufferSize = 1024) {
  ScratchDirectory directory;
  const auto path = directory.Write("file.txt", content);
  TextReader reader(File::Open(path, File::Mode::Read), bufferSize);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine(maxChars));
  // A reader of the whole file a buffer at a time gets the same lines.
  TextReader whole(File::Open(path, File::Mode::Read), bufferSize);
  std::vector<std::string> taken;
  whole.ForEachLine(maxChars, [&taken](std::string_view line) { taken.emplace_back(line); });
  EXPECT_EQ(taken, lines) << "ForEachLine differs from ReadLine";
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReader, LineEndsAndTheEndOfText) {
  struct Case {
    std::string content;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},        // last line without a line end
      {"one\n\ntwo\n", {"one", "", "two"}},  // a blank line is a line
      {"\n", {""}},
      {"one\r\n\x1A" "after\r\n", {"one"}},  // Ctrl-Z ends the text
      {"one\x1A two", {"one"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR is not a line end
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.content), c.lines) << c.content;
}

// A format without the DOS rule reads a Ctrl-Z as a byte of its line; one
// with it can still say how many lines the mark left unread, across buffers.
TEST(TextReader, CtrlZAsTextOrAsTheEndWithTheLinesItLeftUnread) {
  struct Case {
    std::string content;
    Lines asText;
    std::uint64_t unreadAfterMark;
  };
  const std::string many = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }();
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}, 0},
      {"one\r\n\x1A", {"one", "\x1A"}, 0},                 // the usual DOS end mark
      {"one\r\n\x1A\r\n  \r\n\x1A\x1A", {"one", "\x1A", "  ", "\x1A\x1A"}, 0},
      {"one\x1A two\nthree\n", {"one\x1A two", "three"}, 2},  // the rest of its line counts
      {"a\n\x1A" + many, {}, 300},
      {std::string(1500, 'x') + "\n\x1A" + many, {}, 300},    // the mark in a later buffer
  };
  for (const Case& c : cases) {
    ScratchDirectory directory;
    const auto path = directory.Write("file.txt", c.content);
    TextReader asText(File::Open(path, File::Mode::Read), 1024, 0, TextReader::EndMark::IsText);
    Lines lines;
    while (!asText.AtEnd()) lines.emplace_back(asText.ReadLine(2000));
    if (!c.asText.empty()) {
      EXPECT_EQ(lines, c.asText) << c.content;
    }
    EXPECT_EQ(asText.LinesAfterEndMark(), 0U) << c.content;
    TextReader dos(File::Open(path, File::Mode::Read), 1024);
    while (!dos.AtEnd()) dos.ReadLine();
    EXPECT_EQ(dos.LinesAfterEndMark(), c.unreadAfterMark) << c.content;
  }
}

TEST(TextReader, LongLinesAreCutAndTheNextLineIsReadCorrectly) {
  const std::string longLine(300, 'x');
  EXPECT_EQ(ReadAll(longLine + "\r\nnext\r\n"), (Lines{std::string(255, 'x'), "next"}));
  EXPECT_EQ(ReadAll("abcdef\nxy\n", 3), (Lines{"abc", "xy"}));
}

TEST(TextReader, LinesLongerThanTheBufferAndAcrossBufferEdges) {
  const std::string huge(5000, 'h');
  EXPECT_EQ(ReadAll(huge + "\nafter\n" + huge, 255, 1024),
            (Lines{std::string(255, 'h'), "after", std::string(255, 'h')}));
  std::string many;
  Lines expected;
  for (int i = 0; i < 500; ++i) {
    expected.push_back("line " + std::to_string(i));
    many += expected.back() + "\r\n";
  }
  EXPECT_EQ(ReadAll(many, 255, 1024), expected);
}

// A line longer than the buffer is cut before its line end is seen: a CR
// standing at the cut is a byte of the line, read a line or a buffer at a time.
TEST(TextReader, ACarriageReturnAtTheCutOfAVeryLongLineStays) {
  const std::string huge = std::string(254, 'h') + "\r" + std::string(3000, 'h');
  EXPECT_EQ(ReadAll(huge + "\r\nnext\r\n", 255, 1024), (Lines{std::string(254, 'h') + "\r", "next"}));
  EXPECT_EQ(ReadAll("short\r\n" + huge, 255, 1024), (Lines{"short", std::string(254, 'h') + "\r"}));
}

// The search must land where reading line by line would: the same line, the
// same number of lines passed, the same following lines.
struct SkipOutcome {
  bool found = false;
  std::uint64_t linesPassed = 0;
  std::string line, next;
  friend bool operator==(const SkipOutcome&, const SkipOutcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const SkipOutcome& o) {
  return out << (o.found ? "found [" : "none [") << o.line << "] after " << o.linesPassed << " lines, next [" << o.next
             << "]";
}

SkipOutcome ByLines(const std::string& content, const std::string& prefix, std::size_t minLength) {
  ScratchDirectory directory;
  TextReader reader(File::Open(directory.Write("f.txt", content), File::Mode::Read), 1024);
  SkipOutcome outcome;
  while (!reader.AtEnd()) {
    const std::string line(reader.ReadLine(255));
    if (line.size() >= minLength && line.starts_with(prefix)) {
      outcome.found = true;
      outcome.line = line;
      if (!reader.AtEnd()) outcome.next = reader.ReadLine(255);
      return outcome;
    }
    ++outcome.linesPassed;
  }
  return outcome;
}

// `mapWindow` 0 reads the file; otherwise it is mapped so many bytes at a
// time, each mapped window searched a buffer (1024 bytes) at a time.
SkipOutcome BySkipping(const std::string& content, const std::string& prefix, std::size_t minLength,
                       std::size_t mapWindow = 0) {
  ScratchDirectory directory;
  TextReader reader(File::Open(directory.Write("f.txt", content), File::Mode::Read), 1024, mapWindow);
  SkipOutcome outcome;
  const auto result =
      reader.SkipToLineStartingWith(prefix, minLength, 255, outcome.linesPassed, [](std::uint64_t) { return true; });
  if (result == TextReader::SkipResult::Found) {
    outcome.found = true;
    outcome.line = reader.ReadLine(255);
    if (!reader.AtEnd()) outcome.next = reader.ReadLine(255);
  }
  return outcome;
}

TEST(TextReader, SkippingToALineFindsWhatReadingLineByLineFinds) {
  const std::string header = "ZEC " + std::string(76, 'h');
  const std::string longLine = "ZEC " + std::string(3000, 'x');  // longer than the buffer
  struct Case {
    std::string content;
    std::string prefix;
  };
  std::vector<Case> cases = {
      {"", "ZEC"},
      {header, "ZEC"},  // the first line, no line end
      {header + "\r\nnext\r\n", "ZEC"},
      {"ZEC short\r\n" + header + "\r\nafter\r\n", "ZEC"},  // too short first
      {"a\nb\nc\n", "ZEC"},
      {"a\r\n" + std::string(75, 'Z') + "\r\n" + header + "\n", "ZEC"},  // 75 characters are too few
      {"a\n\x1A" + header + "\n", "ZEC"},  // nothing after Ctrl-Z
      {"a\n" + header.substr(0, 40) + "\x1A" + header.substr(40), "ZEC"},
      {"a\n" + longLine + "\nb\n" + header + "\n", "ZEC"},
      {"a\n" + std::string(3000, 'y') + "\n" + header + "\r\nz", "ZEC"},
      {"xZEC" + std::string(80, 'x') + "\n" + header + "\n", "ZEC"},  // only at a line start
      {"a\r\n" + header + "\r", "ZEC"},  // a CR before the end is no character
      {"a\nb\n" + header + "\n", ""},    // any line long enough
  };
  // Headers at every place around the buffer's edges.
  for (int pad = 1000; pad < 1030; ++pad) {
    cases.push_back({std::string(static_cast<std::size_t>(pad), '.') + "\n" + header + "\r\ntail\r\n", "ZEC"});
    cases.push_back({"l1\n" + std::string(static_cast<std::size_t>(pad), '.') + "\r\n" + header, "ZEC"});
  }
  std::string many;
  for (int i = 0; i < 500; ++i) many += "Z" + std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
  cases.push_back({many + header + "\n" + many, "ZEC"});
  cases.push_back({many, "ZEC"});
  for (const Case& c : cases) {
    for (std::size_t minLength : {std::size_t{0}, std::size_t{76}}) {
      const SkipOutcome expected = ByLines(c.content, c.prefix, minLength);
      for (std::size_t mapWindow : {std::size_t{0}, std::size_t{4096}}) {
        EXPECT_EQ(BySkipping(c.content, c.prefix, minLength, mapWindow), expected)
            << "[" << c.content.substr(0, 120) << "] prefix [" << c.prefix << "] minimum " << minLength
            << " window " << mapWindow;
      }
    }
  }
}

// Lines of every length up to 120, LF and CR LF, about 60 KB: many windows
// of a few pages, each searched in many steps.
std::string Filler(unsigned seed) {
  std::string text;
  for (int i = 0; text.size() < 60000; ++i) {
    seed = seed * 1103515245u + 12345u;
    text += "l" + std::to_string(i) + std::string((seed >> 16) % 120, '.') + ((seed >> 8) % 3 == 0 ? "\r\n" : "\n");
  }
  return text;
}

TEST(TextReader, SkippingThroughMappedWindowsFindsWhatReadingLineByLineFinds) {
  const std::string header = "ZEC " + std::string(76, 'h');
  const std::string filler = Filler(7);
  std::vector<std::string> contents = {filler, filler + header, filler + header + "\r\n"};
  // The header after every so many bytes, so that it falls on step and
  // window edges (at a line start: the filler's lines end there).
  for (std::size_t at = 0; at < filler.size(); at += 997) {
    const std::size_t lineStart = filler.find('\n', at) + 1;
    contents.push_back(filler.substr(0, lineStart) + header + "\n" + filler.substr(lineStart));
  }
  // A Ctrl-Z, a line longer than a window and one longer than a step, each
  // before the header; a file of whole pages with the header last.
  contents.push_back(filler + "\x1A" + header + "\n");
  contents.push_back(filler.substr(0, 30000) + "\x1A\n" + header + "\n");
  contents.push_back(filler.substr(0, 20000) + std::string(20000, 'L') + "\n" + header + "\n" + filler);
  contents.push_back(filler.substr(0, 20000) + std::string(2000, 'L') + "\n" + header + "\n" + filler);
  std::string pages = filler.substr(0, 4096 * 12 - header.size() - 1) + "\n" + header;
  contents.push_back(pages);
  for (const std::string& content : contents) {
    for (std::size_t mapWindow : {std::size_t{4096}, std::size_t{12288}}) {
      for (const std::string prefix : {"ZEC", ""}) {
        const std::size_t minLength = prefix.empty() ? 119 : 76;
        EXPECT_EQ(BySkipping(content, prefix, minLength, mapWindow), ByLines(content, prefix, minLength))
            << content.size() << " bytes, window " << mapWindow << ", prefix [" << prefix << "]";
      }
    }
  }
}

bool IsMapped(const std::filesystem::path& path) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.ends_with(" " + path.string())) return true;
  }
  return false;
}

TEST(TextReader, AMappedFileThatShrinksDuringTheSearchOnlyEndsItsText) {
  ScratchDirectory directory;
  const std::string filler = Filler(11);
  const auto path = directory.Write("f.txt", filler + "ZEC found\n");
  for (const std::uintmax_t shrunkTo : {std::uintmax_t{0}, std::uintmax_t{5000}}) {
    std::filesystem::resize_file(path, 0);
    std::ofstream(path, std::ios::binary) << filler << "ZEC found\n";
    TextReader reader(File::Open(path, File::Mode::Read), 1024, 16384);
    bool mapped = false;
    std::uint64_t passed = 0;
    const auto result = reader.SkipToLineStartingWith("ZEC", 0, 255, passed, [&](std::uint64_t) {
      // Between two steps of the same window: the pages past the new end
      // are gone from under the mapping.
      if (!mapped) std::filesystem::resize_file(path, shrunkTo);
      mapped = mapped || IsMapped(path);
      return true;
    });
    EXPECT_TRUE(mapped);
    EXPECT_EQ(result, TextReader::SkipResult::End) << shrunkTo;
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(TextReader, SkippingHearsProgressAndStopsWhenTold) {
  ScratchDirectory directory;
  std::string content;
  for (int i = 0; i < 2000; ++i) content += "line " + std::to_string(i) + "\n";
  TextReader reader(File::Open(directory.Write("f.txt", content), File::Mode::Read), 1024);
  std::vector<std::uint64_t> heard;
  std::uint64_t passed = 0;
  const auto result = reader.SkipToLineStartingWith("none", 0, 255, passed, [&](std::uint64_t lines) {
    heard.push_back(lines);
    return heard.size() < 3;
  });
  EXPECT_EQ(result, TextReader::SkipResult::Stopped);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_LT(heard[0], heard[1]);
  EXPECT_EQ(passed, heard.back());
  // The reader stands on the line after the last one passed.
  EXPECT_EQ(reader.ReadLine(255), "line " + std::to_string(passed));
}

}  // namespace
}  // namespace zorblin::platform
