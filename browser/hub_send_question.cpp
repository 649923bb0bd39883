/*
 * Asks the sysop whether a request may go to a hub whose nodelist entry draws a warning. Hubs
 * approved during the run are kept in the context's hubsSentAnyway, so each approved hub is asked
 * about once at most.
 */
#include "browser/hub_send_question.h"

#include <algorithm>
#include <string>

#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/node_facts.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kQuestionWidth = 72;

}  // namespace

bool MaySendToHub(BrowserContext& context, const FidoAddress& hub) {
  auto& remembered = context.hubsSentAnyway;
  // A hub approved earlier in the run skips both the nodelist lookup and the question.
  if (std::find(remembered.begin(), remembered.end(), hub) != remembered.end()) return true;
  const std::string warning = SendWarning(hub, LookupNode(context, hub));
  if (warning.empty()) return true;

  Session& session = context.session;
  session.windows.Open({.top = 12, .left = 4, .height = 4, .width = kQuestionWidth, .attr = kYellow,
                        .frameAttr = kLightRed, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                        .shadowKind = ShadowKind::None, .explode = true});
  // The warning and the question together are cut to 70 columns, two fewer than the window's
  // width.
  session.console.WriteLine(std::string(Cut(warning + " Send anyway?", kQuestionWidth - 2)));
  session.console.Write(" (y/N)-> ");
  ShowCursor(session);
  // Keys typed before the question appeared are dropped, so they cannot answer it.
  DiscardKeysBeforeQuestion(session);
  // A hub the list does not call reachable is sent to only on a plain yes.
  const char answer = WaitForAnswer(session, "\rNY", 'N');
  HideCursor(session);
  session.windows.Close();
  // A refusal is not remembered, so the same hub is asked again at its next request.
  if (answer != 'Y') return false;
  remembered.push_back(hub);
  return true;
}

}  // namespace zorblin
