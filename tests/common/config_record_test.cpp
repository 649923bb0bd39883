#include "common/config/config_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/doubles/test_machine.h"
#include "platform/exit/program_exit.h"

namespace zorblin {
namespace {

ConfigRecord SampleConfig() {
  ConfigRecord config;
  SetConfigDefaults(config);
  config.sysopName = std::string(50, 'S');
  config.netmailDir = "C:\\FD\\NETMAIL\\";
  config.elistPath = "C:\\ELIST\\";
  config.fidonetNaPath = ".\\";
  config.editorPath = "C:\\UTIL\\Q.EXE";
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "SECRET"};
  config.hubs[1] = {{2, 250, 12, 0}, "AreaMgr", "PW2"};
  config.hubs[4] = {{65535, 65535, 65535, 65535}, "Beyond", "Count"};
  config.ownAddress = {1, 234, 56, 7};
  config.indexFormat = 200;
  config.hubCount = 2;
  return config;
}

TEST(ConfigRecord, EncodesEveryFieldAtItsOffset) {
  const auto bytes = EncodeConfig(SampleConfig());
  EXPECT_EQ(bytes[0], 50);  // 50-character name, no terminator
  EXPECT_EQ(bytes[1], 'S');
  EXPECT_EQ(bytes[51], 14);
  EXPECT_EQ(std::string(bytes.begin() + 52, bytes.begin() + 66), "C:\\FD\\NETMAIL\\");
  EXPECT_EQ(bytes[66], 0);  // zeros after a text
  EXPECT_EQ(bytes[255], 1);  // hub 1 zone, little-endian
  EXPECT_EQ(bytes[256], 0);
  EXPECT_EQ(bytes[257], 234);
  EXPECT_EQ(bytes[263], 7);  // hub 1 AreaFix name length
  EXPECT_EQ(bytes[289], 6);  // hub 1 password length
  EXPECT_EQ(bytes[315], 2);  // hub 2 zone
  EXPECT_EQ(bytes[555], 1);  // own zone
  EXPECT_EQ(bytes[559], 56);
  EXPECT_EQ(bytes[561], 7);
  EXPECT_EQ(bytes[563], 200);
  EXPECT_EQ(bytes[564], 2);
}

TEST(ConfigRecord, WrittenFileReadsBackByteForByteHubsBeyondTheCountIncluded) {
  platform::TestMachine machine;
  const ConfigRecord written = SampleConfig();
  WriteConfig(machine.files, written);
  const std::string file = machine.directory.Read("ZORBLIN.CFG");
  ASSERT_EQ(file.size(), kConfigRecordSize);
  ConfigRecord read;
  ReadConfig(machine.files, read);
  EXPECT_EQ(read, written);
  WriteConfig(machine.files, read);
  EXPECT_EQ(machine.directory.Read("ZORBLIN.CFG"), file);
}

TEST(ConfigRecord, WrittenFileIsReadableByItsOwnerOnlyAndLeavesNoWorkFile) {
  platform::TestMachine machine;
  WriteConfig(machine.files, SampleConfig());
  const auto permissions = std::filesystem::status(machine.directory.Path() / "ZORBLIN.CFG").permissions();
  EXPECT_EQ(permissions & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(machine.directory.Path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(ConfigRecord, MissingOrShortFilesGiveTheDefaultsAndLongOnesTheirFirstRecord) {
  ConfigRecord defaults;
  SetConfigDefaults(defaults);
  EXPECT_EQ(defaults.sysopName, "Sysop");
  EXPECT_EQ(defaults.netmailDir, ".\\");
  EXPECT_EQ(defaults.editorPath, "C:\\UTIL\\Q.EXE");
  EXPECT_EQ(defaults.indexFormat, 100);
  EXPECT_EQ(defaults.hubCount, 0);
  EXPECT_EQ(defaults.ownAddress.zone, 1);

  platform::TestMachine machine;
  const auto readFresh = [&machine] {
    ConfigRecord read;
    ReadConfig(machine.files, read);
    return read;
  };
  EXPECT_EQ(readFresh(), defaults) << "no file";

  const auto bytes = EncodeConfig(SampleConfig());
  const std::string record(bytes.begin(), bytes.end());
  machine.directory.Write("ZORBLIN.CFG", record.substr(0, 564));
  EXPECT_EQ(readFresh(), defaults) << "564 bytes";

  machine.directory.Write("ZORBLIN.CFG", record + std::string(35, '\xEE'));
  const ConfigRecord read = readFresh();
  EXPECT_EQ(read, SampleConfig()) << "600 bytes";
}

TEST(ConfigRecord, AConfigThatIsNoRegularFileGivesTheDefaultsWithoutWaiting) {
  ConfigRecord defaults;
  SetConfigDefaults(defaults);
  for (const char* kind : {"fifo", "directory"}) {
    platform::TestMachine machine;
    const auto path = machine.directory.Path() / "ZORBLIN.CFG";
    if (std::string(kind) == "fifo") {
      // Nobody ever writes to it: reading it would wait for ever.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    ConfigRecord read;
    read.sysopName = "not yet read";
    ReadConfig(machine.files, read);
    EXPECT_EQ(read, defaults) << kind;
  }
}

TEST(ConfigRecord, DefaultsLeaveHubsBeyondTheFirstAlone) {
  ConfigRecord config = SampleConfig();
  SetConfigDefaults(config);
  EXPECT_EQ(config.hubs[0], HubRecord{});
  EXPECT_EQ(config.hubs[1].areaFixName, "AreaMgr");
}

TEST(ConfigRecord, DamagedLengthsAndHubCountsStayInsideTheRecord) {
  auto bytes = EncodeConfig(SampleConfig());
  bytes[0] = 255;    // name length beyond its 50 characters
  bytes[263] = 200;  // AreaFix name length beyond 25
  bytes[564] = 9;
  const ConfigRecord config = DecodeConfig(bytes);
  EXPECT_EQ(config.sysopName.size(), 50U);
  EXPECT_EQ(config.hubs[0].areaFixName.size(), 25U);
  EXPECT_EQ(config.hubCount, 9);
  EXPECT_EQ(config.UsedHubCount(), 5);
}

}  // namespace
}  // namespace zorblin
