#include "platform/files/text_reader.h"

#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace zorblin::platform
