/*
 * Shows the information window for an echo that only a hub offers. The window holds the tag, the
 * offering hub's address, the linked-here mark and the first 63 characters of the description. It
 * then offers to view the echo list, and closes once the answer has been dealt with.
 */
#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/echo_info.h"
#include "browser/echo_info_window.h"
#include "browser/glyph_text.h"
#include "common/keyboard/key_input.h"
#include "netmail/intl_address.h"

namespace zorblin {

void ShowOfferedInfo(BrowserContext& context, int index) {
  Session& session = context.session;
  auto& console = session.console;
  context.elistViewed = false;
  // The entry's place in `offered` is its index minus the first offered index, so `index` must be
  // an offered entry.
  const OfferedEntry& entry = context.offered[static_cast<std::size_t>(index - context.firstOfferedIndex)];

  info_window::Open(session, 5, "Offered by a Hub");
  console.SetTextColor(info_window::kLabelColour);
  console.Write("Echo: ");
  console.SetTextColor(info_window::kTagColour);
  WriteGlyphs(console, context.echos.Tag(index));
  console.SetTextColor(info_window::kRequestColour);
  console.Write("  offered by " + IntlAddressText(entry.hub));
  info_window::MarkLinkedHere(context, context.echos.Tag(index));
  console.WriteLine();
  console.SetTextColor(info_window::kDescriptionColour);
  WriteGlyphs(console, entry.echo.description.substr(0, 63));
  console.WriteLine();
  info_window::AskForEList(session);

  // Only 'Y' opens the list; Return and 'N' just close the window.
  const char answer = WaitForAnswer(session, "\rNY");
  HideCursor(session);
  if (answer == 'Y') info_window::ViewEList(context, index);
  session.windows.Close();
}

}  // namespace zorblin
