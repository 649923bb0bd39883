/*
 * Tests the three area readers, ReadAreasBbs, ReadFidoconfig and ReadCrashmailPrefs. The tests
 * cover which lines give echo tags, how the zones of an area's addresses place it in a network,
 * which addresses count as links, and fidoconfig's own file areas. They also cover fidoconfig
 * includes: relative and absolute paths, [variables] from set lines or the environment, loops,
 * depth, backticks. Tags are matched without regard to letter case, and one echo written twice is
 * one tag. Most cases run a reader with default limits on one rewritten scratch file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "area_expectations.h"
#include "index/areas/areas_bbs.h"
#include "index/areas/crashmail_prefs.h"
#include "index/areas/fidoconfig.h"
#include "platform/doubles/map_environment.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::ExpectProblem;
using testing::ExpectTags;

const fs::path kFixtures = fs::path(ZORBLIN_SOURCE_DIR) / "tests/index/areas/fixtures";

struct TagCase {
  const char* name;
  std::string content;
  std::vector<std::string> tags;
};

using Reader = AreaRead (*)(const fs::path&, const AreaReadLimits&);

// Each case rewrites the same "config" file, reads it with default limits and expects exactly its
// tags, no more.
void RunTagCases(Reader reader, const std::vector<TagCase>& cases) {
  platform::ScratchDirectory directory;
  for (const TagCase& c : cases) {
    ExpectTags(reader(directory.Write("config", c.content), {}), c.tags, c.name);
  }
}

// Each format names the addresses of an area on its line: the zones tell
// which network's list shows it as linked here. An area that names none is
// linked in every network.
TEST(AreaNetworksTest, TheZonesOfAnAreasAddressesTellItsNetworkInEachFormat) {
  struct Case {
    const char* name;
    Reader reader;
    std::string content;
  };
  // AREAS.BBS ANYWHERE names only "234/5", an address without a zone, and CrashMail ANYWHERE names
  // none. Such areas count as linked in every network. The "@fsxnet" suffix on 21:1/100 still
  // reads as zone 21.
  const Case cases[] = {
      {"AREAS.BBS", ReadAreasBbs,
       "Origin\nC:\\MSG\\A COMMON 1:234/5 2:250/12\nC:\\MSG\\F FSX_GEN 21:1/100@fsxnet\n"
       "C:\\MSG\\B ANYWHERE 234/5\n"},
      {"fidoconfig", [](const fs::path& file, const AreaReadLimits& limits) { return ReadFidoconfig(file, limits); },
       "EchoArea COMMON /msg/common -b Jam -a 1:234/56 1:234/5\n"
       "EchoArea FSX_GEN /msg/fsx -b Jam -a 21:1/105 21:1/100\nEchoArea ANYWHERE /msg/any -b Jam\n"},
      {"CrashMail", ReadCrashmailPrefs,
       "AREA COMMON 1:234/56 JAM /msg/common\nAREA \"FSX_GEN\" 21:1/105 JAM /msg/fsx\n"
       "EXPORT 21:1/100\nAREA ANYWHERE\n"},
  };
  // Builds a predicate that accepts one zone number, the form ContainsIn takes.
  const auto zone = [](std::uint16_t wanted) { return [wanted](std::uint16_t z) { return z == wanted; }; };
  platform::ScratchDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AreaRead read = c.reader(directory.Write("config", c.content), {});
    ASSERT_TRUE(read.Ok()) << read.problem;
    EXPECT_TRUE(read.tags.ContainsIn("COMMON", zone(1)));
    // Lower case and a trailing space still name COMMON, so this false shows COMMON is absent from
    // zone 21, not a mismatched name.
    EXPECT_FALSE(read.tags.ContainsIn("common ", zone(21)));
    EXPECT_TRUE(read.tags.ContainsIn("FSX_GEN", zone(21)));
    EXPECT_FALSE(read.tags.ContainsIn("FSX_GEN", zone(1)));
    // ANYWHERE names no zoned address, so it is found in zone 21 and in zone 1 alike.
    EXPECT_TRUE(read.tags.ContainsIn("ANYWHERE", zone(21)));
    EXPECT_TRUE(read.tags.ContainsIn("ANYWHERE", zone(1)));
    EXPECT_FALSE(read.tags.ContainsIn("NOT_THERE", zone(1)));
    EXPECT_TRUE(read.tags.Contains("FSX_GEN"));
  }
}

// Each format names an area's links: CrashMail in EXPORT lines after the
// AREA line (with their marks of rights), fidoconfig after the base and
// its options (the "-a" AKA and the values of other options are no links),
// AREAS.BBS after the tag, the short forms read against the address before.
TEST(AreaLinksTest, TheAreasLinkedWithANodeInEachFormat) {
  struct Case {
    const char* name;
    Reader reader;
    std::string content;
  };
  // Short forms are read against the address before them: "200" after 2:5020/100 is 2:5020/200,
  // "300.1" is 2:5020/300.1, and "5020/100" after 2:5020/200 takes zone 2. In fidoconfig the
  // values of -a, -d, -g and -lr are skipped. In CrashMail the AREA line's address is our own, and
  // the ! and % marks on EXPORT still give links.
  const Case cases[] = {
      {"AREAS.BBS", ReadAreasBbs,
       "Origin\nC:\\MSG\\A ECHO_A 2:5020/100 200 300.1\nC:\\MSG\\C ECHO_C 2:5020/200 5020/100\n"
       "C:\\MSG\\D ECHO_D 2:5020/1000\nC:\\MSG\\E ECHO_E\n"},
      {"fidoconfig", [](const fs::path& file, const AreaReadLimits& limits) { return ReadFidoconfig(file, limits); },
       "EchoArea ECHO_A /msg/a -b Jam -a 2:5020/999 2:5020/100 200 300.1\n"
       "EchoArea ECHO_C /msg/c -d \"To 2:5020/7 100\" -a 2:5020/100 -g 5 2:5020/200 5020/100 -lr 100\n"
       "EchoArea ECHO_D /msg/d -a 2:5020/100 2:5020/1000\nEchoArea ECHO_E /msg/e -b Jam\n"},
      {"CrashMail", ReadCrashmailPrefs,
       "AREA ECHO_A 2:5020/999 JAM /msg/a\nEXPORT 2:5020/100 200 300.1\n"
       "AREA \"ECHO_C\" 2:5020/100 JAM /msg/c\nEXPORT !2:5020/200\nEXPORT %2:5020/100\n"
       "AREA ECHO_D 2:5020/100 JAM /msg/d\nEXPORT 2:5020/1000\nAREA ECHO_E 2:5020/999 JAM /msg/e\n"},
  };
  platform::ScratchDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AreaRead read = c.reader(directory.Write("config", c.content), {});
    ASSERT_TRUE(read.Ok()) << read.problem;
    EXPECT_TRUE(read.tags.HasLinks());
    // Addresses are zone, net, node, point. ECHO_D is absent here because its link 2:5020/1000
    // must match the node exactly.
    EXPECT_EQ(read.tags.LinkedWith({2, 5020, 100, 0}), (std::vector<std::string>{"ECHO_A", "ECHO_C"}));
    EXPECT_EQ(read.tags.LinkedWith({2, 5020, 200, 0}), (std::vector<std::string>{"ECHO_A", "ECHO_C"}));
    // 2:300/0 links nothing, so "300.1" was read as node 300, point 1 in net 5020, never as net
    // 300.
    EXPECT_EQ(read.tags.LinkedWith({2, 300, 0, 0}), std::vector<std::string>{});
    EXPECT_EQ(read.tags.LinkedWith({2, 5020, 300, 1}), std::vector<std::string>{"ECHO_A"});
    EXPECT_EQ(read.tags.LinkedWith({2, 5020, 999, 0}), std::vector<std::string>{}) << "our own AKA is no link";
    EXPECT_EQ(read.tags.LinkedWith({2, 5020, 7, 0}), std::vector<std::string>{}) << "a description is no link";
  }
}

TEST(AreasBbsTest, TheExampleSystemsFile) {
  ExpectTags(ReadAreasBbs(kFixtures / "AREAS.BBS"),
             {"NETMAIL", "FIDOSYSOP", "MUFFIN", "ECHO_MIX", "PASS_THRU", "PASS_P", "PASS_HASH"}, "AREAS.BBS");
}

TEST(AreasBbsTest, TagsOfEachKindOfLine) {
  // "P" and a leading "#" or "##" mark passthrough areas that still give tags. The "\x1A" literal
  // is split from "C:" because C is a hex digit and would join the escape. A control byte drops
  // that tag without failing the file.
  RunTagCases(ReadAreasBbs, {
      {"the first line is the origin line", "C:\\MSG\\ORIGIN ORIGIN_LIKE\nC:\\MSG\\A ECHO_A\n", {"ECHO_A"}},
      {"comments and blank lines", "Origin\n; C:\\MSG\\X NOT_ME\n\n   \n  ;C:\\MSG\\Y NOT_ME_EITHER\nP ECHO_A\n",
       {"ECHO_A"}},
      {"odd spacing and tabs", "Origin\r\n \t C:\\MSG\\A \t\t echo_a\t1:1/1  \r\nC:\\MSG\\B  ECHO_B\r\n",
       {"ECHO_A", "ECHO_B"}},
      {"a line of one word has no tag", "Origin\nC:\\MSG\\ALONE\n", {}},
      {"passthrough areas", "Origin\n## PASS_A 1:1/1\nP PASS_B\n#C:\\MSG\\C PASS_C\n", {"PASS_A", "PASS_B", "PASS_C"}},
      {"the same echo twice is one tag", "Origin\nC:\\A ECHO_A\nC:\\B echo_a\n", {"ECHO_A"}},
      {"a Ctrl-Z ends the text", "Origin\nC:\\A ECHO_A\n\x1A" "C:\\B ECHO_B\n", {"ECHO_A"}},
      {"control bytes are no tag", "Origin\nC:\\A EC\x01HO\nC:\\B ECHO_B\n", {"ECHO_B"}},
      {"only an origin line", "Origin\n", {}},
  });
}

TEST(FidoconfigTest, TheExampleSystemsFileAndItsInclude) {
  ExpectTags(ReadFidoconfig(kFixtures / "fidoconfig"),
             {"FIDOSYSOP", "MUFFIN", "TABBED_ECHO", "PASS_THRU", "TRAILING", "INCLUDED_ECHO"}, "fidoconfig");
}

TEST(FidoconfigTest, TagsOfEachKindOfLine) {
  // The lambda wraps ReadFidoconfig's default arguments into the Reader shape. "#" starts a
  // comment only as a word of its own. A backtick tag gives no tag and runs nothing, and the next
  // line is still read.
  RunTagCases([](const fs::path& file, const AreaReadLimits& limits) { return ReadFidoconfig(file, limits); }, {
      {"the keyword in any case", "EchoArea A x\nECHOAREA B x\nechoarea c x\neChOaReA D x\n", {"A", "B", "C", "D"}},
      {"comments", "# EchoArea NOT_ME x\n#EchoArea NOT_ME_EITHER\n  # indented comment\nEchoArea A x # note\n",
       {"A"}},
      {"a # inside a word is no comment", "EchoArea ECHO#1 /msg/echo#1\n", {"ECHO#1"}},
      {"passthrough areas", "EchoArea PASS Passthrough 1:1/1\nEchoArea PASS2 passthrough\n", {"PASS", "PASS2"}},
      {"other areas are not echos",
       "NetmailArea NETMAIL x\nBadArea BAD x\nDupeArea DUPES x\nLocalArea LOCAL x\nEchoAreaDefault -b Squish\n",
       {}},
      {"odd spacing", "\t EchoArea\t\tSPACED   x\r\n", {"SPACED"}},
      {"a keyword without a tag", "EchoArea\nEchoArea A x\n", {"A"}},
      {"backtick text is never run", "EchoArea `touch ran` x\nEchoArea A x\n", {"A"}},
  });
}

// A tick processor's file areas are read from the same file, apart from the
// echos: a FileArea is never an echo, nor an EchoArea a file echo.
TEST(FidoconfigTest, FileAreasAreASetOfTheirOwn) {
  platform::ScratchDirectory directory;
  directory.Write("files", "FileArea FSX_DAT /files/fsxdat -a 21:1/105 21:1/100\n");
  const AreaRead read = ReadFidoconfig(
      directory.Write("config",
                      "EchoArea FIDOSYSOP /msg/fidosysop -b Jam 2:5020/100\n"
                      "FileArea NODEDIFF /files/nodediff -d \"Nodelist diffs 2:5020/7\" -g A 2:5020/100\n"
                      "fileArea fidonews Passthrough\n"
                      "# FileArea NOT_ME /files/x\n"
                      "FileAreaDefault -lr 0\n"
                      "FileArea\n"
                      "include files\n"));
  // ExpectTags checks only echo tags. The three file areas stay out of them, and FIDOSYSOP stays
  // out of fileTags.
  ExpectTags(read, {"FIDOSYSOP"}, "echos");
  // NODEDIFF, fidonews (keyword in any case) and FSX_DAT from the include give three file tags.
  // The commented line, FileAreaDefault and the bare FileArea give none.
  EXPECT_EQ(read.fileTags.Size(), 3U);
  for (const char* tag : {"NODEDIFF", "FIDONEWS", "FSX_DAT"}) EXPECT_TRUE(read.fileTags.Contains(tag)) << tag;
  EXPECT_FALSE(read.fileTags.Contains("FIDOSYSOP"));
  EXPECT_FALSE(read.tags.Contains("NODEDIFF"));
  // Each file area is in the network of the addresses its line names.
  const auto inZone = [](std::uint16_t wanted) { return [wanted](std::uint16_t zone) { return zone == wanted; }; };
  EXPECT_TRUE(read.fileTags.ContainsIn("FSX_DAT", inZone(21)));
  EXPECT_FALSE(read.fileTags.ContainsIn("FSX_DAT", inZone(2)));
  // NODEDIFF's link 2:5020/100 puts it in zone 2. The address inside its -d description is not
  // read as a link.
  EXPECT_TRUE(read.fileTags.ContainsIn("NODEDIFF", inZone(2)));
}

class FidoconfigIncludeTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& content) { return directory.Write(name, content); }
  platform::ScratchDirectory directory;
};

// "include more" in sub/areas resolves beside that file, to sub/more, not beside config. INCLUDE
// matches in any case, and a quoted absolute path is taken as given.
TEST_F(FidoconfigIncludeTest, IncludesAreFollowedBesideTheIncludingFileOrByAbsolutePath) {
  Write("sub/areas", "EchoArea SUB_ECHO x\ninclude more\n");
  Write("sub/more", "EchoArea MORE_ECHO x\n");
  const fs::path absolute = Write("elsewhere", "EchoArea ABSOLUTE_ECHO x\n");
  const fs::path main =
      Write("config", "EchoArea MAIN x\nINCLUDE sub/areas\ninclude \"" + absolute.string() + "\"\n");
  ExpectTags(ReadFidoconfig(main), {"MAIN", "SUB_ECHO", "MORE_ECHO", "ABSOLUTE_ECHO"}, "includes");
}

TEST_F(FidoconfigIncludeTest, IncludesNameVariablesOfSetLinesOrOfTheEnvironment) {
  Write("sub/areas", "EchoArea SUB_ECHO x\n");
  Write("home/more", "EchoArea HOME_ECHO x\n");
  platform::MapEnvironment environment;
  environment.Set("FIDO_HOME", (directory.Path() / "home").string());
  environment.Set("AREADIR", "not/this/one");
  const fs::path main = Write("config",
                              "set AreaDir = \"sub\"\nSet noequals\ninclude [areadir]/areas\n"
                              "include [FIDO_HOME]/more\n");
  ExpectTags(ReadFidoconfig(main, {}, &environment), {"SUB_ECHO", "HOME_ECHO"}, "set and environment");
  ExpectProblem(ReadFidoconfig(main), "config line 4: include names [FIDO_HOME], which is not set",
                "without the environment");
  ExpectProblem(ReadFidoconfig(Write("unset", "include [NOPE]/areas\n"), {}, &environment),
                "unset line 1: include names [NOPE], which is not set", "unknown variable");
}

// config includes a, common and a again, so common is read three times without a loop, since each
// read finishes before the next starts. The repeats collapse to one COMMON.
TEST_F(FidoconfigIncludeTest, ASecondIncludeOfTheSameFileOutsideALoopIsRead) {
  Write("common", "EchoArea COMMON x\n");
  Write("a", "include common\n");
  ExpectTags(ReadFidoconfig(Write("config", "include a\ninclude common\ninclude a\n")), {"COMMON"}, "twice");
}

TEST_F(FidoconfigIncludeTest, IncludeFaultsMakeTheConfigurationUnusable) {
  Write("self", "EchoArea A x\ninclude self\n");
  Write("ping", "EchoArea PING x\ninclude pong\n");
  Write("pong", "EchoArea PONG x\ninclude ping\n");
  Write("target", "EchoArea T x\ninclude alias\n");
  fs::create_symlink(directory.Path() / "target", directory.Path() / "alias");
  Write("d1", "include d2\n");
  Write("d2", "include d3\n");
  Write("d3", "include d4\n");
  Write("d4", "EchoArea DEEP x\n");
  Write("ticks", "include `touch " + (directory.Path() / "ran").string() + "`\n");
  Write("missing", "EchoArea A x\ninclude nowhere\n");
  Write("empty", "include\n");
  struct Case {
    const char* file;
    std::string problem;
  };
  // The symlink alias leads back to target under another name, and the loop is still caught. The
  // depth count includes the first file: d1 to d4 is four files, so a limit of 3 fails when d3
  // includes d4, and a limit of 4 passes.
  const Case cases[] = {
      {"self", "self line 2: include loop"},
      {"ping", "pong line 2: include loop"},
      {"target", "target line 2: include loop"},  // found by identity, not by name
      {"d1", "d3 line 1: includes nested deeper than 3"},
      {"ticks", "ticks line 1: include runs a command in backticks"},
      {"missing", "nowhere: file not found"},
  };
  AreaReadLimits limits;
  limits.maxIncludeDepth = 3;
  for (const Case& c : cases) ExpectProblem(ReadFidoconfig(directory.Path() / c.file, limits), c.problem, c.file);
  // The backtick include is refused before anything runs, so no "ran" file appears.
  EXPECT_FALSE(directory.Exists("ran")) << "the command in backticks ran";
  // An include with no file name is skipped and is no error.
  ExpectTags(ReadFidoconfig(directory.Path() / "empty", limits), {}, "an include without a name is ignored");
  limits.maxIncludeDepth = 4;
  ExpectTags(ReadFidoconfig(directory.Path() / "d1", limits), {"DEEP"}, "within the depth limit");
}

TEST(CrashmailPrefsTest, TheExampleSystemsFile) {
  ExpectTags(ReadCrashmailPrefs(kFixtures / "crashmail.prefs"), {"FIDOSYSOP", "MUFFIN", "PASS_THRU"},
             "crashmail.prefs");
}

// UNCONFIRMED leaves out the area it follows, U and V, while W is kept. BAD, DEFAULT and
// default_ab give no tag, while DEFAULTS_ECHO is kept. An AREA whose only other line is EXPORT,
// with no message base, is still an echo.
TEST(CrashmailPrefsTest, TagsOfEachKindOfLine) {
  RunTagCases(ReadCrashmailPrefs, {
      {"the keyword in any case", "AREA \"A\" 1:1/1.0 MSG \"/a\"\narea \"b\" 1:1/1.0\nArea \"C\" 1:1/1.0\n",
       {"A", "B", "C"}},
      {"comments and blank lines", "; AREA \"NOT_ME\" 1:1/1.0\n\n  ;AREA \"NOR_ME\"\nAREA \"A\" 1:1/1.0\n", {"A"}},
      {"an unquoted tag", "AREA PLAIN 1:1/1.0\n", {"PLAIN"}},
      {"odd spacing", "  \tAREA\t \"SPACED\"\t1:1/1.0\r\n", {"SPACED"}},
      {"passthrough areas have no message base", "AREA \"PASS\" 1:1/1.0\nEXPORT %1:1/2.0\n", {"PASS"}},
      {"an unconfirmed area is left out, and only that one",
       "AREA \"U\" 1:1/1.0\nEXPORT %1:1/2.0\nUNCONFIRMED\nAREA \"V\" 1:1/1.0\nunconfirmed\nAREA \"W\" 1:1/1.0\n",
       {"W"}},
      {"the bad area, the templates, netmail and local areas",
       "AREA \"BAD\" 1:1/1.0\nAREA \"DEFAULT\" 1:1/1.0\nAREA \"default_ab\" 1:1/1.0\n"
       "NETMAIL \"NETMAIL\" 1:1/1.0\nLOCALAREA \"LOCAL\" 1:1/1.0\nAREA \"DEFAULTS_ECHO\" 1:1/1.0\n",
       {"DEFAULTS_ECHO"}},
      {"an area keyword without a tag", "AREA\nAREA \"A\" 1:1/1.0\n", {"A"}},
  });
}

}  // namespace
}  // namespace zorblin
