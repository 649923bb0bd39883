/*
 * Shows the FIDONET.NA information window for the echo at `index`: its tag, marked when linked
 * here, and its FIDONET.NA description. It then offers the EList, which is viewed on a Y while the
 * window still stands.
 */
#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/echo_info.h"
#include "browser/echo_info_window.h"
#include "browser/glyph_text.h"
#include "common/keyboard/key_input.h"
#include "index/table/fidonet_na.h"

namespace zorblin {

void ShowFidonetNaInfo(BrowserContext& context, int index) {
  Session& session = context.session;
  auto& console = session.console;
  context.elistViewed = false;
  // FIDONET.NA stays open while the window is shown.
  const FetchedFidonetNaLine fetched = FetchFidonetNaLine(session, index);

  info_window::Open(session, 5, "FIDONET.NA Information");
  console.SetTextColor(info_window::kLabelColour);
  console.Write("Echo: ");
  console.SetTextColor(info_window::kTagColour);
  WriteGlyphs(console, context.echos.Tag(index));
  info_window::MarkLinkedHere(context, context.echos.Tag(index));
  console.WriteLine();
  console.SetTextColor(info_window::kDescriptionColour);
  WriteGlyphs(console, FidonetNaDescription(fetched.Line()));
  console.WriteLine();
  info_window::AskForEList(session);

  // Alt-M's scan code is the digit 2 here and no answer.
  const char answer = WaitForAnswer(session, "\rNY");
  HideCursor(session);
  if (answer == 'Y') info_window::ViewEList(context, index);
  // Closed only after any EList viewing, which opens over this window.
  session.windows.Close();
}

}  // namespace zorblin
