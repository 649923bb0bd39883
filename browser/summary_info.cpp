/*
 * Shows one summary database record in an information window: tag, description, and moderator with
 * address, then waits for an answer. Y views the echo list and the digit 2 netmails the moderator.
 * Any other accepted answer only closes the window, which closes after either action too.
 */
#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/echo_info.h"
#include "browser/echo_info_window.h"
#include "browser/glyph_text.h"
#include "browser/netmail_moderator.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "index/summary/summary_reader.h"
#include "common/screen/window_stack.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::uint8_t kNetmailHintAttr = TextAttribute(kLightGreen, kLightGrey);
constexpr int kModeratorLabelColour = kDarkGrey;
// Alt-M's scan code, 50, is also the character code of the digit 2: either
// writes to the moderator.
constexpr char kNetmailAnswer = '2';
// The accepted answers are carriage return (Enter), N, Y and the netmail digit; only Y and the
// digit lead to an action.
constexpr std::string_view kAnswers = "\rNY2";

}  // namespace

void ShowSummaryInfo(BrowserContext& context, int index) {
  Session& session = context.session;
  auto& console = session.console;
  // Cleared on every opening, whether or not the list gets viewed this time.
  context.elistViewed = false;
  // The record is read by its index before the window opens, so the window is drawn from the
  // record's fields alone.
  const SummaryRecord record = ReadSummaryRecord(session, index);

  info_window::Open(session, 6, "ELIST*.SUM Information");
  session.windows.Title(4, kNetmailHintAttr, "<ALT-M> - Netmail the Moderator");
  console.SetTextColor(info_window::kLabelColour);
  console.Write("Echo: ");
  console.SetTextColor(info_window::kTagColour);
  WriteGlyphs(console, record.tag);
  info_window::MarkLinkedHere(context, record.tag);
  console.WriteLine();
  console.SetTextColor(info_window::kDescriptionColour);
  WriteGlyphs(console, record.description);
  console.WriteLine();
  console.SetTextColor(kModeratorLabelColour);
  console.Write("Moderator: ");
  console.SetTextColor(info_window::kLabelColour);
  WriteGlyphs(console, record.moderator);
  console.SetTextColor(kModeratorLabelColour);
  // The address follows the moderator's name in parentheses, back in the grey label colour.
  console.WriteLine(" (" + AddressText(record.moderatorAddress) + ")");
  info_window::AskForEList(session);

  const char answer = WaitForAnswer(session, kAnswers);
  // The cursor is hidden before either action draws over the window.
  HideCursor(session);
  if (answer == 'Y') info_window::ViewEList(context, index);
  // The information window stays underneath while the netmail is written.
  if (answer == kNetmailAnswer) NetmailModerator(context, record.moderator, record.tag, record.moderatorAddress);
  session.windows.Close();
}

}  // namespace zorblin
