// The list's files where the sysop has them: the newest edition, ZIP
// archives, diffs laid over in memory, pointlists, and faulty files named
// once and read on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "nodelist/nodelist_read.h"
#include "nodelist/zip_member.h"
#include "platform/doubles/test_machine.h"
#include "tests/nodelist/nodelist_fixture.h"

namespace zorblin {
namespace {

using ::testing::HasSubstr;
using testing::PublishedList;

// The body of a small list: a comment, zone 2, host 5020, hub 100, and nodes 101 and 102. Index 4
// is node 101, which tests rewrite to tell editions apart by its system name.
const std::vector<std::string> kWeek1 = {
    ";S a comment", "Zone,2,Europe,Europe,ZC,-Unpublished-,300,CM",
    "Host,5020,Moscow,Moscow,Host_Sysop,-Unpublished-,300,CM", "Hub,100,Hub_100,Moscow,Hub_Sysop,-Unpublished-,300,CM",
    ",101,Old_Name,Moscow,Sysop_101,-Unpublished-,300,CM", ",102,Node_102,Moscow,Sysop_102,-Unpublished-,300,CM"};

// Holds the built-in fidonet settings, or an empty Network if the table lacks them. A test may
// change its fields before calling Read, since settings are rebuilt on each call.
struct Fixture : ::testing::Test {
  platform::TestMachine test;
  Network fidonet = NetworkTable::BuiltIn().Named("fidonet") ? *NetworkTable::BuiltIn().Named("fidonet") : Network{};

  NodelistRead Read(const std::vector<FidoAddress>& wanted) {
    return ReadNodelist(test.files, SettingsFor(fidonet, ""), wanted);
  }
  // "(none)" when the one wanted address is not found.
  std::string SystemOf(const FidoAddress& address) {
    const NodelistRead read = Read({address});
    return read.found.front() ? read.found.front()->entry.system : "(none)";
  }
};

// An archive packed by libzip, each member stored or deflated.
std::string Zipped(const std::vector<std::pair<std::string, std::string>>& members, bool stored = false) {
  zip_error_t error;
  zip_error_init(&error);
  // The archive is written into this memory buffer, not a file.
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Takes an extra reference so the buffer outlives zip_close, which frees the sources the archive
  // holds. Without it the written bytes could not be read back below.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [member, bytes] : members) {
    // With freep 0, libzip does not own the bytes and reads them only at zip_close. So members
    // must stay alive until then, which they do for the whole call.
    zip_source_t* content = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, member.c_str(), content, 0);
    // The method is set per member, by the index zip_file_add returned.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // Writes the archive into buffer and frees archive.
  zip_close(archive);
  // The buffer's size is learnt by seeking to its end, and then it is read whole from the start.
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  const auto size = static_cast<std::size_t>(zip_source_tell(buffer));
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string out(size, '\0');
  zip_source_read(buffer, out.data(), size);
  zip_source_close(buffer);
  // Drops the reference taken by zip_source_keep.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return out;
}

TEST_F(Fixture, TheNewestEditionIsChosenByTheDateInItsFirstLine) {
  // Day 006 of the new year is newer than day 361 of the old one.
  test.directory.Write("NODELIST.361", PublishedList("FidoNet", "Friday, December 27, 2024", 361, kWeek1));
  std::vector<std::string> newer = kWeek1;
  newer[4] = ",101,New_Name,Moscow,Sysop_101,-Unpublished-,300,CM";
  // The header gives day 3 while the file name ends in 006, and the name is in lower case. The
  // edition is still chosen by its header date, over NODELIST.361.
  test.directory.Write("nodelist.006", PublishedList("FidoNet", "Friday, January 3, 2025", 3, newer));
  const NodelistRead read = Read({{2, 5020, 101, 0}});
  EXPECT_EQ(read.listName, "nodelist.006");
  ASSERT_TRUE(read.found.front().has_value());
  EXPECT_EQ(read.found.front()->entry.system, "New_Name");
  // The edition shown is the file name followed by the header's date.
  EXPECT_EQ(read.found.front()->edition, "nodelist.006 (Friday, January 3, 2025)");
  EXPECT_TRUE(read.notices.empty());
}

// The archive holds the newer edition, so it wins over NODELIST.361. listName is then the
// archive's name, not its member's.
TEST_F(Fixture, AZipArchiveIsUnpackedInMemory) {
  test.directory.Write("NODELIST.361", PublishedList("FidoNet", "Friday, December 27, 2024", 361, kWeek1));
  std::vector<std::string> newer = kWeek1;
  newer[4] = ",101,Zipped_Name,Moscow,Sysop_101,-Unpublished-,300,CM";
  test.directory.Write("NODELIST.Z03", Zipped({{"NODELIST.003", PublishedList("FidoNet", "Friday, January 3, 2025", 3, newer)}}));
  EXPECT_EQ(SystemOf({2, 5020, 101, 0}), "Zipped_Name");
  EXPECT_EQ(Read({{2, 5020, 101, 0}}).listName, "NODELIST.Z03");
  EXPECT_EQ(test.directory.Read("NODELIST.003"), "") << "nothing is unpacked to the disk";
}

// Everything a member gives, read `step` bytes at a time.
std::string Unpacked(ByteSource& source, std::size_t step) {
  // Reads until Read returns 0. The step sets the buffer size, so reads shorter and longer than
  // the member are both exercised.
  std::string out;
  std::string buffer(step, '\0');
  while (const std::size_t got = source.Read(buffer.data(), step)) out.append(buffer, 0, got);
  return out;
}

// The member is chosen by the base name "NODELIST" in any case, passing over README.TXT, which
// comes first. With "FSXNET" no member matches, so the first is read.
TEST(ZipMember, StoredAndDeflatedMembersAreReadWholeAndTheNamedOneChosen) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += ",," + std::to_string(i) + ",Node_" + std::to_string(i * 7) + "\r\n";
  for (const bool stored : {false, true}) {
    const std::string archive = Zipped({{"README.TXT", "not the list"}, {"nodelist.003", big}}, stored);
    // 1U << 20 is larger than the whole member, so one read can take it all.
    for (const std::size_t step : {1U, 7U, 4096U, 1U << 20}) {
      const auto source = OpenZipMember(archive, "NODELIST");
      EXPECT_EQ(Unpacked(*source, step), big) << (stored ? "stored" : "deflated") << ", " << step << " at a time";
    }
    const auto first = OpenZipMember(archive, "FSXNET");
    EXPECT_EQ(Unpacked(*first, 64), "not the list") << "without a member of the name, the first";
  }
}

// An empty string, a bare "PK", an archive cut at its end and one cut in half. The failure may
// come when the member is opened or when it is read, so both calls sit inside the block.
TEST(ZipMember, ADamagedArchiveIsRefusedWithAReason) {
  const std::string archive = Zipped({{"NODELIST.003", std::string(5000, 'x')}});
  for (const std::string& bad : {std::string(), std::string("PK"), archive.substr(0, archive.size() - 30),
                                 archive.substr(0, archive.size() / 2)}) {
    EXPECT_THROW(
        {
          const auto source = OpenZipMember(bad, "NODELIST");
          Unpacked(*source, 512);
        },
        std::runtime_error)
        << bad.size() << " bytes";
  }
}

// Neither file yields a list, so listFound is false. The damaged zip is named by a notice from the
// read, and the .A03 only by the sentence, as an archive kind not read.
TEST_F(Fixture, NoReadableListIsSaidWithTheArchivesNotRead) {
  test.directory.Write("NODELIST.A03", "ARC bytes");
  test.directory.Write("NODELIST.Z04", "not a zip at all");
  const NodelistRead read = Read({{2, 5020, 101, 0}});
  EXPECT_FALSE(read.listFound);
  EXPECT_THAT(read.notices, ::testing::ElementsAre(HasSubstr("NODELIST.Z04 cannot be unpacked")));
  const std::string sentence = NoNodelistSentence(test.files, SettingsFor(fidonet, ""));
  EXPECT_THAT(sentence, HasSubstr("no fidonet nodelist (NODELIST.nnn or NODELIST.Znn)"));
  EXPECT_THAT(sentence, HasSubstr("NODELIST.A03 is an archive of a kind not read"));
}

// A diff's first line repeats the first line of the list it applies to, then its commands follow,
// and a ^Z ends it.
std::string Diff(const std::string& oldFirstLine, const std::vector<std::string>& lines) {
  return oldFirstLine + "\r\n" + testing::ListBody(lines) + "\x1a";
}

// The header: the list up to its first CR.
std::string FirstLine(const std::string& list) { return list.substr(0, list.find('\r')); }

// Applied to week1 (header and six lines): D1 drops the old header and A1 adds week2's. C4 copies
// the comment, zone, host and hub. D1 and A1 replace node 101, C1 copies 102, and A1 appends Down
// node 103. The result is exactly week2, so its CRC checks.
TEST_F(Fixture, ADiffIsLaidOverTheListInMemoryAndItsResultChecked) {
  const std::string week1 = PublishedList("FidoNet", "Friday, January 3, 2025", 3, kWeek1);
  std::vector<std::string> week2Lines = kWeek1;
  week2Lines[4] = ",101,New_Name,Moscow,Sysop_101,-Unpublished-,300,CM";
  week2Lines.push_back("Down,103,Gone_Node,Moscow,Sysop_103,-Unpublished-,300");
  const std::string week2 = PublishedList("FidoNet", "Friday, January 10, 2025", 10, week2Lines);
  test.directory.Write("NODELIST.003", week1);
  // Each A count is followed by the lines to add, which is why FirstLine(week2) and the week2Lines
  // entries sit among the commands.
  test.directory.Write("NODEDIFF.010", Diff(FirstLine(week1), {"D1", "A1", FirstLine(week2), "C4", "D1", "A1",
                                                               week2Lines[4], "C1", "A1", week2Lines[6]}));
  const NodelistRead read = Read({{2, 5020, 101, 0}, {2, 5020, 103, 0}});
  EXPECT_EQ(read.listName, "NODELIST.003 + NODEDIFF.010");
  EXPECT_TRUE(read.notices.empty()) << read.notices.front();
  EXPECT_EQ(read.found[0]->entry.system, "New_Name");
  EXPECT_EQ(read.found[1]->entry.status, NodeStatus::Down);
  EXPECT_EQ(read.found[1]->edition, "NODELIST.003 + NODEDIFF.010 (Friday, January 10, 2025)");
  // The diff is applied in memory only, so the file on disk keeps its week-1 bytes.
  EXPECT_EQ(test.directory.Read("NODELIST.003"), week1) << "the sysop's list is never written";
}

TEST_F(Fixture, ADiffThatDoesNotFitIsNamedAndTheListReadWithoutIt) {
  const std::string week1 = PublishedList("FidoNet", "Friday, January 3, 2025", 3, kWeek1);
  test.directory.Write("NODELIST.003", week1);
  const std::string week2Header = ";A FidoNet Nodelist for Friday, January 10, 2025 -- Day number 10 : 00001";
  struct Case {
    std::vector<std::string> commands;
    const char* named;
  };
  // C99 copies more lines than remain and C2 leaves four unused. C6 uses all six, and the test
  // expects the made-up CRC 00001 to be named. X is no command. Each time the list alone is read,
  // and 101 is still Old_Name.
  for (const Case& c : {Case{{"D1", "A1", week2Header, "C99"}, "copies past the end"},
                        Case{{"D1", "A1", week2Header, "C6"}, "CRC"},
                        Case{{"D1", "A1", week2Header, "C2"}, "leaves lines of the list unused"},
                        Case{{"D1", "A1", week2Header, "X5"}, "is not a command"}}) {
    test.directory.Write("NODEDIFF.010", Diff(FirstLine(week1), c.commands));
    const NodelistRead read = Read({{2, 5020, 101, 0}});
    EXPECT_EQ(read.listName, "NODELIST.003");
    ASSERT_EQ(read.notices.size(), 1u) << c.named;
    EXPECT_THAT(read.notices[0], HasSubstr("NODEDIFF.010 does not fit NODELIST.003"));
    EXPECT_THAT(read.notices[0], HasSubstr(c.named));
    EXPECT_EQ(read.found.front()->entry.system, "Old_Name");
  }
  // A diff for a list the sysop does not have.
  test.directory.Write("NODEDIFF.010", Diff(";A FidoNet Nodelist for Friday, January 4, 2025 -- Day number 4 : 00000",
                                            {"D1", "A1", week2Header}));
  const NodelistRead read = Read({{2, 5020, 101, 0}});
  ASSERT_EQ(read.notices.size(), 1u);
  EXPECT_THAT(read.notices[0], HasSubstr("NODEDIFF.010 does not fit NODELIST.003"));
}

TEST_F(Fixture, PointsComeFromTheBossPointlist) {
  test.directory.Write("NODELIST.003", PublishedList("FidoNet", "Friday, January 3, 2025", 3, kWeek1));
  test.directory.Write("POINTS.TXT", "Boss,2:5020/101\r\n,1,Point_One,Moscow,Point_Sysop,-Unpublished-,300,MO\r\n"
                                     "Boss,2:5020/102\r\n,1,Other_Point,Moscow,Other,-Unpublished-,300,MO\r\n");
  // The pointlist is named in lower case while the file is POINTS.TXT. The name as configured is
  // also what the edition shows.
  fidonet.pointlist = "points.txt";
  // Each point takes the node of the Boss line above it. 101.2 is listed under no Boss, so nothing
  // is found for it.
  const NodelistRead read = Read({{2, 5020, 101, 1}, {2, 5020, 102, 1}, {2, 5020, 101, 2}});
  ASSERT_TRUE(read.found[0].has_value());
  EXPECT_EQ(read.found[0]->entry.system, "Point_One");
  EXPECT_EQ(read.found[0]->entry.status, NodeStatus::Point);
  EXPECT_EQ(read.found[0]->edition, "points.txt");
  EXPECT_EQ(read.found[1]->entry.system, "Other_Point");
  EXPECT_FALSE(read.found[2].has_value());
}

TEST_F(Fixture, FaultyFilesAreNamedOnceAndReadOn) {
  std::vector<std::string> lines = kWeek1;
  // A 200-character system name is named as too long but kept whole.
  lines.push_back(",103," + std::string(200, 'L') + ",Moscow,Sysop,-Unpublished-,300,CM");
  // The fields before the X's take 50 characters. The line is cut to 1,024, leaving 974 X's in the
  // flags.
  lines.push_back(",104,Long_Flags,Moscow,Sysop,-Unpublished-,300,CM," + std::string(3000, 'X'));
  lines.push_back("this is junk");
  // After a ^Z at the start of a line, the scan goes on, and node 105 is still found.
  lines.push_back("\x1a,105,After_Eof,Moscow,Sysop,-Unpublished-,300,CM");
  lines.push_back(",101,Duplicate,Moscow,Sysop,-Unpublished-,300,CM");
  lines.push_back("also junk");
  std::string list = PublishedList("FidoNet", "Friday, January 3, 2025", 3, lines);
  // Removes the ^Z that ends the published list.
  list.pop_back();  // no end-of-file mark
  // Old_Name becomes Bad_Name, so the header CRC no longer matches. The entries are still read,
  // and the mismatch is named.
  list.replace(list.find("Old_Name"), 3, "Bad");  // the CRC no longer matches
  test.directory.Write("NODELIST.003", list);
  const NodelistRead read = Read({{2, 5020, 101, 0}, {2, 5020, 103, 0}, {2, 5020, 104, 0}, {2, 5020, 105, 0}});
  EXPECT_EQ(read.found[0]->entry.system, "Bad_Name");
  EXPECT_EQ(read.found[1]->entry.system.size(), 200u);
  EXPECT_EQ(read.found[2]->entry.system, "Long_Flags");
  EXPECT_EQ(read.found[2]->entry.flags, "CM," + std::string(1024 - 50, 'X')) << "the first 1,024 characters";
  EXPECT_EQ(read.found[3]->entry.system, "After_Eof");
  // One notice per fault, in this order. The repeated 101 is named by its address, while the first
  // entry, Bad_Name, stays found.
  const std::vector<const char*> named = {"its CRC is", "longer than 157 characters", "longer than 1,024",
                                          "a ^Z before the end", "no end-of-file mark", "2 line(s) that are not entries",
                                          "2:5020/101 is listed again"};
  ASSERT_EQ(read.notices.size(), named.size()) << ::testing::PrintToString(read.notices);
  for (std::size_t i = 0; i < named.size(); ++i) EXPECT_THAT(read.notices[i], HasSubstr(named[i]));
}

// With every CR removed, the CRC still checks, and there is no notice.
TEST_F(Fixture, ListWithLfLineEndsStillChecks) {
  std::string list = PublishedList("FidoNet", "Friday, January 3, 2025", 3, kWeek1);
  std::erase(list, '\r');
  test.directory.Write("NODELIST.003", list);
  const NodelistRead read = Read({{2, 5020, 102, 0}});
  EXPECT_TRUE(read.notices.empty()) << read.notices.front();
  EXPECT_EQ(read.found.front()->entry.system, "Node_102");
}

// The file is in lower case under lists/, while the key reads lists/FSXNET. It is found there in
// any case, and the other directory argument is not where it is looked for. The Zone line's entry
// is 21:21/0.
TEST_F(Fixture, AListWithAPathIsFoundThereInAnyCase) {
  test.directory.Write("lists/fsxnet.220", PublishedList("fsxNet", "Friday, August 8, 2025", 220,
                                                         {"Zone,21,fsxNet,NZ,ZC,-Unpublished-,300,CM"}));
  Network fsxnet = *NetworkTable::BuiltIn().Named("fsxnet");
  EXPECT_EQ(fsxnet.nodelist, "FSXNET");
  EXPECT_TRUE(fsxnet.nodediff.empty());
  fsxnet.nodelist = "lists/FSXNET";
  const NodelistRead read = ReadNodelist(test.files, SettingsFor(fsxnet, "elsewhere\\"), {{21, 21, 0, 0}});
  EXPECT_EQ(read.listName, "fsxnet.220");
  EXPECT_EQ(read.found.front()->entry.status, NodeStatus::Zone);
}

}  // namespace
}  // namespace zorblin
