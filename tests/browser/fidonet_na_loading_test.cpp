#include "browser/fidonet_na_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/areafix_flow.h"
#include "browser/echo_list.h"
#include "browser/fidonet_list_reading.h"
#include "browser/hub_addresses.h"
#include "browser/network_panes.h"
#include "browser/offered_echos.h"
#include "areafix/journal_records.h"
#include "common/config/config_record.h"
#include "common/text/carried_text.h"
#include "index/table/echo_tag_list.h"
#include "platform/exit/program_exit.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/hub_config.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using platform::keys::Down;
using platform::keys::End;
using platform::keys::Escape;
using platform::keys::Home;

// "Тестовая эха" and "Бинкд" in code page 866, as the Russian region writes.
const std::string kTestEchoCp866 = "\x92\xa5\xe1\xe2\xae\xa2\xa0\xef \xed\xe5\xa0";
const std::string kBinkdCp866 = "\x81\xa8\xad\xaa\xa4";

// An R50 list of `count` echos in the six-field layout, its header a comment,
// RU.BINKD the third echo and SU.FIDOTECH the last.
std::string R50List(int count) {
  std::string text = "; Echolist of R50, code page 866\r\n";
  text += "A,N5020.SYSOP," + kTestEchoCp866 + ",2:5020/1,,\r\n";
  text += "A,MO.TEST,Test echo,2:5020/2,,\r\n";
  text += "A,RU.BINKD," + kBinkdCp866 + ",2:5020/3,,\r\n";
  for (int i = 3; i < count - 1; ++i) text += "A,RU.ECHO" + std::to_string(i) + ",Echo " + std::to_string(i) + ",,,\r\n";
  text += "A,SU.FIDOTECH,Fido technology,2:5020/4,,\r\n";
  return text;
}

// What the browser shows while it reads FidoNet's list, how a missing list
// ends the run, and the lists it reads in FIDONET.NA's place.
class FidonetListLoadingTest : public ::testing::Test {
 protected:
  void Load() { LoadFidonetListOnScreen(f.context); }
  std::string Row(int row) { return testing::ScreenText(f.t.session.console, row, 1, row, 80); }
  const NetworkPane& Fidonet() const { return f.context.panes[0]; }
  std::vector<std::string> StartNotices() const { return f.context.startNotices; }
  int MissingListExit() {
    return testing::BrowserFixture::ExitCodeOf([&] { Load(); });
  }

  testing::BrowserFixture f;
};

TEST_F(FidonetListLoadingTest, TheProgressLineAndItsSpinner) {
  f.t.test.directory.Write("fidonet.na", "ZEC    Zone Echo\r\n\r\n; comment line\r\nLAST no newline");
  Load();
  EXPECT_EQ(Fidonet().echos.Count(), 4);
  EXPECT_TRUE(Fidonet().descriptions.Empty());  // read again from the file when shown
  // The spinner replaced the last blank of the message; the fourth line gives "/".
  EXPECT_EQ(Row(2), "Reading FIDONET.NA into memory...  Please wait... /");
  EXPECT_EQ(f.t.session.console.At(2, 1).attr, 0x07);
}

TEST_F(FidonetListLoadingTest, AnEmptyListLeavesTheMessageWhole) {
  f.t.test.directory.Write("FIDONET.NA", "");
  Load();
  EXPECT_TRUE(Fidonet().echos.Empty());
  EXPECT_EQ(Row(2), "Reading FIDONET.NA into memory...  Please wait...");
}

// The sysop looks for the file where the system has it, not for a DOS name.
TEST_F(FidonetListLoadingTest, AMissingListIsNamedAsTheSystemSpellsItWithExitCodeTwo) {
  f.t.session.config.fidonetNaPath = ".\\Lists\\";
  f.t.test.directory.Write("Lists/readme", "");
  EXPECT_EQ(MissingListExit(), 2);
  const std::string path = (f.t.test.directory.Path() / "Lists" / "FIDONET.NA").string();
  EXPECT_EQ(Row(1), path + " NOT FOUND!");
  EXPECT_EQ(f.t.session.console.At(1, 1).attr, 0x0F);
  EXPECT_TRUE(f.t.test.speaker.Tones().empty());

  f.t.test.directory.Write("ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\n");
  EXPECT_EQ(MissingListExit(), 2);
  EXPECT_EQ(Row(1), (f.t.test.directory.Path() / "Lists" / "echo5020.lst").string() + " NOT FOUND!");
}

// FidoNet's list as the sysop names it, found in any letter case, and the
// same list put in FIDONET.NA's place, known by its lines: every comma line
// one echo, never a tag up to its first blank.
TEST_F(FidonetListLoadingTest, AnR50ListAsFidonetsListByTheIniAndByItsContent) {
  struct Case {
    const char* what;
    const char* ini;
    const char* file;
    const char* shownName;
  };
  const Case cases[] = {
      {"by ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\ncharset = cp866\n", "ECHO5020.LST", "echo5020.lst"},
      {"by its content", "", "FIDONET.NA", "FIDONET.NA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::BrowserFixture fresh;
    fresh.t.test.directory.Write("ZORBLIN.INI", c.ini);
    fresh.t.test.directory.Write(c.file, R50List(300));
    LoadFidonetListOnScreen(fresh.context);
    const NetworkPane& pane = fresh.context.panes[0];
    ASSERT_EQ(pane.echos.Count(), 300);
    EXPECT_EQ(pane.echos.Tag(0), "N5020.SYSOP ");
    EXPECT_EQ(pane.echos.Tag(2), "RU.BINKD ");
    EXPECT_EQ(pane.echos.Tag(299), "SU.FIDOTECH ");
    ASSERT_EQ(pane.descriptions.Count(), 300U);
    EXPECT_EQ(pane.descriptions.Text(0), "Тестовая эха");
    EXPECT_EQ(pane.descriptions.Text(2), "Бинкд");
    EXPECT_EQ(pane.listFile, c.shownName);
    EXPECT_TRUE(fresh.context.startNotices.empty());
    EXPECT_EQ(fresh.context.panes.Count(), 1U);  // no network invented
  }
}

// A comma list has no end-of-file mark: a stray Ctrl-Z spoils its line
// only, and the sysop hears of it with the other lines not understood.
TEST_F(FidonetListLoadingTest, ACtrlZInACommaListIsJunkOnItsLineNotTheEnd) {
  std::string list = R50List(400);
  const std::size_t fifth = list.find("A,RU.ECHO5,");
  list.insert(fifth + 4, "\x1A");
  list += "garbage without commas\r\n\x1A";  // and the usual mark at the end
  f.t.test.directory.Write("ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\n");
  f.t.test.directory.Write("echo5020.lst", list);
  Load();
  EXPECT_EQ(Fidonet().echos.Count(), 399);
  EXPECT_EQ(Fidonet().echos.Tag(398), "SU.FIDOTECH ");
  EXPECT_EQ(StartNotices(), (std::vector<std::string>{"echo5020.lst: 2 lines were not understood and skipped"}));
}

// In FIDONET.NA the mark is the list's own rule: what follows is named.
TEST_F(FidonetListLoadingTest, LinesAfterTheEndMarkOfFidonetNaAreNamed) {
  std::string list = "ZEC Zone echo\r\n\x1A";
  for (int i = 0; i < 50; ++i) list += "ECHO" + std::to_string(i) + " lost\r\n";
  f.t.test.directory.Write("FIDONET.NA", list);
  Load();
  EXPECT_EQ(Fidonet().echos.Count(), 1);
  EXPECT_EQ(StartNotices(),
            (std::vector<std::string>{"FIDONET.NA: 50 lines after an end-of-file mark were not read"}));
  testing::BrowserFixture fresh;
  fresh.t.test.directory.Write("FIDONET.NA", "ZEC Zone echo\r\n\x1A\r\n");
  LoadFidonetListOnScreen(fresh.context);
  EXPECT_TRUE(fresh.context.startNotices.empty());  // the usual mark at the end says nothing
}

TEST_F(FidonetListLoadingTest, AListKeyTheSummaryDatabaseDoesNotUseIsNamedWithItsLine) {
  f.t.test.directory.Write("ZORBLIN.INI", "; mine\n[network fidonet]\ncharset = cp866\nlist = echo5020.lst\n");
  NoteUnusedFidonetList(f.context);
  EXPECT_EQ(StartNotices(), (std::vector<std::string>{"ZORBLIN.INI line 4: list is not used for fidonet while the "
                                                      "echo index is the summary database"}));
  testing::BrowserFixture without;
  without.t.test.directory.Write("ZORBLIN.INI", "[network fidonet]\ncharset = cp866\n");
  NoteUnusedFidonetList(without.context);
  EXPECT_TRUE(without.context.startNotices.empty());
}

// The Russian region's sysop: the R50 list as FidoNet's, one FidoNet hub in
// zone 2. The request holds the tag as the list has it, to the hub's plain
// address, with no network of its own.
TEST_F(FidonetListLoadingTest, TaggingAnEchoOfTheR50ListSendsExactlyItsTag) {
  testing::HubConfig hubs;
  hubs.own = {2, 5020, 9999, 0};
  hubs.hubs = {{{2, 5020, 100, 0}, "AreaFix", "R50PW"}};
  hubs.Into(f.t.session.config);
  f.t.test.directory.Write("netmail/1.msg.keep", "");
  f.t.test.directory.Write("ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\ncharset = cp866\n");
  f.t.test.directory.Write("echo5020.lst", R50List(300));
  Load();
  ReadHubAddresses(f.context, true);
  LoadNetworkLists(f.context);
  ASSERT_EQ(f.context.panes.Count(), 1U);
  f.Keys().Type(Home).Type(Down).Type(Down).Type(" ").Type(Escape).Type(Escape).Type("y").Type("\r");  // the one hub
  RunEchoList(f.context);
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); }), 5);
  const std::string message = f.t.test.directory.Read("netmail/2.msg");
  EXPECT_NE(message.find("\x01INTL 2:5020/100 2:5020/9999\r"), std::string::npos);
  EXPECT_NE(message.find("\r+RU.BINKD\r---\r"), std::string::npos) << message.substr(190);
  EXPECT_EQ(message.find("@"), std::string::npos);
}

// FIDONET.NA lines of some 60 bytes each, ECHO0 first.
std::string LargeFidonetNa(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "ECHO" + std::to_string(i) + "   An echo of a large list, its line " + std::to_string(i) + "\r\n";
  }
  return text;
}

// A hub's %LIST answer in the journal offering `tags`.
void OfferInJournal(RequestJournal& journal, const std::vector<std::string>& tags) {
  const FidoAddress hub{2, 5020, 100, 0};
  std::vector<JournalLine> records{journal::List{0x10, hub, {2026, 12, 14, 8, 0, 0}, tags.size()}.Line()};
  for (const std::string& tag : tags) records.push_back(journal::Offered{0x10, hub, tag, "An area"}.Line());
  journal.Append(records);
}

std::string HighlightedEntry(const platform::TextConsole& console) {
  for (int row = 4; row <= 20; ++row) {
    if (console.At(row, 6).attr == 0x1F) return testing::ScreenText(console, row, 6, row, 25);
  }
  return {};
}

// A large list is read beside the window: its pane holds the first entries
// at once; the rest, what could not be read and the hubs' offers come with
// the whole list. Offers laid over the first entries do not cut it short.
TEST_F(FidonetListLoadingTest, ALargeListComesFirstThenWholeWithItsNoticesAndOffers) {
  const std::string list = LargeFidonetNa(6000) + "\x1A" + "LOST one\r\nLOST two\r\n";
  ASSERT_GE(list.size(), kListReadBesideBytes);
  f.t.test.directory.Write("FIDONET.NA", list);
  OfferInJournal(f.context.journal, {"ECHO4000", "HUB_ONLY"});
  Load();
  ASSERT_TRUE(FidonetListComing(f.context));
  EXPECT_EQ(Fidonet().echos.Count(), kFirstListEntries);
  EXPECT_EQ(Fidonet().echos.Tag(kFirstListEntries - 1), "ECHO1023 ");
  EXPECT_TRUE(StartNotices().empty());
  EXPECT_EQ(Row(2), "Reading FIDONET.NA into memory...  Please wait...");
  AddOfferedEchos(f.context);  // as a reading of the answers may, before the rest is in

  TakeWholeFidonetList(f.context);
  EXPECT_FALSE(FidonetListComing(f.context));
  ASSERT_EQ(Fidonet().echos.Count(), 6001);
  EXPECT_EQ(Fidonet().echos.Tag(5999), "ECHO5999 ");
  EXPECT_EQ(Fidonet().echos.Tag(6000), "HUB_ONLY");
  EXPECT_EQ(Fidonet().firstOfferedIndex, 6000);
  EXPECT_EQ(StartNotices(),
            (std::vector<std::string>{"FIDONET.NA: 2 lines after an end-of-file mark were not read"}));
}

// The R50 list read beside the window: its first tags as the window shows
// them, its descriptions and unreadable lines with the whole.
TEST_F(FidonetListLoadingTest, ALargeR50ListComesFirstAsShownThenWithItsDescriptions) {
  std::string list = R50List(10000);
  list.insert(list.find("A,RU.ECHO5000,"), "junk without commas\r\nmore junk\r\n");
  ASSERT_GE(list.size(), kListReadBesideBytes);
  f.t.test.directory.Write("ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\ncharset = cp866\n");
  f.t.test.directory.Write("echo5020.lst", list);
  Load();
  ASSERT_TRUE(FidonetListComing(f.context));
  EXPECT_EQ(Fidonet().echos.Count(), kFirstListEntries);
  EXPECT_EQ(Fidonet().echos.Tag(2), "RU.BINKD ");
  EXPECT_EQ(Fidonet().listFile, "echo5020.lst");
  TakeWholeFidonetList(f.context);
  ASSERT_EQ(Fidonet().echos.Count(), 10000);
  EXPECT_EQ(Fidonet().echos.Tag(9999), "SU.FIDOTECH ");
  ASSERT_EQ(Fidonet().descriptions.Count(), 10000U);
  EXPECT_EQ(Fidonet().descriptions.Text(0), "Тестовая эха");
  EXPECT_EQ(StartNotices(), (std::vector<std::string>{"echo5020.lst: 2 lines were not understood and skipped"}));
}

// A large file of few entries has no more than the first: it is whole at
// once, and what it could not read is told in the line output as ever.
TEST_F(FidonetListLoadingTest, ALargeFileOfFewEntriesIsWholeAtOnce) {
  std::string list;
  for (int i = 0; i < 300; ++i) list += "LONG" + std::to_string(i) + " " + std::string(1000, 'x') + "\r\n";
  list += "\x1A" "LOST\r\n";
  f.t.test.directory.Write("FIDONET.NA", list);
  Load();
  EXPECT_FALSE(FidonetListComing(f.context));
  EXPECT_EQ(Fidonet().echos.Count(), 300);
  EXPECT_EQ(Row(3), "FIDONET.NA: 1 line after an end-of-file mark was not read");
}

// What the reading raised reaches the program, from the first entries as
// from the whole; nothing waits for entries that never come.
TEST_F(FidonetListLoadingTest, AFaultOfTheReadingIsRaisedNotWaitedFor) {
  FidonetListFile file;
  file.name = "echo5020.lst";
  file.path = "echo5020.lst";
  file.backbone = false;
  file.format = CommaListFormat::Echolist;
  FidonetListReading reading(f.t.session.machine.files, file, Network{"fidonet", "fidonet", {}, {}});
  EXPECT_THROW(reading.First(), platform::DosError);
  EXPECT_THROW(reading.Whole(), platform::DosError);
}

// Keys typed ahead of a large list: a move among its first entries is made
// at once; a key that needs more of the list (End) waits for the whole.
TEST_F(FidonetListLoadingTest, AMoveAmongTheFirstEntriesIsMadeBeforeTheRestIsIn) {
  f.t.test.directory.Write("FIDONET.NA", LargeFidonetNa(6000));
  Load();
  f.Keys().TypeAhead(Down);
  f.Check([&] {
    EXPECT_TRUE(FidonetListComing(f.context));
    EXPECT_EQ(HighlightedEntry(f.Console()), "ECHO9");
  });
  f.Keys().TypeAhead(End);
  f.Check([&] {
    EXPECT_FALSE(FidonetListComing(f.context));
    EXPECT_EQ(HighlightedEntry(f.Console()), "ECHO5999");
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_TRUE(f.Keys().Exhausted());
}

}  // namespace
}  // namespace zorblin
