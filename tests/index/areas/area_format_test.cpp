/*
 * Tests telling the three area file formats apart by content, and reading each format with its
 * matching reader. DetectAreaFormat looks at a file's lines and returns fidoconfig, CrashMail or
 * AREAS.BBS. ReadAreaConfigurationFile detects the format, then reads with that reader. It reports
 * Unknown, with a problem naming the file, when no kind fits. Several cases have lines that look
 * like another format's keywords, to pin down which clue decides.
 */
#include "index/areas/area_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "area_expectations.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

TEST(AreaFormatTest, TheKindOfFileIsRecognisedFromItsContent) {
  struct Case {
    const char* name;
    std::string content;
    AreaFormat format;
  };
  // 3000 blank lines before the first EchoArea check that detection does not give up after the
  // opening lines of a file.
  const std::string comments(3000, '\n');
  // An AREAS.BBS's first line is free text, so "Area 51 BBS" or "Link BBS of Springfield" there
  // does not make it CrashMail or fidoconfig. Link/Aka or NODE/AREAFIXINFO lines alone are enough
  // to tell a file that has no areas yet.
  const Case cases[] = {
      {"an EchoArea line", "# husky\nAddress 1:1/1\nEchoArea A x\n", AreaFormat::Fidoconfig},
      {"an include line first", "Include /etc/fido/areas\n", AreaFormat::Fidoconfig},
      {"an AREA line with a quoted tag", "; prefs\nSYSOP \"Me\"\nAREA \"A\" 1:1/1.0\n", AreaFormat::Crashmail},
      {"a NETMAIL line with a quoted tag", "netmail \"NETMAIL\" 1:1/1.0 MSG \"/x\"\n", AreaFormat::Crashmail},
      {"an origin line that reads like an area", "Area 51 BBS\nC:\\MSG\\A ECHO_A\n", AreaFormat::AreasBbs},
      {"base and tag lines", "Origin\n; note\nC:\\MSG\\A ECHO_A 1:1/1\n", AreaFormat::AreasBbs},
      {"passthrough lines only", "Origin\n## ECHO_A 1:1/1\n#C:\\MSG\\B ECHO_B\n", AreaFormat::AreasBbs},
      {"an EchoArea after many blank lines", comments + "EchoArea A x\n", AreaFormat::Fidoconfig},
      {"links before the areas", "# hub\nLink Downlink One\nAka 1:1/2\n", AreaFormat::Fidoconfig},
      {"nodes before the areas", "SYSOP \"Me\"\nNODE 1:1/2.0 \"\" \"\"\nAREAFIXINFO \"pw\" \"A\" \"\" \"\"\n",
       AreaFormat::Crashmail},
      {"an origin line that reads like a keyword", "Link BBS of Springfield\nC:\\MSG\\A ECHO_A\n",
       AreaFormat::AreasBbs},
  };
  // One scratch file, "config", is rewritten for each case, and Write returns its path for the
  // detector.
  platform::ScratchDirectory directory;
  for (const Case& c : cases) {
    const DetectedAreaFormat detected = DetectAreaFormat(directory.Write("config", c.content));
    EXPECT_EQ(detected.format, c.format) << c.name << ": " << detected.problem;
  }
}

TEST(AreaFormatTest, FilesOfNoKnownKindSayWhy) {
  struct Case {
    const char* name;
    std::string content;
    std::string problem;
  };
  // The binary case is built with an explicit length of 13 so the string keeps the NUL and the
  // "cd\n" after it. A plain literal would stop at the NUL.
  const Case cases[] = {
      {"empty", "", "not an area configuration"},
      {"only comments", "# just a note\n# and another\n", "not an area configuration"},
      {"one word a line", "Origin\nhello\nworld\n", "not an area configuration"},
      {"binary", std::string("Origin\nab\0cd\n", 13), "line 2: binary data"},
  };
  platform::ScratchDirectory directory;
  for (const Case& c : cases) {
    const fs::path file = directory.Write("config", c.content);
    const AreaConfigurationRead read = ReadAreaConfigurationFile(file);
    EXPECT_EQ(read.format, AreaFormat::Unknown) << c.name;
    testing::ExpectProblem(read.read, c.problem, c.name);
    // Each problem also names the file, so a user with several configurations can tell which one
    // failed.
    EXPECT_NE(read.read.problem.find(file.string()), std::string::npos) << c.name << ": names the file";
  }
}

TEST(AreaFormatTest, EachKindIsReadWithItsOwnReader) {
  const fs::path fixtures = fs::path(ZORBLIN_SOURCE_DIR) / "tests/index/areas/fixtures";
  struct Case {
    const char* file;
    AreaFormat format;
    // Each fixture holds a tag that only its own reader picks up. Finding it proves the matching
    // reader ran, not just that the format was named.
    const char* onlyThisReaderFinds;  // a tag the other readers would miss
  };
  const Case cases[] = {
      {"AREAS.BBS", AreaFormat::AreasBbs, "PASS_HASH"},
      {"fidoconfig", AreaFormat::Fidoconfig, "INCLUDED_ECHO"},
      {"crashmail.prefs", AreaFormat::Crashmail, "PASS_THRU"},
  };
  for (const Case& c : cases) {
    const AreaConfigurationRead read = ReadAreaConfigurationFile(fixtures / c.file);
    EXPECT_EQ(read.format, c.format) << c.file;
    EXPECT_TRUE(read.read.Ok()) << c.file << ": " << read.read.problem;
    EXPECT_TRUE(read.read.tags.Contains(c.onlyThisReaderFinds)) << c.file;
  }
}

}  // namespace
}  // namespace zorblin
