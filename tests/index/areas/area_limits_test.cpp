/*
 * Tests the bounds that all three area readers keep: the area count, the 4096-character line cut,
 * the byte size, the file count and include depth, binary data, and files that are not ordinary.
 * Each Format pairs a reader with its head text and an area-line builder. One test body can then
 * write and read the same areas in every format. Passing {} as limits uses the defaults, and a
 * test that needs a tighter bound lowers a single field.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "area_expectations.h"
#include "index/areas/areas_bbs.h"
#include "index/areas/crashmail_prefs.h"
#include "index/areas/fidoconfig.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::ExpectProblem;
using testing::ExpectTags;

using Reader = AreaRead (*)(const fs::path&, const AreaReadLimits&);

// One format under test: head is the text that must precede the areas, and line builds one area
// line for a tag, without a line end.
struct Format {
  const char* name;
  Reader reader;
  std::string head;                         // what comes before the areas
  std::string (*line)(const std::string&);  // an area line for a tag
};

// ReadFidoconfig also takes an environment and has default arguments, so it cannot convert to the
// two-parameter Reader pointer. This wrapper fixes the signature.
AreaRead ReadFidoconfigAlone(const fs::path& file, const AreaReadLimits& limits) {
  return ReadFidoconfig(file, limits);
}

const Format kFormats[] = {
    {"AREAS.BBS", ReadAreasBbs, "Origin line\n", [](const std::string& tag) { return "C:\\MSG\\" + tag + " " + tag; }},
    {"fidoconfig", ReadFidoconfigAlone, "", [](const std::string& tag) { return "EchoArea " + tag + " Passthrough"; }},
    {"CrashMail", ReadCrashmailPrefs, "", [](const std::string& tag) { return "AREA \"" + tag + "\" 1:1/1.0"; }},
};

std::string Areas(const Format& format, int count) {
  std::string text = format.head;
  for (int n = 0; n < count; ++n) text += format.line("ECHO_" + std::to_string(n)) + "\r\n";
  return text;
}

TEST(AreaReadLimitsTest, AHundredThousandAreasAreReadInEveryFormat) {
  platform::ScratchDirectory directory;
  for (const Format& format : kFormats) {
    // The default limits accept 100,000 areas with no warning, and the last tag is present, so
    // nothing is cut short.
    const AreaRead read = format.reader(directory.Write("big", Areas(format, 100'000)), {});
    EXPECT_TRUE(read.Ok()) << format.name << ": " << read.problem;
    EXPECT_EQ(read.warning, "") << format.name;
    EXPECT_EQ(read.tags.Size(), 100'000u) << format.name;
    EXPECT_TRUE(read.tags.Contains("ECHO_99999")) << format.name;
  }
}

TEST(AreaReadLimitsTest, MoreAreasThanTheLimitMakeTheFileUnusable) {
  platform::ScratchDirectory directory;
  AreaReadLimits limits;
  // With maxAreas at 10, exactly ten areas pass and eleven fail, so the limit is inclusive, and
  // exceeding it refuses the whole file rather than truncating it.
  limits.maxAreas = 10;
  for (const Format& format : kFormats) {
    ExpectTags(format.reader(directory.Write("ten", Areas(format, 10)), limits), {"ECHO_0", "ECHO_1", "ECHO_2",
               "ECHO_3", "ECHO_4", "ECHO_5", "ECHO_6", "ECHO_7", "ECHO_8", "ECHO_9"}, format.name);
    ExpectProblem(format.reader(directory.Write("eleven", Areas(format, 11)), limits), "more than 10 areas",
                  format.name);
  }
}

TEST(AreaReadLimitsTest, AnOverLongLineIsCutItsRestSkippedAndTheFirstOneNoted) {
  platform::ScratchDirectory directory;
  const std::string junk(3'000'000, 'x');
  for (const Format& format : kFormats) {
    // A tag at the head of a line with thousands of links, then a line of
    // megabytes: both are bounded, and the lines after them are read.
    std::string links;
    // 2000 links add 20,890 characters (7 per " 1:234/" prefix plus 6,890 digits), far past 4096.
    // The tag at the head of the line survives the cut.
    for (int n = 0; n < 2000; ++n) links += " 1:234/" + std::to_string(n);
    const std::string text =
        format.head + format.line("LONG_LINKS") + links + "\n" + junk + "\n" + format.line("AFTER") + "\n";
    const AreaRead read = format.reader(directory.Write("long", text), {});
    ExpectTags(read, {"LONG_LINKS", "AFTER"}, format.name);
    const std::string line = format.head.empty() ? "1" : "2";
    EXPECT_NE(read.warning.find("long line " + line + ": longer than 4096 characters, the rest of it skipped"),
              std::string::npos)
        << format.name << ": " << read.warning;
  }
}

TEST(AreaReadLimitsTest, BinaryJunkIsRefused) {
  platform::ScratchDirectory directory;
  // A fixed seed makes the random bytes the same on every run.
  std::mt19937 random(15);
  std::string junk(200'000, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xFF);
  for (int n = 0; n < 10; ++n) junk[static_cast<std::size_t>(n)] = 'a';  // no line end or Ctrl-Z before it
  junk[10] = '\0';
  for (const Format& format : kFormats) {
    ExpectProblem(format.reader(directory.Write("junk", "\n" + junk), {}), "line 2: binary data", format.name);
  }
}

TEST(AreaReadLimitsTest, FilesThatAreNotOrdinaryOrTooLargeAreRefused) {
  platform::ScratchDirectory directory;
  const fs::path fifo = directory.Path() / "fifo";
  // A named pipe would block a reader that opened it blindly, so the reader must refuse it as not
  // an ordinary file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(directory.Path() / "dir");
  AreaReadLimits small;
  // With a 1 MiB limit, even the smallest of the 40,000-area files is too big. The CrashMail one
  // is 1,068,890 bytes, against 1,048,576.
  small.maxBytes = 1 << 20;
  for (const Format& format : kFormats) {
    ExpectProblem(format.reader(fifo, {}), "fifo: not an ordinary file", format.name);
    ExpectProblem(format.reader(directory.Path() / "dir", {}), "dir: not an ordinary file", format.name);
    ExpectProblem(format.reader(directory.Path() / "none", {}), "none: file not found", format.name);
    ExpectProblem(format.reader(directory.Write("huge", Areas(format, 40'000)), small), "larger than 1 MB",
                  format.name);
  }
}

TEST(AreaReadLimitsTest, IncludesCountAgainstTheByteAndFileLimits) {
  platform::ScratchDirectory directory;
  // The included file is about 600,000 bytes. Included once, the total fits in 1 MiB, while two
  // includes total about 1.2 MB.
  directory.Write("areas", std::string(600'000, '#') + "\nEchoArea A x\n");
  AreaReadLimits limits;
  limits.maxBytes = 1 << 20;
  ExpectTags(ReadFidoconfig(directory.Write("once", "include areas\n"), limits), {"A"}, "once");
  ExpectProblem(ReadFidoconfig(directory.Write("twice", "include areas\ninclude areas\n"), limits),
                "larger than 1 MB", "twice");
  limits.maxBytes = 64 << 20;
  // The main file and three includes make four files, one more than maxFiles. Repeat includes of
  // one file each count.
  limits.maxFiles = 3;
  ExpectProblem(ReadFidoconfig(directory.Write("many", "include areas\ninclude areas\ninclude areas\n"), limits),
                "more than 3 files", "many");
}

}  // namespace
}  // namespace zorblin
