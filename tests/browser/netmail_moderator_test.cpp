/*
 * Exercises NetmailModerator end to end: the keys a test queues answer the subject line and the
 * crash question, the recorded child runner stands in for the editor, and the stored netmail is
 * read back byte by byte from the scratch netmail directory. ModeratorSetup gives each test a
 * browser with a fixed sysop, address, netmail directory and editor, and helpers to read screen
 * rows and stored messages. Keys and screen checks are always queued before the call, since
 * NetmailModerator runs to its end in one go. The last two groups check EditorCommand's choice of
 * program and the From address picked for a moderator in another network.
 */
#include "browser/netmail_moderator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "browser/editor_command.h"
#include "browser/hub_addresses.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/golden_screen.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using platform::keys::Enter;
using platform::keys::Escape;
using testing::ExpectGoldenScreen;
using testing::RowBytes;

// Its zone 2 differs from our zone 1, so the stored message carries an INTL kludge; its point 0
// adds no TOPT line.
constexpr FidoAddress kModerator{2, 250, 12, 0};

// A browser whose sysop writes from 1:234/56 into .\NETMAIL\ with nano.
struct ModeratorSetup {
  ModeratorSetup() {
    ConfigRecord& config = f.t.session.config;
    config.sysopName = "Demo Sysop";
    config.ownAddress = {1, 234, 56, 0};
    config.netmailDir = ".\\NETMAIL\\";
    config.editorPath = "nano";
    fs::create_directory(Scratch() / "netmail");
    f.context.lastKey = 0;
  }

  fs::path Scratch() const { return f.t.test.directory.Path(); }
  // Sits in the scratch root and is handed to the editor as its only argument.
  fs::path MessageText() const { return Scratch() / "ZORBLIN.TMF"; }
  // The editor writes `text` into the file it was given.
  void EditorWrites(const std::string& text) {
    // Runs in place of the editor and writes to the last argument, the text file; binary mode
    // keeps each \r\n exactly as given.
    f.t.test.children.SetAction([text](const platform::RecordingChildRunner::Call& call) {
      std::ofstream(call.arguments.back(), std::ios::binary) << text;
    });
  }
  std::vector<fs::path> Messages() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Scratch() / "netmail")) found.push_back(entry.path());
    // Sorting by path gives a fixed order, so Message(1) and Message(2) name the same files on
    // every run.
    std::sort(found.begin(), found.end());
    return found;
  }
  // The text of the `nth` message stored (1 the first); "" when there are fewer.
  std::string Message(std::size_t nth) const {
    const auto stored = Messages();
    // A missing message yields "", so size assertions fail instead of indexing past the end.
    if (stored.size() < nth) return "";
    return f.t.test.directory.Read("netmail/" + stored[nth - 1].filename().string());
  }
  std::string Row(int row, int left = 4, int right = 71) const {
    std::string text = RowBytes(f.Console(), row, left, right);
    // Trailing blanks go; on an all-blank row find_last_not_of gives npos, npos + 1 wraps to 0,
    // and the row becomes "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  testing::BrowserFixture f;
};

// Cases that need a clean state build their own ModeratorSetup named fresh, so nothing carries
// over between them.
class NetmailModeratorTest : public ::testing::Test, public ModeratorSetup {};

TEST_F(NetmailModeratorTest, TheWindowShowsWhoWritesToWhomAndAsksForTheSubject) {
  // The callback reads the console while the window is still open, before the queued ESC closes
  // it.
  f.Check([&] {
    EXPECT_EQ(Row(10, 3, 72).substr(0, 31), "\xD5\xCD" "Netmailing Moderator of ZEC \xCD");
    EXPECT_EQ(f.Console().At(10, 5).attr, 14);
    EXPECT_EQ(f.Console().At(10, 3).attr, 1);
    EXPECT_EQ(Row(11), "From: Demo Sysop (1:234/56.0)");
    EXPECT_EQ(Row(12), "  To: Zone Moderator (2:250/12.0)");
    EXPECT_EQ(f.Console().At(11, 4).attr, 15);
    EXPECT_EQ(f.Console().At(11, 10).attr, 7);
    EXPECT_EQ(f.Console().At(11, 21).attr, 15);
    EXPECT_EQ(Row(13).substr(0, 5), "Subj:");
    EXPECT_EQ(f.Console().CursorColumn(), 10);  // two columns after the colon
    EXPECT_EQ(Row(15, 3, 72).substr(0, 15), "\xD4\xCD<ESC> Aborts.");
    EXPECT_EQ(f.Console().At(15, 5).attr, 12);
    ExpectGoldenScreen(f.Console(), "browser/netmail_moderator");
  });
  f.Keys().Type(Escape);
  NetmailModerator(f.context, "Zone Moderator", "ZEC ", kModerator);
}

TEST_F(NetmailModeratorTest, LeavingAtTheSubjectOrTheCrashQuestionRunsNothingAndWritesNothing) {
  const struct {
    const char* name;
    std::vector<std::string> keys;  // "<esc>", "<enter>" or text
  } cases[] = {
      {"ESC in the subject", {"Hel", "<esc>"}},
      {"ENTER on an empty subject", {"<enter>"}},
      {"ESC at the crash question", {"Hello", "<enter>", "x", "<esc>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new setup per case: no key, child call or stored message leaks into the next case.
    ModeratorSetup fresh;
    for (const std::string& key : c.keys) {
      if (key == "<esc>") {
        fresh.f.Keys().Type(Escape);
      } else if (key == "<enter>") {
        fresh.f.Keys().Type(Enter);
      } else {
        fresh.f.Keys().Type(key);
      }
    }
    // Taken before the call so the check proves an aborted call leaves lastKey alone, unlike a
    // stored netmail, which sets it to 27.
    const std::uint8_t keyBefore = fresh.f.context.lastKey;
    NetmailModerator(fresh.f.context, "Zone Moderator", "ZEC ", kModerator);
    EXPECT_TRUE(fresh.f.t.test.children.Calls().empty());
    EXPECT_TRUE(fresh.Messages().empty());
    EXPECT_FALSE(fresh.f.context.restartList);
    EXPECT_EQ(fresh.f.context.lastKey, keyBefore);
    EXPECT_EQ(fresh.f.t.session.windows.Count(), 0);
    // Every queued key must be read: in the third case the 'x' is consumed at the crash question
    // without answering it, and ESC then leaves.
    EXPECT_TRUE(fresh.f.Keys().Exhausted());
  }
}

TEST_F(NetmailModeratorTest, TheAnswerDecidesCrashAndTheEditorsTextIsTheBody) {
  const struct {
    const char* answer;
    FidoAddress moderator;
    std::uint8_t attributeLow;
    // Enter and 'n' give 0x81 while 'Y' and 'y' give 0x83, so the answer changes only the 0x02 bit
    // of the low byte; a moderator with point 7 gets a TOPT 7 line before any other kludge.
    std::string firstKludge;
  } cases[] = {
      {"\r", kModerator, 0x81, "\x01INTL "},
      {"n", kModerator, 0x81, "\x01INTL "},
      {"Y", kModerator, 0x83, "\x01INTL "},
      {"y", {2, 250, 12, 7}, 0x83, "\x01TOPT 7\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ModeratorSetup fresh;
    fresh.EditorWrites("Hello moderator,\r\nplease link me.\r\n");
    // 'q' is no answer to the crash question, so the key after it decides.
    fresh.f.Keys().Type("Link request").Type(Enter).Type("q").Type(c.answer);
    NetmailModerator(fresh.f.context, "Zone Moderator", "ZEC ", c.moderator);

    const auto& calls = fresh.f.t.test.children.Calls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].program, "nano");
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{fresh.MessageText().string()});
    const std::string message = fresh.Message(1);
    ASSERT_GT(message.size(), 190U);
    // c_str() stops at the field's NUL: the To name is read at offset 36 and the subject at 72.
    EXPECT_EQ(std::string(message.c_str() + 36), "Zone Moderator");
    EXPECT_EQ(std::string(message.c_str() + 72), "Link request");
    EXPECT_EQ(static_cast<std::uint8_t>(message[186]), c.attributeLow);
    EXPECT_EQ(static_cast<std::uint8_t>(message[187]), 0x01);
    // The kludges start at byte 190, right after the fixed header.
    EXPECT_TRUE(message.substr(190).starts_with(c.firstKludge)) << message.substr(190);
    // The editor's \r\n line ends become \r. The PID kludge comes just before the text, and ASCII
    // text gets no CHRS line.
    EXPECT_TRUE(message.ends_with("\r\x01PID: Zorblin 1.0\rHello moderator,\rplease link me.\r")) << message.substr(190);
    EXPECT_TRUE(fresh.f.context.restartList);
    EXPECT_EQ(fresh.f.context.lastKey, 27);
    EXPECT_EQ(fresh.f.t.session.windows.Count(), 0);
    // The text stays for the run; the closing banner removes it.
    EXPECT_TRUE(fs::exists(fresh.MessageText()));
  }
}

TEST_F(NetmailModeratorTest, ASecondNetmailInTheSameRunOpensTheTextOfTheFirst) {
  // The first netmail leaves its text in ZORBLIN.TMF, and the second call reuses that file.
  EditorWrites("first text\r\n");
  f.Keys().Type("One").Type(Enter).Type(Enter);
  NetmailModerator(f.context, "Zone Moderator", "ZEC ", kModerator);

  std::string seenByEditor;
  // This action only reads the file, so the second message's body is still the first one's text.
  f.t.test.children.SetAction([&](const platform::RecordingChildRunner::Call& call) {
    std::ifstream in(call.arguments.back(), std::ios::binary);
    std::getline(in, seenByEditor);
  });
  f.Keys().Type("Two").Type(Enter).Type("N");
  NetmailModerator(f.context, "Other Moderator", "FIDONEWS ", kModerator);

  // getline stops at \n, so the \r of the stored line is kept.
  EXPECT_EQ(seenByEditor, "first text\r");
  EXPECT_EQ(Messages().size(), 2U);
  EXPECT_EQ(std::string(Message(2).c_str() + 36), "Other Moderator");
  EXPECT_TRUE(Message(2).ends_with("\x01PID: Zorblin 1.0\rfirst text\r"));
}

// Text beyond ASCII says what it is in; ASCII text carries no kludge (the
// tests above).
TEST_F(NetmailModeratorTest, ATextBeyondAsciiCarriesTheKludgeOfItsCharset) {
  // The first body is valid UTF-8 and is marked so. A lone \x82 is not valid UTF-8, and that body
  // is marked CP437 instead.
  const std::pair<std::string, std::string> cases[] = {
      {"Привет, модератор\r\n", "\x01PID: Zorblin 1.0\r\x01" "CHRS: UTF-8 4\rПривет, модератор\r"},
      {"Caf\x82 talk\r\n", "\x01PID: Zorblin 1.0\r\x01" "CHRS: CP437 2\rCaf\x82 talk\r"},
  };
  for (const auto& [text, ending] : cases) {
    ModeratorSetup fresh;
    fresh.EditorWrites(text);
    fresh.f.Keys().Type("Link").Type(Enter).Type("n");
    NetmailModerator(fresh.f.context, "Zone Moderator", "ZEC ", kModerator);
    EXPECT_TRUE(fresh.Message(1).ends_with(ending)) << fresh.Message(1).substr(190);
  }
}

// A moderator named in Cyrillic shows so in the window; the header that
// goes out holds the names and the subject in ASCII only.
TEST_F(NetmailModeratorTest, TheHeaderToACyrillicModeratorHoldsNoEightBitByte) {
  // Should become plain "Jose" in the header.
  f.t.session.config.sysopName = "Jos\x82 Sysop";  // code page 437 é
  EditorWrites("Привет\r\n");
  // Filled while the window is shown, to prove the window keeps the Cyrillic name that the header
  // then turns into ASCII.
  char32_t shownName[2] = {};
  f.Check([&] {
    shownName[0] = f.Console().At(12, 10).character;
    shownName[1] = f.Console().At(12, 11).character;
  });
  f.Keys().Type(std::u32string_view(U"Ссылка «ЭХО» – Жук")).Type(Enter).Type("n");
  NetmailModerator(f.context, "Юрий Щукин", "RU.FIDO ", kModerator);

  EXPECT_EQ(shownName[0], U'Ю');
  EXPECT_EQ(shownName[1], U'р');
  const std::string message = Message(1);
  ASSERT_GT(message.size(), 190U);
  // The text fields: From, To, Subject and the date (the binary words follow).
  for (std::size_t i = 0; i < 164; ++i) EXPECT_LT(static_cast<std::uint8_t>(message[i]), 0x80) << "byte " << i;
  // é becomes e, Cyrillic letters become Latin letter groups, the guillemets become '"' and the
  // dash becomes '-'.
  EXPECT_EQ(std::string(message.c_str()), "Jose Sysop");
  EXPECT_EQ(std::string(message.c_str() + 36), "Yurij Shhukin");
  EXPECT_EQ(std::string(message.c_str() + 72), "Ssy`lka \"E`XO\" - Zhuk");
  // Only the header is made ASCII: the body keeps its UTF-8 bytes and gets the UTF-8 CHRS kludge.
  EXPECT_TRUE(message.ends_with("\x01" "CHRS: UTF-8 4\rПривет\r")) << message.substr(190);
}

TEST_F(NetmailModeratorTest, AnEditorThatCannotStartStillSendsWhatTheFileHolds) {
  // Text already in the file is all the message can get, because the editor never runs.
  f.t.test.directory.Write("ZORBLIN.TMF", "kept from before\r\n");
  // The runner reports that the child could not be started.
  f.t.test.children.SetResult({false, 2, 0});
  std::string notice;
  // The notice is read at the 1500 ms delay, while the notice is still on the screen.
  f.t.test.clock.OnDelay([&](int ms) {
    if (ms == 1500) notice = Row(13, 23, 40);
  });
  f.Keys().Type("Subject").Type(Enter).Type("y");
  NetmailModerator(f.context, "Zone Moderator", "ZEC ", kModerator);

  EXPECT_EQ(notice, "Swap Error!");
  EXPECT_TRUE(Message(1).ends_with("\x01PID: Zorblin 1.0\rkept from before\r"));
  EXPECT_TRUE(f.context.restartList);
}

TEST_F(NetmailModeratorTest, WithoutTheTextFileNothingIsStoredAndTheSysopIsTold) {
  f.t.session.config.editorPath = "";  // and neither VISUAL nor EDITOR
  // The second Enter answers the crash question with no. With no editor command at all, the text
  // file is never made, and the call reports that instead.
  f.Keys().Type("Subject").Type(Enter).Type(Enter);
  f.Check([&] {
    EXPECT_EQ(Row(11), "OOPS! Cannot Locate File ZORBLIN.TMF!");
    ExpectGoldenScreen(f.Console(), "browser/netmail_text_missing");
  });
  f.Keys().Type("x");
  NetmailModerator(f.context, "Zone Moderator", "ZEC ", kModerator);

  EXPECT_TRUE(f.Keys().Exhausted()) << "the line waits for a key before the window closes";
  EXPECT_TRUE(f.t.test.children.Calls().empty());
  EXPECT_TRUE(Messages().empty());
  // The last tone must be 1200 Hz for 200 ms.
  EXPECT_TRUE(f.t.test.speaker.Tones().back() == (platform::RecordingSpeaker::Tone{1200, 200}));
  EXPECT_TRUE(f.context.restartList);
  EXPECT_EQ(f.t.session.windows.Count(), 0);
}

TEST_F(NetmailModeratorTest, AStoredNetmailIsConfirmedInANoticeThatClosesByItself) {
  EditorWrites("Hello moderator,\r\nplease link me.\r\n");
  std::string notice;
  int waited = 0;
  // Only the screen at the first delay is kept, while every delay is summed, so the notice must
  // stay up for 2.5 to 3.5 seconds in all.
  f.t.test.clock.OnDelay([&](int ms) {
    if (waited == 0) notice = testing::ScreenText(f.Console());
    waited += ms;
  });
  f.Keys().Type("Link request").Type(Enter).Type("n");
  NetmailModerator(f.context, "Zone Moderator", "ZEC ", kModerator);
  const std::string line =
      "Netmail to Zone Moderator (2:250/12.0): 2 lines in " + (Scratch() / "netmail" / "2.msg").string();
  // Broken between words: the path on a row of its own.
  EXPECT_NE(notice.find("Netmail to Zone Moderator (2:250/12.0): 2 lines in "), std::string::npos) << notice;
  EXPECT_NE(notice.find((Scratch() / "netmail" / "2.msg").string()), std::string::npos) << notice;
  // At more than 74 characters the line cannot fit on one row, so the notice must break it.
  EXPECT_GT(line.size(), 74u) << "the line is longer than the notice is wide";
  EXPECT_GE(waited, 2500);
  EXPECT_LE(waited, 3500);
  EXPECT_EQ(f.t.session.windows.Count(), 0);
}

// A netmail directory that is gone once ended the browser with exit code 4.
TEST_F(NetmailModeratorTest, ANetmailThatCannotBeStoredSaysWhyAndTheBrowserGoesOn) {
  EditorWrites("Hello\r\n");
  // This directory is never created, so storing the netmail must fail.
  f.t.session.config.netmailDir = ".\\GONE\\";
  // A tagged echo, so the test can check that the failure leaves the tagged list as it was.
  f.Tag({"ZEC "});
  std::string window;
  f.Keys().Type("Subject").Type(Enter).Type("n");
  f.Check([&] { window = testing::ScreenText(f.Console()); });
  f.Keys().Type("x");
  // The test reads -1 as the browser going on instead of ending.
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf(
                [&] { NetmailModerator(f.context, "Zone Moderator", "ZEC ", kModerator); }),
            -1);
  EXPECT_NE(window.find("Message Creation Error!"), std::string::npos) << window;
  EXPECT_NE(window.find("Netmail directory: .\\GONE\\"), std::string::npos) << window;
  EXPECT_NE(window.find("Reason:"), std::string::npos) << window;
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(f.context.restartList);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 1);
  EXPECT_EQ(f.t.session.windows.Count(), 0);
  EXPECT_TRUE(f.Keys().Exhausted());
}

TEST(EditorCommand, TheConfiguredEditorThenVisualThenEditor) {
  const struct {
    const char* name;
    std::string editorPath;
    std::optional<std::string> visual;
    std::optional<std::string> editor;
    std::vector<std::string> command;  // "@" stands for the scratch directory
  } cases[] = {
      {"a bare name is looked up on PATH", "vim", "emacs", std::nullopt, {"vim"}},
      {"a DOS path goes through the drive mapping", "E:\\Tools\\My Editor", "emacs", std::nullopt,
       {"@/tools/My Editor"}},
      {"a path on an unmapped drive counts as empty: VISUAL", "C:\\UTIL\\Q.EXE", "emacs", "nano", {"emacs"}},
      {"a path on an unmapped drive counts as empty: EDITOR", "Q:\\Q.EXE", std::nullopt, "nano", {"nano"}},
      {"a path on an unmapped drive and nothing else: none", "C:\\UTIL\\Q.EXE", std::nullopt, std::nullopt, {}},
      {"a mapped drive is used even when it does not exist", "E:\\NONE\\Q.EXE", "emacs", std::nullopt,
       {"@/NONE/Q.EXE"}},
      {"a path of this system is used as it stands", "/usr/bin/vi", "emacs", std::nullopt, {"/usr/bin/vi"}},
      {"VISUAL when nothing is configured, split at blanks", "", "emacs  -nw ", "nano", {"emacs", "-nw"}},
      {"EDITOR when VISUAL is empty", "", "", "nano", {"nano"}},
      {"nothing at all", "", std::nullopt, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestSession t;
    const fs::path scratch = t.test.directory.Path();
    fs::create_directories(scratch / "tools");
    // Drive E maps to the scratch directory. E:\Tools\My Editor then resolves to scratch/tools/My
    // Editor, matching the tools directory made above. E:\NONE\Q.EXE keeps NONE because no such
    // directory exists.
    t.test.environment.Set("ZORBLIN_DRIVE_E", scratch.string());
    t.session.config.editorPath = c.editorPath;
    if (c.visual) t.test.environment.Set("VISUAL", *c.visual);
    if (c.editor) t.test.environment.Set("EDITOR", *c.editor);
    std::vector<std::string> expected = c.command;
    for (auto& word : expected) {
      // Only a word that starts with "@" is rewritten, and the rest of the word is kept after the
      // scratch path.
      if (word.starts_with("@")) word = scratch.string() + word.substr(1);
    }
    EXPECT_EQ(EditorCommand(t.session), expected);
  }
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// A moderator in fsxNet is written from our fsxNet address (the tosser's, or
// the "aka" of an fsxNet hub); one in FidoNet from OwnAddress as ever.
TEST(NetmailModeratorNetworks, TheNetmailGoesOutFromOurAddressInTheModeratorsNetwork) {
  const struct {
    const char* name;
    FidoAddress moderator;
    const char* ini;
    std::string from;
    std::string kludges;
  } cases[] = {
      {"fidonet", {2, 250, 12, 0}, "", "From: Demo Sysop (1:234/56.0)",
       "\x01INTL 2:250/12 1:234/56\r\x01MSGID: 1:234/56 "},
      {"fsxnet, the tosser's address", {21, 3, 5, 0}, "", "From: Demo Sysop (21:1/105.0)",
       "\x01INTL 21:3/5 21:1/105\r\x01MSGID: 21:1/105 "},
      {"fsxnet, the hub's aka", {21, 3, 5, 0}, "[hub 1]\naka = 21:4/33\n", "From: Demo Sysop (21:4/33.0)",
       "\x01INTL 21:3/5 21:4/33\r\x01MSGID: 21:4/33 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModeratorSetup fresh;
    auto& config = fresh.f.t.session.config;
    // A hub in zone 21 and an aka 21:1/105 give the browser an address in the moderator's network.
    config.hubs[0] = {{21, 1, 100, 0}, "AreaFix", "FSXPW"};
    config.hubCount = 1;
    fresh.f.context.areas.addresses.akas = {{1, 234, 56, 0}, {21, 1, 105, 0}};
    // The ini is written only when a case has one, so the first two cases run without it.
    if (*c.ini != '\0') fresh.f.t.test.directory.Write("ZORBLIN.INI", c.ini);
    // Must run after the ini is written and before the call, because the hub's aka read here is
    // preferred to the aka list.
    ReadHubAddresses(fresh.f.context, true);
    fresh.EditorWrites("Hello\r\n");
    std::string from;
    fresh.f.Check([&] { from = fresh.Row(11); });
    fresh.f.Keys().Type("Link").Type(Enter).Type("n");
    NetmailModerator(fresh.f.context, "Moderator", "FSX_GEN", c.moderator);
    EXPECT_EQ(from, c.from);
    const std::string message = fresh.Message(1);
    ASSERT_GT(message.size(), 190U);
    EXPECT_TRUE(message.substr(190).starts_with(c.kludges)) << message.substr(190);
  }
}

}  // namespace
}  // namespace zorblin
