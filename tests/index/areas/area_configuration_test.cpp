/*
 * Tests FindAreaConfiguration, which picks a run's area configuration from a TestMachine's
 * environment and files. When ZORBLIN_AREAS is set, it names the file as a host path, a path
 * relative to the current directory, or a DOS path mapped through ZORBLIN_DRIVE_<letter>, and an
 * AREAS.BBS beside it is then ignored. Without the variable, an AREAS.BBS in the current directory
 * is used, whatever its letter case. The result says whether a file is used, which file and
 * format, a notice for the user, and whether a tag is linked here. A named file that fails gives
 * no fallback to AREAS.BBS.
 */
#include "index/areas/area_configuration.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

// Each test gets a fresh TestMachine, whose environment, files and scratch directory Find reads.
// Nothing set in one test reaches another.
class AreaConfigurationTest : public ::testing::Test {
 protected:
  AreaConfiguration Find() { return FindAreaConfiguration(pc.environment, pc.files); }
  // The scratch directory's path, used to build the full file names that notices are expected to
  // contain.
  std::string Dir() const { return pc.directory.Path().string(); }

  platform::TestMachine pc;
  // The first line of an AREAS.BBS is its origin line, so only the second names an area: base
  // C:\MSG\A, tag ECHO_A and link 1:1/1.
  const std::string areasBbs = "Origin\nC:\\MSG\\A ECHO_A 1:1/1\n";
  const std::string fidoconfig = "EchoArea FIDO_ECHO x\n";
};

TEST_F(AreaConfigurationTest, WithoutVariableOrAreasBbsThereIsNone) {
  pc.directory.Write("fido/AREAS.BBS", areasBbs);  // not in the current directory
  const AreaConfiguration found = Find();
  EXPECT_FALSE(found.Used());
  EXPECT_EQ(found.file, "");
  EXPECT_EQ(found.Notice(), "");
  // Nothing was read, so no tag is linked here, not even the ECHO_A that the file in fido/ would
  // give.
  EXPECT_FALSE(found.LinkedHere("ECHO_A"));
}

TEST_F(AreaConfigurationTest, AreasBbsInTheCurrentDirectoryInAnyLetterCase) {
  for (const char* name : {"AREAS.BBS", "areas.bbs", "Areas.Bbs"}) {
    // Each spelling gets its own machine, so the file written for an earlier name is gone and
    // cannot make a later name pass.
    platform::TestMachine machine;
    machine.directory.Write(name, areasBbs);
    const AreaConfiguration found = FindAreaConfiguration(machine.environment, machine.files);
    EXPECT_TRUE(found.Used()) << name << ": " << found.problem;
    EXPECT_EQ(found.format, AreaFormat::AreasBbs) << name;
    // The trailing space in "ECHO_A " still matches, so the lookup does not take that space as
    // part of the tag.
    EXPECT_TRUE(found.LinkedHere("ECHO_A ")) << name;
    EXPECT_FALSE(found.LinkedHere("ECHO_B")) << name;
  }
}

TEST_F(AreaConfigurationTest, TheVariableNamesAHostPathOrADosPathAndComesFirst) {
  pc.directory.Write("AREAS.BBS", areasBbs);
  pc.directory.Write("fido/config", fidoconfig);
  // Maps drive F: to the fido folder, so F:\CONFIG and f:\Config reach fido/config, with the drive
  // letter and the file name matched in any case.
  pc.environment.Set("ZORBLIN_DRIVE_F", Dir() + "/fido");
  for (const std::string& value : {Dir() + "/fido/config", std::string("fido/config"), std::string("F:\\CONFIG"),
                                   std::string("f:\\Config")}) {
    pc.environment.Set("ZORBLIN_AREAS", value);
    const AreaConfiguration found = Find();
    EXPECT_TRUE(found.Used()) << value << ": " << found.problem;
    // The file is reported as the variable gave it, not as the path it resolved to.
    EXPECT_EQ(found.file, value);
    EXPECT_EQ(found.format, AreaFormat::Fidoconfig) << value;
    EXPECT_TRUE(found.LinkedHere("fido_echo")) << value;
    // AREAS.BBS is also present, but the variable's file wins and AREAS.BBS is never read.
    EXPECT_FALSE(found.LinkedHere("ECHO_A")) << value << ": AREAS.BBS is not read";
  }
}

// The include names [FIDO], which is resolved from the machine's environment for this run.
TEST_F(AreaConfigurationTest, IncludesSeeTheEnvironmentOfTheRun) {
  pc.directory.Write("fido/areas", "EchoArea FROM_INCLUDE x\n");
  pc.directory.Write("config", "include [FIDO]/areas\n");
  pc.environment.Set("FIDO", Dir() + "/fido");
  pc.environment.Set("ZORBLIN_AREAS", "config");
  const AreaConfiguration found = Find();
  EXPECT_TRUE(found.Used()) << found.problem;
  EXPECT_TRUE(found.LinkedHere("FROM_INCLUDE"));
}

TEST_F(AreaConfigurationTest, AFileThatCannotBeUsedIsNamedWithTheReason) {
  pc.directory.Write("AREAS.BBS", areasBbs);
  // An origin line, a comment and a tag-less netmail line give no recognised format.
  pc.directory.Write("empty.bbs", "Origin\n; nothing yet\nC:\\MSG\\NETMAIL\n");
  pc.directory.Write("fido/config", "EchoArea A x\ninclude config\n");
  struct Case {
    std::string value;
    std::string notice;
  };
  const Case cases[] = {
      {"G:\\AREAS.BBS", "G:\\AREAS.BBS: its drive is not mapped (ZORBLIN_DRIVE_G)"},
      {"missing.cfg", Dir() + "/missing.cfg: file not found"},
      {"fido/config", Dir() + "/fido/config line 2: include loop: " + Dir() + "/fido/config is already being read"},
      {"empty.bbs", "not an area configuration"},
  };
  for (const Case& c : cases) {
    pc.environment.Set("ZORBLIN_AREAS", c.value);
    const AreaConfiguration found = Find();
    EXPECT_FALSE(found.Used()) << c.value;
    EXPECT_EQ(found.file, c.value);
    EXPECT_FALSE(found.LinkedHere("A")) << c.value;
    EXPECT_FALSE(found.LinkedHere("ECHO_A")) << c.value << ": no fallback to AREAS.BBS";
    // Every failure notice starts with the same words, then carries the specific reason.
    EXPECT_TRUE(found.Notice().starts_with("Area configuration not used")) << found.Notice();
    EXPECT_NE(found.Notice().find(c.notice), std::string::npos) << found.Notice();
  }
}

TEST_F(AreaConfigurationTest, AFileUsedDespiteAnOverLongLineSaysSoOnce) {
  pc.directory.Write("areas.bbs", "Origin\nC:\\MSG\\A ECHO_A" + std::string(5000, ' ') + "1:1/1\n" +
                                      "C:\\MSG\\B ECHO_B " + std::string(5000, '1') + "\n");
  const AreaConfiguration found = Find();
  EXPECT_TRUE(found.Used()) << found.problem;
  EXPECT_TRUE(found.LinkedHere("ECHO_A"));
  EXPECT_TRUE(found.LinkedHere("ECHO_B"));
  // A file that is used but warned about gives a notice starting "Area configuration read", not
  // the "not used" wording.
  EXPECT_EQ(found.Notice(), "Area configuration read: " + Dir() +
                                "/areas.bbs line 2: longer than 4096 characters, the rest of it skipped");
}

TEST_F(AreaConfigurationTest, AConfigurationWithoutEchoAreasSaysSo) {
  // This areas.bbs would name no echo either. The variable is set, so fido.cfg is the file judged.
  pc.directory.Write("areas.bbs", "Origin\nC:\\MSG\\NETMAIL NETMAIL\n");
  pc.environment.Set("ZORBLIN_AREAS", "fido.cfg");
  pc.directory.Write("fido.cfg", "# nothing linked yet\nNetmailArea NETMAIL x\ninclude other\n");
  pc.directory.Write("other", "LocalArea LOCAL x\n");
  // fido.cfg parses, but its netmail area and its included local area are no echos, so the
  // configuration is not used.
  const AreaConfiguration found = Find();
  EXPECT_FALSE(found.Used());
  EXPECT_NE(found.Notice().find("fido.cfg: no echo areas in it"), std::string::npos) << found.Notice();
}

}  // namespace
}  // namespace zorblin
