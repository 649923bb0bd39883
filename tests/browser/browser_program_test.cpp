#include "browser/browser_program.h"

#include <gtest/gtest.h>

#include "common/config/config_record.h"
#include "index/summary/summary_record.h"
#include "platform/console/console_listener.h"
#include "platform/exit/program_exit.h"
#include "tests/support/screen_capture.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::Escape;

class BrowserProgramTest : public ::testing::Test {
 protected:
  platform::TestMachine pc;

  int Run(const std::vector<std::string>& arguments = {}) {
    try {
      RunBrowser(pc.machine, arguments);
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    return -1;
  }
  void WriteConfig(std::uint8_t indexFormat) {
    ConfigRecord config;
    SetConfigDefaults(config);
    config.indexFormat = indexFormat;
    zorblin::WriteConfig(pc.files, config);
  }
  void WriteDatabase(const std::vector<std::string>& tags, std::size_t extraBytes = 0) {
    std::string bytes;
    for (const auto& tag : tags) {
      SummaryRecord record;
      record.tag = tag;
      const auto encoded = EncodeSummaryRecord(record);
      bytes.append(encoded.begin(), encoded.end());
    }
    bytes.append(extraBytes, '\0');
    pc.directory.Write("ZORBLIN.SDB", bytes);
  }
};

TEST_F(BrowserProgramTest, BannerProgressLineListAndEscWithoutTags) {
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\nFIDONEWS  News\r\n");
  pc.keyboard.Then([&] {
    EXPECT_TRUE(pc.console.FullScreen());
    EXPECT_EQ(testing::RowBytes(pc.console, 4, 6, 10), "ZEC  ");
  });
  pc.keyboard.Type(Escape);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(pc.console.FullScreen());
  EXPECT_EQ(testing::ScreenText(pc.console, 1, 1, 2, 80), "Zorblin 1.0\n");
}

// The line output a terminal would keep in its scroll-back.
struct ScrollBack final : platform::ConsoleListener {
  void LineText(std::string_view bytes, std::uint8_t) override { text += bytes; }
  void LineCleared() override {}
  void LineSpinner(std::uint8_t glyph) override { text += "<" + std::string(1, static_cast<char>(glyph)) + ">"; }
  void FullScreenChanged(bool on) override { text += on ? "<full screen>" : "<line mode>"; }
  void Bell() override {}
  std::string text;
};

TEST_F(BrowserProgramTest, TheStartUpLinesStayInTheScrollBackBeforeTheListAndTheBannerAfterIt) {
  ScrollBack scrollBack;
  pc.console.SetListener(&scrollBack);
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\nFIDONEWS  News\r\n");
  pc.keyboard.Type(Escape);
  EXPECT_EQ(Run(), 0);
  const std::string banner = "\r\nZorblin 1.0\r\nRunning under ";
  ASSERT_EQ(scrollBack.text.substr(0, banner.size()), banner);
  const std::string rest = scrollBack.text.substr(scrollBack.text.find(".\r\n") + 3);
  EXPECT_EQ(rest, "\r\nReading FIDONET.NA into memory...  Please wait...  <|><\\><full screen><line mode>"
                  "Zorblin 1.0\r\n");
}

TEST_F(BrowserProgramTest, AMissingListEndsWithItsPathAsTheSystemSpellsItAndTwo) {
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(testing::ScreenText(pc.console, 1, 1, 1, 80), (pc.directory.Path() / "FIDONET.NA").string() + " NOT FOUND!");
}

TEST_F(BrowserProgramTest, ArgumentsRunTheCommandLineModeWithoutTheList) {
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\n");
  EXPECT_EQ(Run({"zec"}), 2);  // no EList text file in the directory
  EXPECT_FALSE(pc.console.FullScreen());
  EXPECT_TRUE(pc.keyboard.Exhausted());
}

TEST_F(BrowserProgramTest, WithTheDisplaySwitchEvenTheBannerStaysOffStandardOutput) {
  struct FirstLine final : platform::ConsoleListener {
    explicit FirstLine(const platform::RecordingTerminal& t) : terminal(t) {}
    void LineText(std::string_view, std::uint8_t) override {
      if (!seen) onStandardError = terminal.LineOutputOnStandardError();
      seen = true;
    }
    void LineCleared() override {}
    void LineSpinner(std::uint8_t) override {}
    void FullScreenChanged(bool) override {}
    void Bell() override {}
    const platform::RecordingTerminal& terminal;
    bool seen = false;
    bool onStandardError = false;
  } firstLine(pc.terminal);
  pc.console.SetListener(&firstLine);
  pc.directory.Write("ELIST612.TXT", "ZEC " + std::string(75, '.') + " ZEC_INFO\r\n  text\r\nLAST CHANGED 1\r\n");
  EXPECT_EQ(Run({"zec", "/display"}), 5);
  EXPECT_TRUE(firstLine.seen);
  EXPECT_TRUE(firstLine.onStandardError);
  EXPECT_EQ(pc.terminal.StandardOutput(), "\r\nEList information for: ZEC\r\n" + std::string(55, '=') +
                                            "\r\n  text\r\nLAST CHANGED 1\r\n" + std::string(55, '=') + "\r\n");
}

TEST_F(BrowserProgramTest, AnyIndexFormatButOneHundredListsTheDatabase) {
  WriteConfig(250);
  WriteDatabase({"FROM_THE_DATABASE", "SECOND", "LAST_RECORD_IS_NO_ECHO"});
  pc.keyboard.Then([&] {
    EXPECT_EQ(testing::RowBytes(pc.console, 4, 6, 22), "FROM_THE_DATABASE");
    EXPECT_EQ(testing::RowBytes(pc.console, 5, 6, 11), "SECOND");
    EXPECT_EQ(testing::RowBytes(pc.console, 6, 6, 11), "      ");
  });
  pc.keyboard.Type(Escape);
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserProgramTest, ACorruptDatabaseStopsWithThirteen) {
  WriteConfig(200);
  WriteDatabase({"ONE", "TWO"}, 1);
  EXPECT_EQ(Run(), 13);
  EXPECT_EQ(pc.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{500, 50}}));
}

TEST_F(BrowserProgramTest, AMissingDatabaseIsTheRunTimeErrorOfAMissingFile) {
  WriteConfig(200);
  try {
    RunBrowser(pc.machine, {});
    FAIL() << "expected a DOS error";
  } catch (const platform::DosError& error) {
    EXPECT_EQ(error.Number(), 2);
    EXPECT_EQ(platform::RuntimeErrorReport(error).substr(0, 18), "Runtime error 2 at");
  }
}

// Every child key once rebuilt the list with no tag left, without a word.
TEST_F(BrowserProgramTest, TheTaggedListOutlivesEveryProgramRunFromTheList) {
  const platform::PcKey keys[] = {platform::keys::F(10), platform::keys::AltJ, platform::keys::AltF(1),
                                  platform::keys::AltF(10)};
  for (const platform::PcKey key : keys) {
    SCOPED_TRACE(key.scan);
    platform::TestMachine machine;
    machine.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\nFIDONEWS  News\r\nLINUX  Linux\r\n");
    machine.directory.Write("ZORBLIN.TMF", "left by a moderator netmail\r\n");
    machine.directory.Write("zrbsetup", "");
    machine.directory.Write("ALT-F1.BAT", "echo one\n");
    machine.directory.Write("ALT-F10.BAT", "echo ten\n");
    machine.environment.Set("SHELL", "/bin/sh");
    machine.keyboard.Type(platform::keys::Home).Type(" ").Type(platform::keys::Down).Type(" ");
    machine.keyboard.Type(platform::keys::Down).Type("-").Type(key);
    machine.keyboard.Then([&] {
      ASSERT_EQ(machine.children.Calls().size(), 1U);
      // Built from scratch: the background, the list window, the cursor row.
      EXPECT_EQ(testing::RowBytes(machine.console, 24, 1, 10), "F1 - HELP!");
      EXPECT_EQ(testing::RowBytes(machine.console, 3, 7, 21), "Available Echos");
    });
    // ESC leads into the last review: the tags of before the program, in order.
    machine.keyboard.Type(Escape);
    std::string review;
    machine.keyboard.Then([&] { review = testing::ScreenText(machine.console, 4, 6, 6, 25); });
    machine.keyboard.Type(Escape).Type("n");
    int code = -1;
    try {
      RunBrowser(machine.machine, {});
    } catch (const platform::ProgramExit& exit) {
      code = exit.Code();
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(review, "ZEC\nFIDONEWS\n-LINUX");
    EXPECT_FALSE(machine.directory.Exists("ZORBLIN.TMF"));
  }
}

// Without ZORBLIN.CFG the browser once started on its defaults without a
// word; an unusable area configuration was said only before the full screen,
// where nobody saw it.
TEST_F(BrowserProgramTest, StartNoticesShowOverTheListAndCloseByThemselves) {
  ScrollBack scrollBack;
  pc.console.SetListener(&scrollBack);
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\nFIDONEWS  News\r\n");
  pc.directory.Write("areas.bbs", std::string("\x01\x02\x03binary", 9));
  pc.environment.Set("ZORBLIN_AREAS", (pc.directory.Path() / "areas.bbs").string());
  std::string notice;
  bool listUnder = false;
  int waited = 0;
  pc.clock.OnDelay([&](int ms) {
    waited += ms;
    if (!notice.empty()) return;
    notice = testing::ScreenText(pc.console);
    listUnder = testing::RowBytes(pc.console, 3, 7, 21) == "Available Echos";
  });
  pc.keyboard.Type(Escape);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(listUnder) << "the notice comes once the list is there";
  EXPECT_NE(notice.find("No ZORBLIN.CFG in " + pc.directory.Path().string() + ":"), std::string::npos) << notice;
  EXPECT_NE(notice.find("built-in settings are used (address 1:1/1, no hub)."), std::string::npos) << notice;
  EXPECT_NE(notice.find("Run zrbsetup in that directory to write one."), std::string::npos) << notice;
  EXPECT_NE(notice.find("Area configuration not used"), std::string::npos) << notice;
  EXPECT_GE(waited, 2500);
  EXPECT_LE(waited, 3500) << "closed by itself within about three seconds";
  // The line output keeps the area notice too, on a line of its own.
  EXPECT_NE(scrollBack.text.find("<\\>\r\nArea configuration not used"), std::string::npos) << scrollBack.text;
}

TEST_F(BrowserProgramTest, TheFirstKeyClosesAStartNoticeAndActsAsUsual) {
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\nFIDONEWS  News\r\nLINUX  Linux\r\n");
  int delays = 0;
  pc.clock.OnDelay([&](int) { ++delays; });
  // The first key is already waiting when the notice shows: "f" searches
  // FIDONEWS, Space tags it, and ESC goes into the review.
  pc.keyboard.TypeAhead(platform::CharacterKey('f'));
  pc.keyboard.Then([&] { EXPECT_EQ(testing::ScreenText(pc.console).find("No ZORBLIN.CFG"), std::string::npos); });
  pc.keyboard.Type(" ").Type(Escape);
  std::string review;
  pc.keyboard.Then([&] { review = testing::ScreenText(pc.console, 4, 6, 4, 25); });
  pc.keyboard.Type(Escape).Type("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(review, "FIDONEWS");
  EXPECT_EQ(delays, 0) << "the notice closed at once";
}

TEST_F(BrowserProgramTest, WithAConfigurationThereIsNoStartNotice) {
  WriteConfig(kIndexFidonetNa);
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\n");
  int delays = 0;
  pc.clock.OnDelay([&](int) { ++delays; });
  pc.keyboard.Type(Escape);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(delays, 0);
}

// The hub's answer arrives while the sysop is in a shell: the list read it
// when it came back. A journal that is no journal is named once before the
// full screen and in the notice over the list.
TEST_F(BrowserProgramTest, AnswersAreReadAtStartAndAfterEveryProgramRunFromTheList) {
  ConfigRecord config;
  SetConfigDefaults(config);
  config.netmailDir = ".\\NETMAIL\\";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "pw"};
  config.hubCount = 1;
  zorblin::WriteConfig(pc.files, config);
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\nFIDONEWS  News\r\n");
  pc.directory.Write("ZORBLIN.JNL", "my own notes\n");
  pc.directory.Write("netmail/1.msg", std::string(190, '\0'));
  ScrollBack scrollBack;
  pc.console.SetListener(&scrollBack);
  pc.environment.Set("SHELL", "/bin/sh");
  // The journal was set aside: the request is written into a new one, as if
  // sent before this run.
  pc.keyboard.Then([&] {
    pc.directory.Write("ZORBLIN.JNL",
                       "zorblin-journal 1\n"
                       "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=2 lines=1\n"
                       "sent id=00000010 n=1 text=+ZEC \n");
  });
  std::string notice;
  pc.clock.OnDelay([&](int) {
    if (notice.empty()) notice = testing::ScreenText(pc.console);
  });
  pc.keyboard.Type(platform::keys::AltJ);
  pc.children.SetAction([&](const auto&) {
    std::string answer(190, '\0');
    answer.replace(72, 16, "AreaFix response");
    answer[166] = 56, answer[168] = 5, answer[172] = static_cast<char>(234), answer[174] = static_cast<char>(234);
    pc.directory.Write("netmail/3.msg", answer + "+ZEC                           Unknown area\r");
  });
  pc.keyboard.Then([&] {
    EXPECT_EQ(testing::RowBytes(pc.console, 4, 6, 8), "ZEC");
    EXPECT_EQ(pc.console.At(4, 6).attr, 0x0D) << "unknown at the hub: light magenta";
  });
  pc.keyboard.Type(Escape);
  EXPECT_EQ(Run(), 0);
  // Broken between words where the line ends.
  EXPECT_NE(scrollBack.text.find("The request journal ZORBLIN.JNL is not a Zorblin request journal; it was set\r\n"
                                 "aside as ZORBLIN.JNL.bad"),
            std::string::npos)
      << scrollBack.text;
  EXPECT_NE(notice.find("The request journal ZORBLIN.JNL is not a Zorblin request journal"), std::string::npos)
      << "said over the list too, like the area configuration: " << notice;
  EXPECT_EQ(pc.directory.Read("ZORBLIN.JNL.bad"), "my own notes\n");
  EXPECT_NE(pc.directory.Read("ZORBLIN.JNL").find("outcome id=00000010 n=1 is=unknown-at-hub"), std::string::npos);
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// Tags of FidoNet, then ALT-N to fsxNet (a hub there, its list beside
// FIDONET.NA) and ESC: the FidoNet tags are still reviewed and sent.
TEST_F(BrowserProgramTest, LeavingWhileAnotherNetworkIsShownStillSendsTheTagsOfTheOthers) {
  zorblin::WriteConfig(pc.files, testing::FidoAndFsxHubs("PW", "FSXPW").Record());
  pc.directory.Write("netmail/1.msg.keep", "");
  pc.directory.Write("FIDONET.NA", "ZEC   Zone Echo\r\n");
  pc.directory.Write("FSXNET.NA", "FSX_GEN   General\n");
  pc.keyboard.Type(" ").Type(platform::keys::AltN).Type(Escape);  // ZEC tagged, fsxNet shown
  pc.keyboard.Type(Escape).Type("y");  // FidoNet's tags alone: no fsxNet window, no menu
  EXPECT_EQ(Run(), 5);
  EXPECT_NE(pc.directory.Read("netmail/2.msg").find("\r+ZEC\r"), std::string::npos);
  EXPECT_FALSE(pc.directory.Exists("netmail/3.msg"));
}

}  // namespace
}  // namespace zorblin
