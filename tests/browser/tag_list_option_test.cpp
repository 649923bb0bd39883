/*
 * Tests AnswerTagListRequest, the "--list-tags" command-line option that prints the tags of the
 * configured index beginning with a prefix, one per line, for shell completion. Each test writes
 * ZORBLIN.CFG, and where needed an index and ZORBLIN.INI, into a scratch directory, then calls the
 * function with a program name in argv[0], a map environment and an output stream. The result is
 * nullopt when the arguments are not a tag-list request, otherwise an exit code: 0 for a listing,
 * even an empty one; 1, 2 and 13 appear below for an unwritable output, a missing index and a
 * database with a partial record. CompletionWord decides how a tag reads as one shell word.
 */
#include "browser/tag_list_option.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "index/summary/summary_record.h"
#include "index/table/index_tags.h"
#include "platform/doubles/map_environment.h"
#include "platform/doubles/test_machine.h"
#include "platform/console/locale_text.h"

namespace zorblin {
namespace {

class TagListOptionTest : public ::testing::Test {
 protected:
  platform::ScratchDirectory directory;
  platform::MapEnvironment environment;

  // Encodes a default configuration with only the index format and the FIDONET.NA path changed.
  void WriteConfig(std::uint8_t indexFormat, const std::string& fidonetNaPath = ".\\") {
    ConfigRecord config;
    SetConfigDefaults(config);
    config.indexFormat = indexFormat;
    config.fidonetNaPath = fidonetNaPath;
    const ConfigBytes bytes = EncodeConfig(config);
    directory.Write("ZORBLIN.CFG", std::string(bytes.begin(), bytes.end()));
  }

  // The database of these tags, ended by the compiler's trailer record.
  void WriteDatabase(const std::vector<std::string>& tags, const std::string& trailerTag = "AMI_TRAILER") {
    std::string bytes;
    for (const auto& tag : tags) {
      const auto record = EncodeSummaryRecord(SummaryRecord{tag, "about " + tag, "A Moderator", {1, 2, 3, 0}});
      bytes.append(record.begin(), record.end());
    }
    const auto trailer = EncodeSummaryRecord(SummaryRecord{trailerTag, {}, {}, {}});
    bytes.append(trailer.begin(), trailer.end());
    directory.Write("ZORBLIN.SDB", bytes);
  }

  struct Answer {
    std::optional<int> code;
    std::string output;
  };
  // The arguments are taken by value so the pointers in argv stay valid for the whole call.
  Answer Run(std::vector<std::string> arguments, const platform::LocaleTextEncoder* localeText = nullptr) {
    std::vector<char*> argv{const_cast<char*>("zorblin")};
    for (auto& argument : arguments) argv.push_back(argument.data());
    std::ostringstream out;
    const auto code = AnswerTagListRequest(argv, environment, directory.Path(), out, localeText);
    return {code, out.str()};
  }
};

// Lines that must be skipped or reshaped: a tag with one blank after it, a lower-case tag, an
// empty line, a tag with no blank after it, an indented line, a separator, a tab inside the first
// word, a repeated tag and a tag longer than 24 characters.
constexpr const char* kFidonetNa =
    "AMIGA_DEV            Developers working on Amiga\r\n"
    "ANIME_TECH Technical side of Anime\r\n"
    "amiga_lower          a tag in small letters\r\n"
    "\r\n"
    "NOBLANKATALL\r\n"
    "   indented line\r\n"
    "--------- a separator line\r\n"
    "AMI\tTAB a tab inside the first word\r\n"
    "AMIGA_DEV            listed twice\r\n"
    "AMIGA_A_TAG_OF_MORE_THAN_24_CHARACTERS description\r\n"
    "AMIGA_USERS          Users of Amiga";

TEST_F(TagListOptionTest, FidonetNaTagsThatBeginWithThePrefixInAnyCase) {
  WriteConfig(kIndexFidonetNa);
  directory.Write("fidonet.na", kFidonetNa);
  const struct {
    std::string prefix;
    std::string listed;
  } cases[] = {
      {"AMI", "AMIGA_DEV\namiga_lower\nAMIGA_A_TAG_OF_MORE_THAN\nAMIGA_USERS\n"},
      {"ami", "AMIGA_DEV\namiga_lower\nAMIGA_A_TAG_OF_MORE_THAN\nAMIGA_USERS\n"},
      {"amiga_u", "AMIGA_USERS\n"},
      {"", "AMIGA_DEV\nANIME_TECH\namiga_lower\nAMIGA_A_TAG_OF_MORE_THAN\nAMIGA_USERS\n"},
      {"-", ""},
      {"ZZZ", ""},
      {"AMIGA_USERS_AND_MORE", ""},
  };
  for (const auto& c : cases) {
    const Answer answer = Run({"--list-tags", c.prefix});
    EXPECT_EQ(answer.code, 0) << c.prefix;
    EXPECT_EQ(answer.output, c.listed) << "prefix '" << c.prefix << "'";
  }
  // No prefix at all lists the same as an empty one.
  EXPECT_EQ(Run({"--list-tags"}).output, Run({"--list-tags", ""}).output);
}

// FidoNet's list read whole: the tags of the R50 list ZORBLIN.INI names, or
// of the same list in FIDONET.NA's place, never a comma line up to a blank.
TEST_F(TagListOptionTest, TheTagsOfACommaListAsFidonetsList) {
  WriteConfig(kIndexFidonetNa);
  const std::string r50 = "; R50\r\n2:5020/1,RU.BINKD,Binkd talk,,,\r\n2:5020/2,RU.BINKLEY,Binkley,,,\r\n"
                          "2:5020/3,SU.FIDOTECH,Tech,,,\r\n";
  // The INI names "echo5020.lst" while the file is "Echo5020.LST", so the name is found without
  // regard to case; FIDONET.NA is then ignored.
  directory.Write("ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\n");
  directory.Write("Echo5020.LST", r50);
  directory.Write("FIDONET.NA", "RU.WRONG the other list\r\n");
  EXPECT_EQ(Run({"--list-tags", "ru.bink"}).output, "RU.BINKD\nRU.BINKLEY\n");
  EXPECT_EQ(Run({"--list-tags", "--network", "fidonet", "SU"}).output, "SU.FIDOTECH\n");
  // With the INI empty, the same comma list in FIDONET.NA's place is read the same way, its ";
  // R50" line skipped.
  directory.Write("ZORBLIN.INI", "");
  directory.Write("FIDONET.NA", r50);
  EXPECT_EQ(Run({"--list-tags", "RU"}).output, "RU.BINKD\nRU.BINKLEY\n");
}

TEST_F(TagListOptionTest, TheFidonetNaPathOfTheConfigurationThroughADriveLetter) {
  WriteConfig(kIndexFidonetNa, "F:\\LISTS\\");
  directory.Write("fido/lists/FIDONET.NA", "ZEC   Zone Echo Coordinator\r\nZCC   Zone Coordinator\r\n");
  directory.Write("FIDONET.NA", "ZED   the wrong list\r\n");
  // Drive F: is mapped through the environment to the "fido" directory, where "LISTS\\" is found
  // as "lists/".
  environment.Set("ZORBLIN_DRIVE_F", (directory.Path() / "fido").string());
  EXPECT_EQ(Run({"--list-tags", "z"}).output, "ZEC\nZCC\n");

  environment.Unset("ZORBLIN_DRIVE_F");  // an unmapped drive is path not found
  const Answer unmapped = Run({"--list-tags", "z"});
  EXPECT_EQ(unmapped.output, "");
  EXPECT_NE(unmapped.code, 0);
}

TEST_F(TagListOptionTest, EveryLineOfALargeListNotOnlyTheBrowsersFirst1200) {
  WriteConfig(kIndexFidonetNa);
  std::string list;
  // Each tag twice, the second time after the first 3000: listed once.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) list += "ECHO_" + std::to_string(i) + " description\r\n";
  }
  directory.Write("FIDONET.NA", list);
  EXPECT_EQ(Run({"--list-tags", "ECHO_2999"}).output, "ECHO_2999\n");
  const Answer all = Run({"--list-tags"});
  EXPECT_EQ(std::count(all.output.begin(), all.output.end(), '\n'), 3000);
  EXPECT_TRUE(all.output.starts_with("ECHO_0\nECHO_1\n"));
  EXPECT_TRUE(all.output.ends_with("\nECHO_2999\n"));
}

TEST_F(TagListOptionTest, DatabaseTagsWithoutTheTrailerRecord) {
  WriteConfig(kIndexSummaryDatabase);
  // Tags are trimmed of surrounding blanks; one with a blank inside or a leading '-' is dropped, a
  // repeated one listed once, and the trailer never.
  WriteDatabase({"AMIGA", "  AMIBOX  ", "AMI BOX", "amiga_small", "BBS", "AMIGA", "-AMI"});
  // A FIDONET.NA beside it is not the configured index.
  directory.Write("FIDONET.NA", "AMI_FROM_THE_LIST x\r\n");
  EXPECT_EQ(Run({"--list-tags", "Ami"}).output, "AMIGA\nAMIBOX\namiga_small\n");
  EXPECT_EQ(Run({"--list-tags", "B"}).output, "BBS\n");
}

TEST_F(TagListOptionTest, AnyIndexFormatButFidonetNaMeansTheDatabase) {
  WriteConfig(250);
  WriteDatabase({"ZEC"});
  EXPECT_EQ(Run({"--list-tags", "z"}).output, "ZEC\n");
}

TEST_F(TagListOptionTest, NothingWithoutAConfigurationOrAnIndex) {
  // Without ZORBLIN.CFG nothing is listed, even beside a FIDONET.NA.
  directory.Write("FIDONET.NA", kFidonetNa);
  Answer answer = Run({"--list-tags", "AMI"});
  EXPECT_EQ(answer.code, 0);
  EXPECT_EQ(answer.output, "");

  // A directory named ZORBLIN.CFG counts as no configuration too.
  std::filesystem::create_directory(directory.Path() / "ZORBLIN.CFG");
  answer = Run({"--list-tags", "AMI"});
  EXPECT_EQ(answer.code, 0);
  EXPECT_EQ(answer.output, "");
  std::filesystem::remove(directory.Path() / "ZORBLIN.CFG");

  // A configuration too short to be one gives the defaults: FIDONET.NA here.
  directory.Write("ZORBLIN.CFG", "short");
  EXPECT_EQ(Run({"--list-tags", "AMIGA_D"}).output, "AMIGA_DEV\n");

  std::filesystem::remove(directory.Path() / "FIDONET.NA");
  // With the index file missing the code is 2, for FIDONET.NA and for the database alike.
  answer = Run({"--list-tags", "AMI"});
  EXPECT_EQ(answer.code, 2);
  EXPECT_EQ(answer.output, "");

  WriteConfig(kIndexSummaryDatabase);
  answer = Run({"--list-tags", "AMI"});
  EXPECT_EQ(answer.code, 2);
  EXPECT_EQ(answer.output, "");
}

TEST_F(TagListOptionTest, ACorruptOrEmptyDatabase) {
  WriteConfig(kIndexSummaryDatabase);
  WriteDatabase({"AMIGA", "AMIBOX"});
  const std::string whole = directory.Read("ZORBLIN.SDB");
  // One byte past the whole records: exit code 13, nothing listed.
  directory.Write("ZORBLIN.SDB", whole + "x");
  Answer answer = Run({"--list-tags", "AMI"});
  EXPECT_EQ(answer.code, 13);
  EXPECT_EQ(answer.output, "");

  // An empty file and a file of one record both list nothing with code 0, the sole record being
  // read as the trailer.
  for (const std::string& bytes : {std::string(), whole.substr(0, kSummaryRecordSize)}) {
    directory.Write("ZORBLIN.SDB", bytes);
    answer = Run({"--list-tags"});
    EXPECT_EQ(answer.code, 0) << bytes.size();
    EXPECT_EQ(answer.output, "") << bytes.size();
  }
}

TEST_F(TagListOptionTest, OnlyTheOptionAsFirstArgument) {
  WriteConfig(kIndexFidonetNa);
  directory.Write("FIDONET.NA", kFidonetNa);
  // The option counts only as the first argument and only in lower case; anything else is not a
  // tag-list request.
  EXPECT_EQ(Run({}).code, std::nullopt);
  EXPECT_EQ(Run({"AMIGA_DEV"}).code, std::nullopt);
  EXPECT_EQ(Run({"AMIGA_DEV", "--list-tags"}).code, std::nullopt);
  EXPECT_EQ(Run({"--LIST-TAGS"}).code, std::nullopt);
}

TEST_F(TagListOptionTest, AnOutputThatCannotBeWrittenGivesExitCodeOne) {
  WriteConfig(kIndexFidonetNa);
  directory.Write("FIDONET.NA", kFidonetNa);
  std::vector<std::string> arguments{"--list-tags", "AMI"};
  std::vector<char*> argv{const_cast<char*>("zorblin"), arguments[0].data(), arguments[1].data()};
  std::ostringstream out;
  // badbit makes every write fail, which must give exit code 1.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(AnswerTagListRequest(argv, environment, directory.Path(), out), 1);
}

TEST(CompletionWord, ATagAsOneShellWord) {
  const struct {
    std::string tag;
    std::string word;
  } cases[] = {
      {"ZEC ", "ZEC"},          {"  ZEC  ", "ZEC"}, {"", ""},         {"   ", ""},
      {"AMI BOX", ""},          {"AMI\tBOX", ""},   {"-AMI", ""},     {"AC/DC_FANS ", "AC/DC_FANS"},
      {"MUSIC\x7f", ""},        {"K\x94LN ", "K\x94LN"},
  };
  // Surrounding blanks are trimmed; an inner blank or tab, a leading '-' or a DEL byte gives no
  // word, while a byte above 0x7F is kept.
  for (const auto& c : cases) EXPECT_EQ(CompletionWord(c.tag), c.word) << "'" << c.tag << "'";
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// FidoNet's index and the lists of the othernets that have a hub here: an
// fsxNet hub (fsxnet.na beside FIDONET.NA) and a tqwNet hub whose list is
// missing; AmigaNet's list lies there but no hub is of AmigaNet.
class NetworkTagListTest : public TagListOptionTest {
 protected:
  // Hubs in zones 1, 21 and 1337; the FIDONET.NA path points into "lists", where fsxnet.na lies
  // beside it and tqwnet's list does not; amiganet.na lies there with no hub of its own.
  NetworkTagListTest() {
    ConfigRecord config;
    SetConfigDefaults(config);
    config.indexFormat = kIndexFidonetNa;
    config.fidonetNaPath = ".\\lists\\";
    config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "PW"};
    config.hubs[1] = {{21, 1, 100, 0}, "AreaFix", "PW"};
    config.hubs[2] = {{1337, 3, 100, 0}, "AreaFix", "PW"};
    config.hubCount = 3;
    const ConfigBytes bytes = EncodeConfig(config);
    directory.Write("ZORBLIN.CFG", std::string(bytes.begin(), bytes.end()));
    directory.Write("lists/FIDONET.NA", "FSX_IN_FIDO  x\r\nCOMMON       y\r\n");
    directory.Write("lists/fsxnet.na", "FSX_GEN              General\nCOMMON               Both\nnetmail  x\n");
    directory.Write("lists/amiganet.na", "AMY_GEN  AmigaNet: General\n");
  }
};

TEST_F(NetworkTagListTest, AllNetworksOrOneEachTagOnce) {
  struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string output;
  };
  // Without --network the networks are listed one after another and a tag they share (COMMON)
  // once; the network name is matched without regard to case and may come before or after the
  // prefix. A network with a hub but no list, a list with no hub, or an unknown name gives code 2.
  const Case cases[] = {
      {{"--list-tags"}, 0, "FSX_IN_FIDO\nCOMMON\nFSX_GEN\n"},
      {{"--list-tags", "fsx"}, 0, "FSX_IN_FIDO\nFSX_GEN\n"},
      {{"--list-tags", "--network", "fsxnet"}, 0, "FSX_GEN\nCOMMON\n"},
      {{"--list-tags", "--network", "FSXNET", "co"}, 0, "COMMON\n"},
      {{"--list-tags", "fsx", "--network", "fidonet"}, 0, "FSX_IN_FIDO\n"},
      {{"--list-tags", "--network", "tqwnet"}, 2, ""},
      {{"--list-tags", "--network", "amiganet"}, 2, ""},
      {{"--list-tags", "--network", "nosuchnet"}, 2, ""},
  };
  for (const Case& c : cases) {
    const Answer answer = Run(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(answer.code, c.code) << shown;
    EXPECT_EQ(answer.output, c.output) << shown;
  }
}

TEST_F(NetworkTagListTest, AHubPutInANetworkByTheIniBringsThatNetworksList) {
  // Assigning a hub to the network in the INI lets its list be chosen, though no hub's address is
  // in that network's zone.
  directory.Write("ZORBLIN.INI", "[hub 3]\nnetwork = amiganet\n");
  EXPECT_EQ(Run({"--list-tags", "--network", "amiganet"}).output, "AMY_GEN\n");
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// A tag beyond ASCII goes out in the reader's locale, read in its list's
// charset (FidoNet's here, code page 866 by ZORBLIN.INI, else code page
// 437): never the list's raw bytes on a UTF-8 or KOI8-R terminal.
TEST_F(TagListOptionTest, TagsBeyondAsciiInTheLocalesCharset) {
  WriteConfig(kIndexFidonetNa);
  // The second tag's bytes are read in the list's charset before being written in the locale's.
  directory.Write("FIDONET.NA", "RU.BINKD             binkd\r\nRU.\x92\x85\x91\x92              Test\r\n");
  struct Case {
    const char* ini;
    const char* codeset;
    std::string listed;
  };
  // The same bytes read as code page 866 come out as Cyrillic in UTF-8, as KOI8-R bytes, or
  // spelled in ASCII letters; with no charset in the INI they are read as code page 437 and come
  // out as other letters.
  const Case cases[] = {
      {"[network fidonet]\ncharset = cp866\n", "UTF-8", "RU.BINKD\nRU.ТЕСТ\n"},
      {"[network fidonet]\ncharset = cp866\n", "KOI8-R", "RU.BINKD\nRU.\xF4\xE5\xF3\xF4\n"},
      {"[network fidonet]\ncharset = cp866\n", "ANSI_X3.4-1968", "RU.BINKD\nRU.TEST\n"},
      {"", "UTF-8", "RU.BINKD\nRU.ÆàæÆ\n"},
  };
  for (const Case& c : cases) {
    directory.Write("ZORBLIN.INI", c.ini);
    const platform::LocaleTextEncoder localeText(c.codeset);
    const Answer answer = Run({"--list-tags", "ru."}, &localeText);
    EXPECT_EQ(answer.code, 0) << c.codeset;
    EXPECT_EQ(answer.output, c.listed) << c.codeset << " " << c.ini;
  }
}

}  // namespace
}  // namespace zorblin
