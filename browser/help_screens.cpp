#include "browser/help_screens.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

// Colours on the help windows' blue background.
constexpr std::uint8_t kWhite = TextAttribute(15, 1);
constexpr std::uint8_t kGrey = TextAttribute(7, 1);
constexpr std::uint8_t kLightGreen = TextAttribute(10, 1);
constexpr std::uint8_t kLightCyan = TextAttribute(11, 1);

struct Piece {
  std::uint8_t colour;
  std::string_view text;
};

void WriteRow(Session& session, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) {
    session.console.SetTextAttr(piece.colour);
    session.console.Write(piece.text);
  }
  session.console.WriteLine();
}

std::string Rule() { return std::string(17, ' ') + std::string(28, '\xC4'); }

void WaitAndClose(Session& session) {
  session.windows.Title(6, kWhite, "Press any key...");
  // The key that closes the help is taken here, both halves of an extended
  // one, so that it does not act again in the window below.
  if (ReadCommandKey(session) == 0) session.machine.keyboard.ReadKey();
  session.windows.Close();
}

}  // namespace

void ShowHelp(Session& session) {
  session.windows.Open({.top = 4, .left = 10, .height = 18, .width = 67, .attr = kGrey,
                        .frameAttr = TextAttribute(9, 1), .frameStyle = 2, .shadowAttr = 3, .shadowKind = 0,
                        .explode = true});
  session.windows.Title(2, kLightCyan, "[ Zorblin Online Help ]");
  session.console.WriteLine();
  WriteRow(session, {{kWhite, "Up/Down Arrows "}, {kGrey, "- Scroll through list of echo tags"}});
  WriteRow(session, {{kWhite, "PgUp/PgDn      "}, {kGrey, "- Jump 16 back or ahead"}});
  WriteRow(session, {{kWhite, "Home/End     "}, {kGrey, "  - Jump to top or bottom of list"}});
  WriteRow(session, {{kWhite, "Alphanumeric "}, {kGrey, "  - Speed Search"}});
  WriteRow(session, {{kLightGreen, "Enter          "}, {kGrey, "- Echo Information"}});
  WriteRow(session, {{kLightGreen, "Space         "}, {kGrey, " - Tag echo for AreaFixing"}});
  WriteRow(session, {{kWhite, "ESC           "}, {kWhite, " - Exit"}});
  const std::string rule = Rule();
  WriteRow(session, {{kWhite, rule}});
  WriteRow(session, {{kLightCyan, "ALT-C - Clear AreaFix List                 ? - Edit AreaFix List"}});
  WriteRow(session, {{kLightCyan, "ALT-S - Search Mode                          ALT-J - Jump to DOS"}});
  WriteRow(session, {{kLightCyan, "ALT-X - Exit NOW! (Discards tagged echos!)"}});
  WriteRow(session, {{kLightGreen, "F1 "},
                     {kGrey, "- This Screen                  "},
                     {kLightGreen, "F10 "},
                     {kGrey, "- Configuration (ZRBSetup)"}});
  WriteRow(session, {{kLightGreen, "ALT-F1..ALT-F10 "}, {kGrey, "- Execute ALT-F*.BAT for corresponding "}});
  WriteRow(session, {{kGrey, "                  function key"}});
  WaitAndClose(session);
}

void ShowTaggedHelp(Session& session) {
  session.windows.Open({.top = 5, .left = 10, .height = 17, .width = 67, .attr = kGrey,
                        .frameAttr = TextAttribute(9, 1), .frameStyle = 2, .shadowAttr = 3, .shadowKind = 0,
                        .explode = true});
  session.windows.Title(2, kLightCyan, "[ Zorblin Online Help (Tagged Echo Window) ]");
  WriteRow(session, {{kWhite, "Up/Down Arrows "}, {kGrey, "- Scroll through list of echo tags"}});
  WriteRow(session, {{kWhite, "PgUp/PgDn      "}, {kGrey, "- Jump 16 back or ahead"}});
  WriteRow(session, {{kWhite, "Home/End     "}, {kGrey, "  - Jump to top or bottom of list"}});
  WriteRow(session, {{kWhite, "Enter          "}, {kGrey, "- Echo Information"}});
  WriteRow(session, {{kWhite, "\"U\",\"u\"        "}, {kGrey, "- Undo (working backwards from last deletion)"}});
  WriteRow(session, {{kWhite, "Insert         "}, {kGrey, "- Add manually entered echotag"}});
  WriteRow(session, {{kWhite, "ESC            "}, {kGrey, "- Return to main window"}});
  const std::string rule = Rule();
  WriteRow(session, {{kGrey, rule}});
  WriteRow(session, {{kLightCyan, "ALT-U - Undo ALL Deletions                   ALT-J - Jump to DOS"}});
  WriteRow(session, {{kLightCyan, "ALT-X - Exit NOW! (Discards tagged echos!)"}});
  WriteRow(session, {{kLightCyan, "F1 "},
                     {kGrey, " - This Screen        "},
                     {kLightCyan, "F10 "},
                     {kGrey, "- Configuration (ZRBSetup)"}});
  WriteRow(session, {{kLightCyan, "ALT-F1..ALT-F10 "}, {kGrey, "- Execute ALT-F*.BAT for corresponding "}});
  WriteRow(session, {{kGrey, "                  function key"}});
  WaitAndClose(session);
}

void ShowInformation(Session& session) {
  session.windows.Open({.top = 10, .left = 3, .height = 8, .width = 70, .attr = TextAttribute(14, 1),
                        .frameAttr = 1, .frameStyle = 5, .shadowAttr = 8, .shadowKind = 2, .explode = true});
  session.windows.Title(2, TextAttribute(7, 1), "[ Zorblin Information ]");
  session.windows.Title(6, TextAttribute(9, 1), "Press Enter to Continue");
  session.console.SetTextColor(3);
  ShowBanner(session, true);
  auto& keyboard = session.machine.keyboard;
  for (;;) {
    const std::uint8_t key = ReadCommandKey(session);
    if (key == 0) {
      keyboard.ReadKey();
    } else if (key == 13) {
      break;
    }
  }
  session.windows.Close();
}

void ConfirmClearTags(BrowserContext& context) {
  Session& session = context.session;
  session.windows.Open({.top = 14, .left = 25, .height = 4, .width = 25, .attr = 9, .frameAttr = 1,
                        .frameStyle = 3, .shadowAttr = 0, .shadowKind = 0, .explode = true});
  session.windows.Title(1, 10, "About to clear tags!");
  Beep(session, 600, 30);
  auto& console = session.console;
  const int count = context.tagged.Count();
  console.WriteLine(count == 1 ? std::string("One echo is tagged.") : IntToText(count) + " echos are tagged.");
  console.SetTextColor(10);
  console.Write("Are you sure?  (y/N)");
  ShowCursor(session);
  DiscardKeysBeforeQuestion(session);
  // ESC is the first key a sysop tries for "no".
  const char answer = WaitForAnswer(session, "\rNY", 'N');
  HideCursor(session);
  if (answer == 'Y') {
    console.ClearScreen();
    console.WriteLine("Okay....");
    session.machine.clock.Delay(200);
    context.tagged.Clear();
  }
  session.windows.Close();
}

}  // namespace zorblin
