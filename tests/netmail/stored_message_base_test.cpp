/*
 * Tests a message base that writes each new message into a work file in a configured directory,
 * then renames it to the next free number with a .msg ending. The fixture builds one base lazily
 * on a test machine's netmail directory. Saved runs CreateMessage, the caller's steps and
 * SaveMessage in that order, then returns the stored bytes. Fields are checked by byte offset in a
 * 190-byte header, and text follows from offset 190. The number-chosen hook lets a test act
 * between the directory scan and the rename, as another writer would.
 */
#include "netmail/stored_message_base.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "message_bytes.h"
#include "netmail/message_header.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

using testing::DosDate;
using testing::DosTime;
using testing::WordAt;
namespace fs = std::filesystem;

// A disk that takes writes into the window but refuses them on write-back.
class FullDiskFile final : public BufferedFile {
 public:
  // Fails with 101 only while the window still holds unwritten bytes, so the work file is created
  // and the failure shows up at save. The test further down expects SaveMessage to return that
  // 101. A clean window goes to the base class flush.
  bool Flush() override { return Dirty() ? Fail(101) : BufferedFile::Flush(); }
};

class StoredMessageBaseTest : public ::testing::Test {
 protected:
  // The work file is created in this directory, so it must exist before any base is used. gtest
  // builds a new fixture for each test, so each test starts with an empty directory.
  StoredMessageBaseTest() { fs::create_directories(pc.directory.Path() / "netmail"); }

  // A base on the netmail directory, spelled as the configuration would.
  StoredMessageBase& Base() {
    // Built on first use and then reused, so repeated Saved calls in one test share one base and
    // each save takes the next number.
    if (!base_) {
      base_ = std::make_unique<StoredMessageBase>(pc.files, pc.clock);
      // Backslashed and upper case while the directory on disk is the lowercase netmail made
      // above. The base must resolve the name without regard to case, as Names later finds 2.msg
      // there.
      base_->SetPath(".\\NETMAIL");
    }
    return *base_;
  }
  // The default content "x" is far shorter than a header, so such files count only through their
  // names.
  void Put(const std::string& name, std::string_view bytes = "x") { pc.directory.Write("netmail/" + name, bytes); }
  std::string Message(std::uint32_t number) const {
    return pc.directory.Read("netmail/" + std::to_string(number) + ".msg");
  }
  // The names in the netmail directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Reads the real disk rather than going through the base, so work files and directories show
    // up too.
    for (const auto& entry : fs::directory_iterator(pc.directory.Path() / "netmail")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Creates a message with the given steps and saves it; the saved bytes.
  std::string Saved(const std::function<void(StoredMessageBase&)>& steps) {
    StoredMessageBase& base = Base();
    base.CreateMessage();
    steps(base);
    // EXPECT rather than ASSERT, because ASSERT needs a void function; after a failed save the
    // test still reads back whatever is there.
    EXPECT_EQ(base.SaveMessage(), 0);
    return Message(base.MessageNumber());
  }

  platform::TestMachine pc;
  std::unique_ptr<StoredMessageBase> base_;
};

TEST_F(StoredMessageBaseTest, HeaderFieldsLandAtTheirOffsetsLittleEndian) {
  const std::string bytes = Saved([](StoredMessageBase& base) {
    base.SetFrom("Sysop");
    base.SetTo("AreaFix");
    base.SetSubject("secret");
    // The brace order is zone, net, node, point, as the INTL texts below show. So 0x0102 is the
    // destination net at 174 and 0x0304 the node at 166.
    base.SetDest({0, 0x0102, 0x0304, 0});
    base.SetOrig({0, 0x0506, 0x0708, 0});
    base.SetCost(0x090A);
    // 0x12345 does not fit the 16-bit field, so only 0x2345 is stored at 184.
    base.SetReplyTo(0x12345);  // the low 16 bits
    base.SetNextReply(0xABCDEF);
  });
  // The layout is from at 0 (36 bytes), to at 36 (36), subject at 72 (72), date text at 144 (20),
  // then 16-bit words from 164 to 188, giving 190 bytes with no text.
  ASSERT_EQ(bytes.size(), 190u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("Sysop\0", 6));
  EXPECT_EQ(bytes.substr(36, 8), std::string("AreaFix\0", 8));
  EXPECT_EQ(bytes.substr(72, 7), std::string("secret\0", 7));
  EXPECT_EQ(WordAt(bytes, 164), 0) << "times read";
  EXPECT_EQ(WordAt(bytes, 166), 0x0304);
  EXPECT_EQ(WordAt(bytes, 168), 0x0708);
  EXPECT_EQ(WordAt(bytes, 170), 0x090A);
  EXPECT_EQ(WordAt(bytes, 172), 0x0506);
  EXPECT_EQ(WordAt(bytes, 174), 0x0102);
  EXPECT_EQ(WordAt(bytes, 184), 0x2345);
  EXPECT_EQ(WordAt(bytes, 186), 0) << "no attribute set";
  EXPECT_EQ(WordAt(bytes, 188), 0xCDEF);
  EXPECT_EQ(bytes.substr(144, 20), std::string(20, '\0')) << "no date or time given";
}

// Each 80-character value is cut so that one zero byte still fits in the field: 35 kept for the
// 36-byte names and 71 for the 72-byte subject.
TEST_F(StoredMessageBaseTest, NamesAndSubjectAreCutAndEndInOneZeroByte) {
  const std::string long80(80, 'L');
  const std::string bytes = Saved([&](StoredMessageBase& base) {
    base.SetSubject(long80);
    base.SetTo(long80);
    base.SetFrom(long80);
  });
  struct Field {
    std::size_t offset;
    std::size_t kept;
  };
  for (const Field field : {Field{0, 35}, Field{36, 35}, Field{72, 71}}) {
    EXPECT_EQ(bytes.substr(field.offset, field.kept), long80.substr(0, field.kept)) << field.offset;
    EXPECT_EQ(bytes[field.offset + field.kept], '\0') << field.offset;
  }
  EXPECT_EQ(bytes[144], '\0') << "the subject stays inside its 72 bytes";
}

TEST_F(StoredMessageBaseTest, KludgeLinesOfAddresses) {
  using Steps = std::function<void(StoredMessageBase&)>;
  const FidoAddress dest{1, 234, 5, 0};
  const FidoAddress orig{2, 345, 6, 0};
  struct Case {
    const char* name;
    Steps steps;
    std::string text;
  };
  // Every expected text is what follows the 190-byte header. Each kludge line starts with a 0x01
  // byte and ends with a carriage return.
  const Case cases[] = {
      {"a destination point as the first text goes at offset 190 with no line end before it",
       [](StoredMessageBase& b) { b.SetDest({1, 234, 5, 5}); }, "\x01TOPT 5\r"},
      {"a kludge line starts a new line after unfinished text",
       [](StoredMessageBase& b) {
         b.WriteText("abc");
         b.SetDest({0, 234, 5, 5});
       },
       "abc\r\x01TOPT 5\r"},
      {"after a finished line no empty line is made",
       [](StoredMessageBase& b) {
         b.WriteLine("abc");
         b.SetOrig({0, 234, 5, 9});
       },
       "abc\r\x01" "FMPT 9\r"},
      {"a destination of zone 0 gives no INTL",
       [&](StoredMessageBase& b) {
         // A zone of 0 on the first address set suppresses INTL even though the origin has zone 2.
         b.SetDest({0, 234, 5, 0});
         b.SetOrig(orig);
       },
       ""},
      {"the second address set writes INTL once the first had a zone",
       [&](StoredMessageBase& b) {
         // INTL is written only when the second address is set, with the destination first and the
         // origin second.
         b.SetDest(dest);
         b.SetOrig(orig);
       },
       "\x01INTL 1:234/5 2:345/6\r"},
      {"INTL is written for equal zones too",
       [](StoredMessageBase& b) {
         b.SetDest({1, 1, 1, 0});
         b.SetOrig({1, 1, 2, 0});
       },
       "\x01INTL 1:1/1 1:1/2\r"},
      {"origin first: FMPT, then SetDest writes TOPT and INTL with both points",
       [](StoredMessageBase& b) {
         // A nonzero point is written at once as FMPT or TOPT, and both points appear in the INTL
         // that follows.
         b.SetOrig({2, 345, 6, 7});
         b.SetDest({1, 234, 5, 3});
       },
       "\x01" "FMPT 7\r\x01TOPT 3\r\x01INTL 1:234/5.3 2:345/6.7\r"},
  };
  for (const Case& c : cases) {
    const std::string bytes = Saved(c.steps);
    EXPECT_EQ(bytes.substr(190), c.text) << c.name;
  }
}

TEST_F(StoredMessageBaseTest, AnewMessageForgetsTheZonesOfTheLastOne) {
  StoredMessageBase& base = Base();
  base.CreateMessage();
  base.SetDest({1, 234, 5, 0});
  // CreateMessage forgets the destination zone, so the lone origin below makes no INTL and the
  // text stays empty.
  base.CreateMessage();  // the first message is abandoned
  base.SetOrig({2, 345, 6, 0});
  ASSERT_EQ(base.SaveMessage(), 0);
  EXPECT_EQ(Message(base.MessageNumber()).substr(190), "");
}

TEST_F(StoredMessageBaseTest, DateAndTimeTextsOfTheHeader) {
  struct Case {
    const char* date;
    const char* time;
    std::string field;  // bytes 144-163
  };
  const Case cases[] = {
      {"03-05-95", "14:07:32", std::string("05 Mar 95  14:07:32\0", 20)},
      {"03-05-95", "14:05", std::string("05 Mar 95  14:05:00\0", 20)},
      {"12-31-79", "00:00:00", std::string("31 Dec 79  00:00:00\0", 20)},
      {"13-01-95", "23:59", std::string("01 ??? 95  23:59:00\0", 20)},
  };
  for (const Case& c : cases) {
    const std::string bytes = Saved([&](StoredMessageBase& base) {
      base.SetDate(c.date);
      base.SetTime(c.time);
    });
    EXPECT_EQ(bytes.substr(144, 20), c.field) << c.date << " " << c.time;
  }
}

TEST_F(StoredMessageBaseTest, WrittenStampFromTheTextsArrivalStampFromTheClock) {
  struct Case {
    const char* date;
    const char* time;
    std::uint16_t dosDate;
    std::uint16_t dosTime;
  };
  // The written stamp drops the seconds: 14:07:32 gives DosTime(14, 7, 0). Two-digit years 80 and
  // 95 land in the 1900s, while 79 and 00 land in the 2000s.
  const Case cases[] = {
      {"03-05-95", "14:07:32", DosDate(1995, 3, 5), DosTime(14, 7, 0)},
      {"03-05-79", "14:05", DosDate(2079, 3, 5), DosTime(14, 5, 0)},
      {"03-05-80", "00:01", DosDate(1980, 3, 5), DosTime(0, 1, 0)},
      {"12-31-00", "23:59", DosDate(2000, 12, 31), DosTime(23, 59, 0)},
  };
  // The arrival stamp at 180 and 182 comes from this clock, not from the texts, and keeps its
  // seconds.
  pc.clock.SetNow({2024, 2, 29, 23, 59, 58});
  for (const Case& c : cases) {
    const std::string bytes = Saved([&](StoredMessageBase& base) {
      base.SetDate(c.date);
      base.SetTime(c.time);
    });
    EXPECT_EQ(WordAt(bytes, 176), c.dosTime) << c.date << " " << c.time;
    EXPECT_EQ(WordAt(bytes, 178), c.dosDate) << c.date;
    EXPECT_EQ(WordAt(bytes, 180), DosTime(23, 59, 58));
    EXPECT_EQ(WordAt(bytes, 182), DosDate(2024, 2, 29));
  }
}

TEST_F(StoredMessageBaseTest, EachAttributeSetterOwnsOneBit) {
  using Setter = void (StoredMessageBase::*)(bool);
  struct Case {
    Setter setter;
    std::uint16_t bit;
  };
  const Case cases[] = {
      {&StoredMessageBase::SetPrivate, 0x0001},
      {&StoredMessageBase::SetCrash, 0x0002},
      {&StoredMessageBase::SetReceived, 0x0004},
      {&StoredMessageBase::SetSent, 0x0008},
      {&StoredMessageBase::SetFileAttached, 0x0010},
      {&StoredMessageBase::SetKillSent, 0x0080},
      {&StoredMessageBase::SetLocal, 0x0100},
      {&StoredMessageBase::SetFileRequest, 0x0800},
      {&StoredMessageBase::SetReturnReceiptRequest, 0x1000},
      {&StoredMessageBase::SetIsReturnReceipt, 0x2000},
      {&StoredMessageBase::SetAuditRequest, 0x4000},
  };
  std::uint16_t all = 0;
  for (const Case& c : cases) all |= c.bit;
  for (const Case& c : cases) {
    // Alone, each setter must give exactly its own bit at offset 186.
    const std::string alone = Saved([&](StoredMessageBase& base) { (base.*c.setter)(true); });
    EXPECT_EQ(WordAt(alone, 186), c.bit) << std::hex << c.bit;
    // Cleared again among all the others set.
    const std::string cleared = Saved([&](StoredMessageBase& base) {
      for (const Case& other : cases) (base.*other.setter)(true);
      (base.*c.setter)(false);
    });
    EXPECT_EQ(WordAt(cleared, 186), all & ~c.bit) << std::hex << c.bit;
  }
}

TEST_F(StoredMessageBaseTest, TheAttributeWordsOfNetmail) {
  for (const bool crash : {true, false}) {
    const std::string bytes = Saved([&](StoredMessageBase& base) {
      base.SetPrivate(true);
      base.SetKillSent(true);
      if (crash) base.SetCrash(true);
      base.SetLocal(true);
    });
    // 0x0183 is private 0x0001, crash 0x0002, kill-sent 0x0080 and local 0x0100. Without crash it
    // is 0x0181.
    EXPECT_EQ(WordAt(bytes, 186), crash ? 0x0183 : 0x0181);
  }
}

TEST_F(StoredMessageBaseTest, TextLinesEndInACarriageReturnAndTheFileEndsWithTheText) {
  const std::string bytes = Saved([](StoredMessageBase& base) {
    base.WriteLine("+ECHO_A");
    base.WriteText("--");
    base.WriteChar('-');
    base.WriteLine("");
  });
  // "+ECHO_A\r" is 8 bytes and "---\r" is 4. WriteLine("") only ends the line that WriteText and
  // WriteChar began.
  EXPECT_EQ(bytes.size(), 190u + 12u);
  EXPECT_EQ(bytes.substr(190), "+ECHO_A\r---\r");
}

TEST_F(StoredMessageBaseTest, TheNextNumber) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::uint32_t expected;
  };
  testing::MessageBytes marked;
  // Sets the word at offset 184, which the base reads from 1.msg as a high-water mark when that
  // file is at least a full header long.
  marked.Word(184, 20);
  testing::MessageBytes lowMark;
  lowMark.Word(184, 3);
  // The new number is one above the larger of the highest numbered name and the mark. The mark 20
  // with 3.msg gives 21, and mark 3 with 9.msg gives 10. Names above 65535 are ignored, and an
  // empty directory gives 2.
  const Case cases[] = {
      {"an empty directory gives 2", {}, 2},
      {"above the highest, names that are no number ignored",
       {{"1.MSG", "x"}, {"7.MSG", "x"}, {"12.MSG", "x"}, {"NOTES.MSG", "x"}},
       13},
      {"above the high-water mark of 1.msg", {{"1.msg", marked.Bytes()}, {"3.msg", "x"}}, 21},
      {"a mark below the highest changes nothing", {{"1.msg", lowMark.Bytes()}, {"9.msg", "x"}}, 10},
      {"a 1.msg shorter than a header holds no mark", {{"1.msg", marked.Bytes().substr(0, 189)}, {"3.msg", "x"}}, 4},
      {"any letter case, leading zeros", {{"5.Msg", "x"}, {"007.msg", "x"}}, 8},
      {"numbers beyond 16 bits are skipped", {{"70000.msg", "x"}, {"99999.MSG", "x"}, {"5.msg", "x"}}, 6},
      {"a directory under a message name is taken too", {{"40.msg/inside", "x"}, {"5.msg", "x"}}, 41},
  };
  for (const Case& c : cases) {
    platform::TestMachine machine;
    for (const auto& [name, bytes] : c.files) machine.directory.Write("mail/" + name, bytes);
    // Needed for the empty case, where no file write creates the directory.
    fs::create_directories(machine.directory.Path() / "mail");
    StoredMessageBase base(machine.files, machine.clock);
    base.SetPath("MAIL");
    base.CreateMessage();
    base.WriteLine("new");
    ASSERT_EQ(base.SaveMessage(), 0) << c.name;
    EXPECT_EQ(base.MessageNumber(), c.expected) << c.name;
    const std::string name = std::to_string(c.expected) + ".msg";
    EXPECT_EQ(machine.directory.Read("mail/" + name).substr(190), "new\r") << c.name;
    // Scanning and reading the mark must leave every existing file untouched.
    for (const auto& [old, bytes] : c.files) {
      EXPECT_EQ(machine.directory.Read("mail/" + old), bytes) << c.name << ": " << old << " was changed";
    }
  }
}

TEST_F(StoredMessageBaseTest, NoMessageNameWhileTheMessageIsBeingWritten) {
  StoredMessageBase& base = Base();
  base.CreateMessage();
  base.WriteLine("half a message");
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 1u);
  // While the message is being written, only the work file exists: 12 characters, starting with zr
  // and ending in .tmp. No .msg name exists yet.
  EXPECT_EQ(names[0], base.WorkFilePath().filename().string());
  EXPECT_TRUE(names[0].size() == 12 && names[0].starts_with("zr") && names[0].ends_with(".tmp")) << names[0];
  // WorkFileName is the configured directory, with its added backslash, followed by the on-disk
  // work name.
  EXPECT_EQ(base.WorkFileName(), ".\\NETMAIL\\" + names[0]);
  ASSERT_EQ(base.SaveMessage(), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"2.msg"});
}

// A message may carry an AreaFix password: others never read it, while a
// tosser in the sysop's group still does when the umask lets the group in.
TEST_F(StoredMessageBaseTest, MessagesTakeTheUmaskOfTheSysopButNeverGiveOthersAccess) {
  const struct {
    mode_t umask;
    unsigned mode;
  } cases[] = {{022, 0640}, {002, 0660}, {077, 0600}, {0, 0660}};
  for (const auto& c : cases) {
    const mode_t before = ::umask(c.umask);
    const std::string bytes = Saved([](StoredMessageBase& base) { base.WriteLine("x"); });
    ::umask(before);
    const auto permissions =
        fs::status(pc.directory.Path() / "netmail" / (std::to_string(Base().MessageNumber()) + ".msg")).permissions();
    EXPECT_EQ(static_cast<unsigned>(permissions), c.mode) << "umask " << std::oct << c.umask;
  }
}

TEST_F(StoredMessageBaseTest, ANumberTakenByAnotherWriterMeanwhileIsPassedBy) {
  struct Case {
    const char* name;
    const char* otherName;  // what the other writer stores as number 13
  };
  for (const Case c : {Case{"same spelling", "13.msg"}, Case{"other letter case", "13.MSG"}}) {
    platform::TestMachine machine;
    machine.directory.Write("mail/12.msg", "twelve");
    StoredMessageBase base(machine.files, machine.clock);
    base.SetPath("MAIL\\");
    std::vector<std::uint32_t> chosen;
    // The hook is called with each number the base chooses. Writing 13 there simulates a writer
    // who took it after the scan saw only 12.
    base.SetNumberChosenHook([&](std::uint32_t number) {
      chosen.push_back(number);
      if (number == 13) machine.directory.Write(std::string("mail/") + c.otherName, "theirs");
    });
    base.CreateMessage();
    base.WriteLine("ours");
    ASSERT_EQ(base.SaveMessage(), 0) << c.name;
    EXPECT_EQ(base.MessageNumber(), 14u) << c.name;
    EXPECT_EQ(chosen, (std::vector<std::uint32_t>{13, 14})) << c.name;
    // The other writer's file keeps its content, so the rename never replaced it.
    EXPECT_EQ(machine.directory.Read(std::string("mail/") + c.otherName), "theirs") << c.name;
    EXPECT_EQ(machine.directory.Read("mail/14.msg").substr(190), "ours\r") << c.name;
    // Matching is by DOS-style names, so exactly one 13 file means the base did not add a
    // lowercase 13.msg beside 13.MSG. The next check shows no work file is left.
    EXPECT_EQ(machine.files.FindFiles("MAIL\\13.MSG").size(), 1u) << c.name;
    EXPECT_EQ(machine.files.FindFiles("MAIL\\*.TMP").size(), 0u) << c.name;
  }
}

TEST_F(StoredMessageBaseTest, WhenEveryNumberTriedIsTakenTheMessageStaysUnderItsWorkName) {
  StoredMessageBase& base = Base();
  // Every chosen number is taken at once. The base then tries kNumberAttempts numbers, from 2
  // upward, before it gives up.
  base.SetNumberChosenHook([&](std::uint32_t number) { Put(std::to_string(number) + ".msg", "theirs"); });
  base.CreateMessage();
  base.WriteLine("ours");
  EXPECT_EQ(base.SaveMessage(), kDosFileExists);
  for (int number = 2; number < 2 + StoredMessageBase::kNumberAttempts; ++number) {
    EXPECT_EQ(Message(static_cast<std::uint32_t>(number)), "theirs");
  }
  EXPECT_FALSE(fs::exists(base.WorkFilePath())) << "a message that failed to save is removed";
  // Only the other writer's files remain.
  EXPECT_EQ(pc.files.FindFiles("NETMAIL\\*.*").size(), static_cast<std::size_t>(StoredMessageBase::kNumberAttempts));
}

TEST_F(StoredMessageBaseTest, NumbersDoNotWrapPast65535) {
  testing::MessageBytes markedFull;
  // A mark of 65535 leaves no number above it, just as an existing 65535.msg does.
  markedFull.Word(184, 65535);
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"65535.msg", "x"},
                                    std::pair<std::string, std::string>{"1.msg", markedFull.Bytes()}}) {
    platform::TestMachine machine;
    machine.directory.Write("mail/" + name, bytes);
    StoredMessageBase base(machine.files, machine.clock);
    base.SetPath("mail");
    base.CreateMessage();
    base.WriteLine("ours");
    EXPECT_EQ(base.SaveMessage(), kNoFreeMessageNumber) << name;
    // The failed save leaves no work file behind.
    EXPECT_EQ(machine.files.FindFiles("MAIL\\*.*").size(), 1u) << name << ": nothing but the old message";
  }
}

TEST_F(StoredMessageBaseTest, AMessageThatNeverHadAWorkFileIsReportedAsNotSaved) {
  // Both a missing directory and an unmapped drive make CreateMessage fail to name a work file.
  // The later setters and writes then create nothing, and save reports the same error.
  for (const char* directory : {".\\MISSING\\", "Q:\\MAIL\\"}) {  // Q: has no mapping
    StoredMessageBase base(pc.files, pc.clock);
    base.SetPath(directory);
    base.CreateMessage();
    EXPECT_EQ(base.LastError(), kNoWorkFileName) << directory;
    base.SetFrom("Sysop");
    base.WriteLine("text");
    EXPECT_EQ(base.SaveMessage(), kNoWorkFileName) << directory;
  }
  EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(StoredMessageBaseTest, AFailedWriteRemovesTheWorkFileAndIsReported) {
  // The third argument supplies the file object that the base writes through.
  StoredMessageBase base(pc.files, pc.clock, std::make_unique<FullDiskFile>());
  base.SetPath("netmail");
  base.CreateMessage();
  base.WriteLine("ours");
  EXPECT_EQ(base.SaveMessage(), 101);
  EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(StoredMessageBaseTest, ARefusedRenameRemovesTheWorkFile) {
  StoredMessageBase& base = Base();
  // The message name is a directory that appears after the scan: the rename
  // fails with an error other than "exists" on some systems and with "exists"
  // on others; either way nothing but the directory may remain.
  base.SetNumberChosenHook([&](std::uint32_t number) {
    fs::create_directory(pc.directory.Path() / "netmail" / (std::to_string(number) + ".msg"));
  });
  base.CreateMessage();
  base.WriteLine("ours");
  // Only nonzero is checked, because the error code differs between systems.
  EXPECT_NE(base.SaveMessage(), 0);
  EXPECT_FALSE(fs::exists(base.WorkFilePath()));
  EXPECT_EQ(pc.files.FindFiles("NETMAIL\\*.*").size(), 0u) << "no file, only the directories";
}

TEST_F(StoredMessageBaseTest, AnUnsavedMessageIsAbandoned) {
  {
    StoredMessageBase& base = Base();
    base.CreateMessage();
    base.WriteLine("first");
    // A second CreateMessage removes the first message's work file before opening its own.
    base.CreateMessage();
    base.WriteLine("second");
    EXPECT_EQ(Names().size(), 1u) << "a new message abandons the unsaved one";
    // Done removes the work file of an unsaved message. The block below shows that destroying the
    // base does the same.
    base.Done();
    EXPECT_EQ(Names(), std::vector<std::string>{});
  }
  {
    StoredMessageBase base(pc.files, pc.clock);
    base.SetPath("netmail");
    base.CreateMessage();
    base.WriteLine("left behind");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{}) << "released without saving";
}

TEST_F(StoredMessageBaseTest, SetPathKeepsTheFirst110CharactersAndEndsInABackslash) {
  StoredMessageBase& base = Base();
  EXPECT_EQ(base.Directory(), ".\\NETMAIL\\");
  base.SetPath(std::string(120, 'D'));
  // Paths are cut to 110 characters before the backslash is added. An empty path stays empty, with
  // no backslash.
  EXPECT_EQ(base.Directory(), std::string(110, 'D') + "\\");
  base.SetPath("");
  EXPECT_EQ(base.Directory(), "");
}

}  // namespace
}  // namespace zorblin
