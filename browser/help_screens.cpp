/*
 * Draws the browser's pop-up windows: the two help screens, the information banner and the
 * clear-tags question. Each function opens one window on the session's window stack and writes
 * coloured rows into it. WriteRow ends each row with a line end, while WriteRowAt places a row and
 * leaves the cursor after it. Each function then waits for a key and closes the window it opened,
 * so every Open is paired with a Close before returning. Keys come from ReadCommandKey, where a
 * zero means an extended key whose second half is read and dropped. ConfirmClearTags alone changes
 * state, emptying the shown network's tagged list after a Y answer.
 */
#include "browser/help_screens.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

// Colours on the help windows' blue background.
constexpr std::uint8_t kWhiteOnBlue = TextAttribute(kWhite, kBlue);
// Foregrounds on the windows' blue background: key names are white or light green, descriptions
// grey, and the ALT rows and titles light cyan.
constexpr std::uint8_t kGreyOnBlue = TextAttribute(kLightGrey, kBlue);
constexpr std::uint8_t kLightGreenOnBlue = TextAttribute(kLightGreen, kBlue);
constexpr std::uint8_t kLightCyanOnBlue = TextAttribute(kLightCyan, kBlue);
constexpr std::uint8_t kLightBlueOnBlue = TextAttribute(kLightBlue, kBlue);

// One coloured run of a row. Text is only a view, so the string behind it must outlive the
// WriteRow call that uses it.
struct Piece {
  std::uint8_t colour;
  std::string_view text;
};

// Sets each piece's colour just before writing it, so the attribute left set afterwards is the
// last piece's. The closing line end moves the cursor to the next window row.
void WriteRow(Session& session, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) {
    session.console.SetTextAttr(piece.colour);
    session.console.Write(piece.text);
  }
  session.console.WriteLine();
}

// A row written at window row `row`, leaving the cursor after it: the last
// row of a window, where a line end would scroll it.
void WriteRowAt(Session& session, int row, std::initializer_list<Piece> pieces) {
  // Row counts from 1 inside the window. With no line end written, the cursor stays just after the
  // last piece.
  session.console.GotoXY(1, row);
  for (const Piece& piece : pieces) {
    session.console.SetTextAttr(piece.colour);
    session.console.Write(piece.text);
  }
}

// 17 blanks, then 28 copies of byte 0xC4, returned as a std::string so that the caller holds the
// storage a Piece only views.
std::string Rule() { return std::string(17, ' ') + std::string(28, '\xC4'); }

void WaitAndClose(Session& session) {
  // The shared ending of both help screens: a prompt on the frame, one key read in full, then the
  // caller's window is closed.
  session.windows.Title(6, kWhiteOnBlue, "Press any key...");
  // The key that closes the help is taken here, both halves of an extended
  // one, so that it does not act again in the window below.
  if (ReadCommandKey(session) == 0) session.machine.keyboard.ReadKey();
  session.windows.Close();
}

}  // namespace

// The two flags only choose which of three extra lines, or none, goes on window row 17; the rest
// of the screen is fixed.
void ShowHelp(Session& session, bool severalNetworks, bool fileEchos) {
  session.windows.Open({.top = 4, .left = 10, .height = 19, .width = 67, .attr = kGreyOnBlue,
                        .frameAttr = kLightBlueOnBlue, .frameStyle = FrameStyle::Double, .shadowAttr = kCyan,
                        .shadowKind = ShadowKind::None, .explode = true});
  session.windows.Title(2, kLightCyanOnBlue, "[ Zorblin Online Help ]");
  // Row 1 stays blank. The rows below then fill window rows 2 to 16, leaving the cursor at row 17,
  // which is written with WriteRowAt.
  session.console.WriteLine();
  WriteRow(session, {{kWhiteOnBlue, "Up/Down Arrows "}, {kGreyOnBlue, "- Scroll through list of echo tags"}});
  WriteRow(session, {{kWhiteOnBlue, "PgUp/PgDn      "}, {kGreyOnBlue, "- Jump 16 back or ahead"}});
  // Short labels with blanks moved into the description keep every dash in the same column as the
  // rows above.
  WriteRow(session, {{kWhiteOnBlue, "Home/End     "}, {kGreyOnBlue, "  - Jump to top or bottom of list"}});
  WriteRow(session, {{kWhiteOnBlue, "Alphanumeric "}, {kGreyOnBlue, "  - Speed Search"}});
  WriteRow(session, {{kLightGreenOnBlue, "Enter          "}, {kGreyOnBlue, "- Echo Information"}});
  WriteRow(session, {{kLightGreenOnBlue, "Space         "}, {kGreyOnBlue, " - Tag echo for AreaFixing"}});
  WriteRow(session, {{kLightGreenOnBlue, "Insert         "}, {kGreyOnBlue, "- Add TAG, -TAG or %COMMAND (%LIST may go alone)"}});
  WriteRow(session, {{kWhiteOnBlue, "ESC           "}, {kWhiteOnBlue, " - Exit"}});
  const std::string rule = Rule();
  // Kept in a named local because each Piece holds only a view of its text.
  WriteRow(session, {{kWhiteOnBlue, rule}});
  WriteRow(session, {{kLightCyanOnBlue, "ALT-C - Clear AreaFix List                 ? - Edit AreaFix List"}});
  WriteRow(session, {{kLightCyanOnBlue, "ALT-S - Search Mode                          ALT-J - Jump to DOS"}});
  WriteRow(session, {{kLightCyanOnBlue, "ALT-X - Exit NOW! (Discards tagged echos!)  ALT-R - Hub Replies"}});
  WriteRow(session, {{kLightGreenOnBlue, "F1 "},
                     {kGreyOnBlue, "- This Screen                  "},
                     {kLightGreenOnBlue, "F10 "},
                     {kGreyOnBlue, "- Configuration (ZRBSetup)"}});
  // The description runs on into the next row, which is indented under it.
  WriteRow(session, {{kLightGreenOnBlue, "ALT-F1..ALT-F10 "}, {kGreyOnBlue, "- Execute ALT-F*.BAT for corresponding "}});
  WriteRow(session, {{kGreyOnBlue, "                  function key"}});
  // Only where there is another network, or another list, to switch to.
  if (severalNetworks && fileEchos) {
    WriteRowAt(session, 17, {{kLightCyanOnBlue, "ALT-N - Next Network (own list and tags)  ALT-F - File Echos"}});
  } else if (severalNetworks) {
    WriteRowAt(session, 17, {{kLightCyanOnBlue, "ALT-N - Next Network (its own list and tags)"}});
  } else if (fileEchos) {
    WriteRowAt(session, 17, {{kLightCyanOnBlue, "ALT-F - File Echos of the network, or its Echos again"}});
  }
  WaitAndClose(session);
}

// No blank first row here: rows 1 to 13 are written with WriteRow, and rows 14 and 15 with
// WriteRowAt.
void ShowTaggedHelp(Session& session) {
  session.windows.Open({.top = 5, .left = 10, .height = 17, .width = 67, .attr = kGreyOnBlue,
                        .frameAttr = kLightBlueOnBlue, .frameStyle = FrameStyle::Double, .shadowAttr = kCyan,
                        .shadowKind = ShadowKind::None, .explode = true});
  session.windows.Title(2, kLightCyanOnBlue, "[ Zorblin Online Help (Tagged Echo Window) ]");
  WriteRow(session, {{kWhiteOnBlue, "Up/Down Arrows "}, {kGreyOnBlue, "- Scroll through list of echo tags"}});
  WriteRow(session, {{kWhiteOnBlue, "PgUp/PgDn      "}, {kGreyOnBlue, "- Jump 16 back or ahead"}});
  WriteRow(session, {{kWhiteOnBlue, "Home/End     "}, {kGreyOnBlue, "  - Jump to top or bottom of list"}});
  WriteRow(session, {{kWhiteOnBlue, "Enter          "}, {kGreyOnBlue, "- Echo Information"}});
  WriteRow(session, {{kWhiteOnBlue, "\"U\",\"u\"        "}, {kGreyOnBlue, "- Undo (working backwards from last deletion)"}});
  WriteRow(session, {{kWhiteOnBlue, "Insert         "}, {kGreyOnBlue, "- Add TAG, -TAG or %COMMAND by hand"}});
  WriteRow(session, {{kWhiteOnBlue, "ESC            "}, {kGreyOnBlue, "- Return to main window"}});
  const std::string rule = Rule();
  // The rule here is grey, where ShowHelp writes it in white.
  WriteRow(session, {{kGreyOnBlue, rule}});
  WriteRow(session, {{kLightCyanOnBlue, "ALT-U - Undo ALL Deletions                   ALT-J - Jump to DOS"}});
  WriteRow(session, {{kLightCyanOnBlue, "ALT-X - Exit NOW! (Discards tagged echos!)"}});
  WriteRow(session, {{kLightCyanOnBlue, "F1 "},
                     {kGreyOnBlue, " - This Screen        "},
                     {kLightCyanOnBlue, "F10 "},
                     {kGreyOnBlue, "- Configuration (ZRBSetup)"}});
  WriteRow(session, {{kLightCyanOnBlue, "ALT-F1..ALT-F10 "}, {kGreyOnBlue, "- Execute ALT-F*.BAT for corresponding "}});
  WriteRow(session, {{kGreyOnBlue, "                  function key"}});
  // Every Ctrl key of the window has a letter form: PuTTY sends nothing for
  // Ctrl-PgUp, Ctrl-PgDn, Ctrl-Home or Ctrl-End.
  WriteRowAt(session, 14, {{kLightCyanOnBlue, "\"w\""},
                           {kGreyOnBlue, " - First (Ctrl-PgUp, Ctrl-Home)  "},
                           {kLightCyanOnBlue, "\"v\""},
                           {kGreyOnBlue, " - Last (Ctrl-PgDn)"}});
  WriteRowAt(session, 15, {{kLightCyanOnBlue, "\"u\""},
                           {kGreyOnBlue, " - Undo (Ctrl-End, Shift-F2)     "},
                           {kLightCyanOnBlue, "ALT-U"},
                           {kGreyOnBlue, " - Undo ALL (Ctrl-V)"}});
  // After row 15 the cursor sits at that row's end; it goes back to the start of row 14 before the
  // key wait.
  session.console.GotoXY(1, 14);
  WaitAndClose(session);
}

// Only Enter closes the window. Other plain keys are ignored, and an extended key has both halves
// read, so that neither half is taken as a key of its own.
void ShowInformation(Session& session) {
  session.windows.Open({.top = 10, .left = 3, .height = 8, .width = 70, .attr = TextAttribute(kYellow, kBlue),
                        .frameAttr = kBlue, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
                        .shadowKind = ShadowKind::RecolourRight, .explode = true});
  session.windows.Title(2, kGreyOnBlue, "[ Zorblin Information ]");
  session.windows.Title(6, kLightBlueOnBlue, "Press Enter to Continue");
  session.console.SetTextColor(kCyan);
  ShowBanner(session, true);
  auto& keyboard = session.machine.keyboard;
  for (;;) {
    const std::uint8_t key = ReadCommandKey(session);
    if (key == 0) {
      keyboard.ReadKey();
    } else if (key == platform::keys::Enter.character) {
      break;
    }
  }
  session.windows.Close();
}

// The count and the clearing both go through context.Shown(), so the question and the action
// concern the same network's list.
void ConfirmClearTags(BrowserContext& context) {
  Session& session = context.session;
  session.windows.Open({.top = 14, .left = 25, .height = 4, .width = 25, .attr = kLightBlue, .frameAttr = kBlue,
                        .frameStyle = FrameStyle::DoubleAcross, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = true});
  session.windows.Title(1, kLightGreen, "About to clear tags!");
  // The beep sounds before any text, as the warning.
  Beep(session, 600, 30);
  auto& console = session.console;
  const int count = context.Shown().tagged.Count();
  // Worded apart by count: 1 gives "One echo is tagged." and 3 gives "3 echos are tagged."; 0 also
  // takes the plural form.
  console.WriteLine(count == 1 ? std::string("One echo is tagged.") : IntToText(count) + " echos are tagged.");
  console.SetTextColor(kLightGreen);
  console.Write("Are you sure?  (y/N)");
  // The cursor shows only while the answer is awaited, and pending keys are discarded before it
  // (DiscardKeysBeforeQuestion).
  ShowCursor(session);
  DiscardKeysBeforeQuestion(session);
  // ESC is the first key a sysop tries for "no".
  const char answer = WaitForAnswer(session, "\rNY", 'N');
  HideCursor(session);
  // Only 'Y' clears. Any other answer WaitForAnswer returns, including its default 'N', leaves the
  // tags untouched.
  if (answer == 'Y') {
    // The acknowledgement shows in the cleared window for the delay, and the tags are emptied
    // after it.
    console.ClearScreen();
    console.WriteLine("Okay....");
    session.machine.clock.Delay(200);
    context.Shown().tagged.Clear();
  }
  // Closed on both answers, so the window stack ends as it was before the call.
  session.windows.Close();
}

}  // namespace zorblin
