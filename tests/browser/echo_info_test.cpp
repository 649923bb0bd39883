#include "browser/echo_info.h"

#include <gtest/gtest.h>

#include "browser/echo_list.h"
#include "browser/tagged_window.h"
#include "platform/exit/program_exit.h"
#include "tests/browser/browser_fixture.h"
#include "tests/browser/echo_index_files.h"
#include "tests/support/golden_screen.h"

namespace zorblin {
namespace {

using platform::PcKey;
using platform::keys::AltM;
using platform::keys::Down;
using platform::keys::Up;
using platform::keys::Enter;
using platform::keys::Escape;
using platform::keys::F;
using testing::Echo;
using testing::ExpectGoldenScreen;
using testing::RowBytes;
using testing::RowColours;
using testing::ScreenText;

int FixtureExitCodeOf(const std::function<void()>& body) { return testing::BrowserFixture::ExitCodeOf(body); }

class EchoInfoTest : public ::testing::Test {
 protected:
  testing::BrowserFixture f;
  testing::EchoIndexFiles files{f.context, f.t.test.directory};

  // The window with its frame and shadow, as text.
  std::string Window(int bottom) const { return ScreenText(f.Console(), 9, 12, bottom, 80); }
  // Runs the window of echo `index` with ENTER as the answer, checking the
  // screen while it waits.
  void ShowAndCheck(void (*show)(BrowserContext&, int), int index, const std::function<void()>& check) {
    f.Check(check);
    f.Keys().Type(Enter);
    show(f.context, index);
    EXPECT_EQ(f.t.session.windows.Count(), 0);
  }

  void WriteTwoSummaryEchos() {
    files.WriteDatabase({Echo("ZEC", "Zone Echo Coordinator conference", "Dale Hargrove", {1, 120, 301, 0}),
                         Echo("LONGER", std::string(60, 'd') + " and more text", "Nina Castellano",
                              {2, 5020, 1, 7})});
  }
};

TEST_F(EchoInfoTest, FidonetNaWindowShowsTagAndDescriptionInItsColours) {
  files.WriteFidonetNa({"ZEC             Zone Echo Coordinator conference", "OTHER Other"});
  ShowAndCheck(ShowFidonetNaInfo, 0, [&] {
    EXPECT_EQ(Window(14),
              "█████████████████████████████████████████FIDONET.NA Information██▓▓\n"
              "█Echo: ZEC                                                      █▓▓\n"
              "█Zone Echo Coordinator conference                               █▓▓\n"
              "█Would you like to view EList info for this echo? (y/N)         █▓▓\n"
              "█████████████████████████████████████████████████████████████████▓▓\n"
              "  ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    EXPECT_EQ(RowColours(f.Console(), 9, 53, 54), "7575");  // the title, magenta on light grey
    EXPECT_EQ(RowColours(f.Console(), 10, 13, 22), "7070707070707F7F7F7F");  // "Echo: " black, tag white
    EXPECT_EQ(RowColours(f.Console(), 11, 13, 14), "7171");                  // description blue
    EXPECT_EQ(RowColours(f.Console(), 12, 13, 14), "7474");                  // question red
    EXPECT_NE(f.Console().Cursor().shape, platform::CursorShape::Hidden);
    EXPECT_EQ(f.Console().CursorRow(), 12);
    EXPECT_EQ(f.Console().CursorColumn(), 13 + 54);
    ExpectGoldenScreen(f.Console(), "browser/fidonet_na_information");
  });
  EXPECT_EQ(f.Console().Cursor().shape, platform::CursorShape::Hidden);
}

TEST_F(EchoInfoTest, SummaryWindowShowsModeratorAndAddressWithItsPoint) {
  WriteTwoSummaryEchos();
  ShowAndCheck(ShowSummaryInfo, 0, [&] {
    EXPECT_EQ(Window(15),
              "█████████████████████████████████████████ELIST*.SUM Information██▓▓\n"
              "█Echo: ZEC                                                      █▓▓\n"
              "█Zone Echo Coordinator conference                               █▓▓\n"
              "█Moderator: Dale Hargrove (1:120/301.0)                         █▓▓\n"
              "█Would you like to view EList info for this echo? (y/N)         █▓▓\n"
              "██<ALT-M> - Netmail the Moderator████████████████████████████████▓▓\n"
              "  ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    EXPECT_EQ(RowColours(f.Console(), 14, 14, 15), "7A7A");  // the ALT-M hint, light green
    // "Moderator: " dark grey, the name black, " (" and the address dark grey.
    EXPECT_EQ(RowColours(f.Console(), 12, 22, 25), "7878" "7070");
    EXPECT_EQ(RowColours(f.Console(), 12, 36, 38), "707878");
    EXPECT_EQ(RowColours(f.Console(), 13, 13, 14), "7474");
    ExpectGoldenScreen(f.Console(), "browser/summary_information");
  });
}

// The window keeps its five rows: a long description wraps, and the last
// line written scrolls the window as the console does.
TEST_F(EchoInfoTest, LongTextsWrapInsideTheWindow) {
  WriteTwoSummaryEchos();
  ShowAndCheck(ShowSummaryInfo, 1, [&] {
    EXPECT_EQ(Window(13),
              "█████████████████████████████████████████ELIST*.SUM Information██▓▓\n"
              "█dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd an█▓▓\n"
              "█d more text                                                    █▓▓\n"
              "█Moderator: Nina Castellano (2:5020/1.7)                        █▓▓\n"
              "█Would you like to view EList info for this echo? (y/N)         █▓▓");
  });
  files.WriteFidonetNa({"LONG  " + std::string(70, 'x') + " end"});
  ShowAndCheck(ShowFidonetNaInfo, 0, [&] {
    EXPECT_EQ(Window(13),
              "█████████████████████████████████████████FIDONET.NA Information██▓▓\n"
              "█xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx█▓▓\n"
              "█xxxxxxx end                                                    █▓▓\n"
              "█Would you like to view EList info for this echo? (y/N)         █▓▓\n"
              "█████████████████████████████████████████████████████████████████▓▓");
  });
}

// A damaged record: its control bytes are pictures, not cursor moves or bells.
TEST_F(EchoInfoTest, ControlBytesInARecordShowAsGlyphs) {
  files.WriteDatabase({Echo("BAD\r", "one\r\ntwo\a\bthree", "Mo\nde", {1, 2, 3, 0})});
  ShowAndCheck(ShowSummaryInfo, 0, [&] {
    EXPECT_EQ(ScreenText(f.Console(), 10, 13, 13, 40),
              "Echo: BAD♪\n"
              "one♪◙two•◘three\n"
              "Moderator: Mo◙de (1:2/3.0)\n"
              "Would you like to view EList");
  });
}

struct AnswerCase {
  const char* name;
  std::vector<PcKey> keys;  // the last one answers
  bool viewed;              // the EList viewer was opened (ESC closes it)
  bool netmail = false;     // the moderator netmail window was opened (ESC leaves it)
};

// Ignored keys leave the window waiting; the answer closes it.
void RunAnswers(testing::BrowserFixture& f, const std::vector<AnswerCase>& cases,
                void (*show)(BrowserContext&, int)) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) f.Keys().Type(c.keys[i]);
    f.Check([&] { EXPECT_EQ(f.t.session.windows.Count(), 1); });
    f.Keys().Type(c.keys.back());
    if (c.viewed) {
      f.Check([&] {
        EXPECT_EQ(f.t.session.windows.Count(), 2);  // the viewer over the information window
        EXPECT_EQ(f.Console().Cursor().shape, platform::CursorShape::Hidden);
      });
      f.Keys().Type(Escape);
    }
    if (c.netmail) {
      f.Check([&] {
        EXPECT_EQ(RowBytes(f.Console(), 10, 5, 31), "Netmailing Moderator of ZEC");
        EXPECT_EQ(f.t.session.windows.Count(), 2);  // over the information window
      });
      f.Keys().Type(Escape);  // in the subject field: nothing is written
    }
    f.context.elistViewed = !c.viewed;  // the window must clear or set it
    show(f.context, 0);
    EXPECT_EQ(f.context.elistViewed, c.viewed);
    EXPECT_EQ(f.t.session.windows.Count(), 0);
    EXPECT_TRUE(f.Keys().Exhausted());
  }
}

TEST_F(EchoInfoTest, FidonetNaAnswersAreEnterNAndYInEitherCase) {
  files.WriteFidonetNa({"ZEC   Zone Echo"});
  files.WriteEList({"ZEC"});
  RunAnswers(f,
             {{"y", {PcKey{'y', 0}}, true},
              {"Y", {PcKey{'Y', 0}}, true},
              {"n", {PcKey{'n', 0}}, false},
              {"N", {PcKey{'N', 0}}, false},
              {"Enter", {Enter}, false},
              {"ALT-M and 2 are no answers here", {AltM, PcKey{'2', 0}, PcKey{'x', 0}, Down, Escape, Enter}, false},
              {"after other keys", {F(1), PcKey{' ', 0}, PcKey{'y', 0}}, true}},
             ShowFidonetNaInfo);
}

TEST_F(EchoInfoTest, SummaryAnswersAlsoTakeAltMAndTwo) {
  WriteTwoSummaryEchos();
  files.WriteEList({"ZEC"});
  RunAnswers(f,
             {{"y", {PcKey{'y', 0}}, true},
              {"Y", {PcKey{'Y', 0}}, true},
              {"n", {PcKey{'n', 0}}, false},
              {"N", {PcKey{'N', 0}}, false},
              {"Enter", {Enter}, false},
              {"ALT-M", {AltM}, false, true},
              {"2", {PcKey{'2', 0}}, false, true},
              {"other keys", {PcKey{'x', 0}, Down, Escape, F(1), PcKey{'n', 0}}, false}},
             ShowSummaryInfo);
}

// With the FIDONET.NA index no EList is needed, so none is the normal case:
// Y once ended the browser with exit code 2 and every tag was lost.
TEST_F(EchoInfoTest, YWithoutAnEListSaysSoAndGoesBackWithTheTagsKept) {
  files.WriteFidonetNa({"ZEC   Zone Echo"});
  WriteTwoSummaryEchos();
  for (auto show : {ShowFidonetNaInfo, ShowSummaryInfo}) {
    f.context.Shown().tagged.Clear();
    f.Tag({"ZEC ", "-OTHER"});
    std::string screen;
    int windows = 0;
    f.Keys().Type("y");
    f.Check([&] {
      screen = ScreenText(f.Console());
      windows = f.t.session.windows.Count();
    });
    f.Keys().Type("x");  // any key closes the notice
    EXPECT_EQ(FixtureExitCodeOf([&] { show(f.context, 0); }), -1);
    EXPECT_NE(screen.find(".\\ELIST???.TXT NOT FOUND!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Press any key"), std::string::npos) << screen;
    EXPECT_EQ(windows, 2);  // over the information window
    EXPECT_EQ(f.t.session.windows.Count(), 0);
    EXPECT_TRUE(f.Keys().Exhausted());
    ASSERT_EQ(f.context.Shown().tagged.Count(), 2);
    EXPECT_EQ(f.context.Shown().tagged.Slot(2), "-OTHER");
  }
}

// The database the browser loaded has gone or been cut short since.
TEST_F(EchoInfoTest, AVanishedOrShortenedDatabaseIsARuntimeError) {
  WriteTwoSummaryEchos();
  const std::string bytes = f.t.test.directory.Read("ZORBLIN.SDB");
  f.t.test.directory.Write("ZORBLIN.SDB", bytes.substr(0, 160 + 100));
  try {
    ShowSummaryInfo(f.context, 1);
    ADD_FAILURE() << "no run-time error";
  } catch (const platform::DosError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
  std::filesystem::remove(f.t.test.directory.Path() / "ZORBLIN.SDB");
  try {
    ShowSummaryInfo(f.context, 0);
    ADD_FAILURE() << "no run-time error";
  } catch (const platform::DosError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
  EXPECT_EQ(f.t.session.windows.Count(), 0);
}

TEST_F(EchoInfoTest, EnterInTheListOpensTheCursorEchoAndNothingInAnEmptyList) {
  files.WriteFidonetNa({"A0 zero", "A1 one", "A2 two"});
  f.Keys().Type(Up).Type(Enter);  // a short list starts on its last entry
  f.Check([&] { EXPECT_EQ(ScreenText(f.Console(), 10, 13, 10, 30), "Echo: A1"); });
  f.Keys().Type(Enter).Type(Escape);
  RunEchoList(f.context);

  f.context.Shown().echos.Clear();
  f.Keys().Type(Enter);
  f.Check([&] { EXPECT_EQ(f.t.session.windows.Count(), 1); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(EchoInfoTest, EnterInTheTaggedWindowOpensTheSlotsEcho) {
  files.WriteFidonetNa({"ZEC zero", "NET one", "ZEC again"});
  f.Tag({"NET ", "ZEC ", "UNKNOWN "});
  f.Keys().Type(Enter);  // the cursor starts on the last slot, UNKNOWN: not in the index, a beep
  f.Check([&] {
    EXPECT_EQ(f.t.session.windows.Count(), 1);
    EXPECT_EQ(f.t.test.speaker.Tones().size(), 1U);
  });
  f.Keys().Type(Up).Type(Enter);  // ZEC: found at index 2, entry 0 is not looked at first
  f.Check([&] { EXPECT_EQ(ScreenText(f.Console(), 11, 13, 11, 30), "again"); });
  f.Keys().Type(Enter).Type(Up).Type(Enter);  // NET at index 1
  f.Check([&] { EXPECT_EQ(ScreenText(f.Console(), 11, 13, 11, 30), "one"); });
  f.Keys().Type(Enter).Type(Escape);
  EditTaggedList(f.context);
  f.t.session.windows.Close();
  EXPECT_EQ(f.context.lastKey, 81);

  // A tag that stands only at index 0 shows entry 0.
  files.WriteFidonetNa({"ONLY zero", "NET one"});
  f.context.Shown().tagged.SetCount(0);
  f.Tag({"ONLY "});
  f.Keys().Type(Enter);
  f.Check([&] { EXPECT_EQ(ScreenText(f.Console(), 11, 13, 11, 30), "zero"); });
  f.Keys().Type(Enter).Type(Escape);
  EditTaggedList(f.context);
  f.t.session.windows.Close();
}

}  // namespace
}  // namespace zorblin
