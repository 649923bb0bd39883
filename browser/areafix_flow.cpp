#include "browser/areafix_flow.h"

#include <string>

#include "areafix/areafix_line.h"
#include "areafix/journal_sending.h"
#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/browser_screen.h"
#include "browser/tagged_window.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/screen/notice_window.h"
#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "netmail/create_netmail.h"
#include "netmail/intl_address.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kExitRequestWritten = 5;

// "AreaFix request for 1:234/5: 3 lines in /home/fido/netmail/14.msg"; a
// point shows only when there is one.
std::string RequestWrittenLine(const FidoAddress& hub, const NetmailOutcome& outcome) {
  std::string address = std::to_string(hub.zone) + ":" + std::to_string(hub.net) + "/" + std::to_string(hub.node);
  if (hub.point != 0) address += "." + std::to_string(hub.point);
  return "AreaFix request for " + address + ": " + LinesText(outcome.bodyLines) + outcome.closing;
}

bool HasAreaFixName(const HubRecord& hub) { return !WithoutOuterBlanks(hub.areaFixName).empty(); }

[[noreturn]] void EndWithoutRequest(Session& session) {
  ShowClosingBanner(session);
  throw platform::ProgramExit(0);
}

// The request goes into the journal with every line as it was sent, so the
// hub's answer can be read against it.
NetmailMemory RequestMemory(const BrowserContext& context, const platform::DateTime& written,
                            const FidoAddress& hub, const FidoAddress& origin) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= context.tagged.Count(); ++slot) lines.push_back(AreaFixLine(context.tagged.Slot(slot)));
  return AreaFixRequestMemory(written, hub, origin, std::move(lines));
}

// The address the chosen hub knows us by; OwnAddress before any was chosen.
HubOrigin OriginOf(const BrowserContext& context, int choice) {
  if (!context.origins) return {context.session.config.ownAddress, OriginSource::OwnAddress, {}};
  return (*context.origins)[static_cast<std::size_t>(choice - 1)];
}

}  // namespace

bool ReviewTaggedEchos(BrowserContext& context) {
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open({.top = 2, .left = 29, .height = 5, .width = 49, .attr = TextAttribute(kBlue, kLightGrey),
                        .frameAttr = kLightGrey, .frameStyle = 5, .shadowAttr = kDarkGrey, .shadowKind = 2,
                        .explode = false});
  session.windows.Title(2, TextAttribute(kLightGreen, kLightGrey), "Quitting Zorblin!");
  console.WriteLine("the following echos are tagged to be");
  console.WriteLine("AreaFixed.  Please look the list over And");
  console.Write("make any necessary changes.");

  EditTaggedList(context);
  if (context.tagged.Count() == 0) {
    session.windows.Close();  // the tagged echos window
    session.windows.Close();  // "Quitting Zorblin!"
    return false;
  }

  session.windows.Open({.top = 16, .left = 20, .height = 4, .width = 50, .attr = kLightGrey, .frameAttr = kWhite,
                        .frameStyle = 2, .shadowAttr = 0, .shadowKind = 0, .explode = true});
  console.WriteLine("Would you like To AreaFix these echos?");
  console.Write(" (Y/n)-> ");
  ShowCursor(session);
  DiscardKeysBeforeQuestion(session);
  // ESC is the first key a sysop tries for "no".
  const char answer = WaitForAnswer(session, "\rNY", 'N');
  HideCursor(session);
  if (answer == 'N') {
    session.windows.Close();  // the question
    session.windows.Close();  // the tagged echos window
    session.windows.Close();  // "Quitting Zorblin!"
    return false;
  }
  return true;
}

int ChooseHub(BrowserContext& context) {
  Session& session = context.session;
  const ConfigRecord& config = session.config;
  const int hubs = config.UsedHubCount();

  MenuRecord menu;
  for (int hub = 0; hub < hubs; ++hub) {
    menu.items[static_cast<std::size_t>(hub)] =
        "(" + AddressText(config.hubs[static_cast<std::size_t>(hub)].hubAddress) + ")";
  }
  menu.items[static_cast<std::size_t>(hubs)] = "Cancel AreaFix";
  menu.count = hubs + 1;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = TextAttribute(kYellow, kBlue);
  menu.hotLetterAttr = kCyan;
  menu.barStyle = 1;
  menu.hotLetters = false;

  session.windows.Open({.top = 8, .left = 40, .height = hubs + 3, .width = 25, .attr = kCyan, .frameAttr = kBlue,
                        .frameStyle = 4, .shadowAttr = 0, .shadowKind = 0, .explode = true});
  session.windows.Title(1, kLightCyan, "Choose a Hub : ");
  PickMenu(session, menu);
  session.windows.Close();  // the hub menu
  session.windows.Close();  // the question
  session.windows.Close();  // the tagged echos window; "Quitting Zorblin!" stays
  return menu.selection;
}

void QuitWithAreaFix(BrowserContext& context) {
  Session& session = context.session;
  if (!ReviewTaggedEchos(context)) EndWithoutRequest(session);
  const int choice = ChooseHub(context);
  if (choice > session.config.UsedHubCount()) EndWithoutRequest(session);

  const HubRecord& hub = session.config.hubs[static_cast<std::size_t>(choice - 1)];
  if (!HasAreaFixName(hub)) {
    // Addressed to nobody, no robot reads it: nothing is written, the tags
    // stay for the list, and the sysop reads where to name the robot.
    ShowErrorNotice(session, "No AreaFix Name!",
                    {"The hub " + IntlAddressText(hub.hubAddress) + " has no AreaFix name to address the request to;",
                     "nothing was sent. Name its robot (\"AreaFix\" at most hubs) with F10,",
                     "Hub Information, then send again."});
    session.windows.Close();  // "Quitting Zorblin!"
    return;
  }
  const HubOrigin origin = OriginOf(context, choice);
  const platform::DateTime written = session.machine.clock.Now();
  const NetmailOutcome outcome = SendAndRemember(
      context.journal, session, AreaFixBody(context.tagged), hub.areaFixName, hub.areaFixPassword, hub.hubAddress,
      true, origin.address, RequestMemory(context, written, hub.hubAddress, origin.address));
  if (!outcome.stored) {
    // Nothing is lost and nothing stays journalled: the sysop reads why,
    // mends the directory (ALT-J) and sends again from the list.
    ShowErrorNotice(session, "Message Creation Error!", outcome.failure);
    session.windows.Close();  // "Quitting Zorblin!"
    return;
  }
  ShowClosingBanner(session);
  session.console.WriteLine(RequestWrittenLine(hub.hubAddress, outcome));
  if (const std::string unknown = UnknownOriginNotice(origin); !unknown.empty()) session.console.WriteLine(unknown);
  // The request is stored; a rescan flag that could not be made is only
  // reported, after the closing banner.
  for (const std::string& failure : outcome.flagFailures) session.console.WriteLine(failure);
  for (const std::string& notice : context.journal.TakeNotices()) WriteNoticeText(session, notice);
  throw platform::ProgramExit(kExitRequestWritten);
}

}  // namespace zorblin
