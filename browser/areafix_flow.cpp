#include "browser/areafix_flow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "areafix/areafix_line.h"
#include "areafix/journal_sending.h"
#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/browser_screen.h"
#include "browser/closing_words.h"
#include "browser/file_robot_request.h"
#include "browser/hub_send_question.h"
#include "browser/netmail_unopened.h"
#include "browser/network_panes.h"
#include "browser/node_facts.h"
#include "browser/tagged_window.h"
#include "common/keyboard/key_input.h"
#include "common/runtime/exit_codes.h"
#include "common/runtime/fatal.h"
#include "common/screen/notice_window.h"
#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "netmail/create_netmail.h"
#include "netmail/intl_address.h"
#include "netmail/sending_store.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

// "AreaFix request for 1:234/5: 3 lines in /home/fido/netmail/14.msg", or
// "... 3 lines in the outbound, /var/spool/binkd/00010064.cut"; a point
// shows only when there is one. A request of file echos is a "FileFix
// request for ...".
std::string RequestWrittenLine(RobotKind robot, const FidoAddress& hub, const NetmailOutcome& outcome) {
  std::string address = std::to_string(hub.zone) + ":" + std::to_string(hub.net) + "/" + std::to_string(hub.node);
  if (hub.point != 0) address += "." + std::to_string(hub.point);
  return std::string(RobotKindName(robot)) + " request for " + address + ": " + LinesText(outcome.bodyLines) +
         (outcome.inOutbound ? " in the outbound, " + outcome.path : outcome.closing);
}

bool HasAreaFixName(const HubRecord& hub) { return !WithoutOuterBlanks(hub.areaFixName).empty(); }

// Requests written before one failed were sent all the same: their lines
// still close the run, and its exit code says a request was written.
[[noreturn]] void EndWithoutRequest(BrowserContext& context) {
  EndRun(context);
}

// The request goes into the journal with every line as it was sent, so the
// hub's answer can be read against it.
NetmailMemory RequestMemory(const BrowserContext& context, const platform::DateTime& written, const FidoAddress& hub,
                            const FidoAddress& origin, RobotKind robot) {
  return AreaFixRequestMemory(written, hub, origin, AreaFixLines(context.Shown().tagged), robot);
}

// Closes the question and the tagged echos window; "Quitting Zorblin!"
// stays.
void CloseReview(Session& session) {
  session.windows.Close();  // the question
  session.windows.Close();  // the tagged echos window
}

// One list of one network: its echos or its file echos.
struct TaggedListOf {
  std::size_t network;  // its pane
  ListKind kind;
};

struct ChosenHub {
  TaggedListOf list;
  int hub;  // 0-based in the configuration
};

// The lists that hold tags, FidoNet first, each network's echos before its
// file echos; the list shown alone when none does.
std::vector<TaggedListOf> ListsWithTags(const BrowserContext& context) {
  std::vector<TaggedListOf> lists;
  for (std::size_t pane = 0; pane < context.panes.Count(); ++pane) {
    for (const ListKind kind : {ListKind::Echos, ListKind::FileEchos}) {
      if (TagsOfPane(context, pane, kind).Count() > 0) lists.push_back({pane, kind});
    }
  }
  if (lists.empty()) lists.push_back({context.panes.ShownIndex(), context.panes.ShownKind()});
  return lists;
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
                        .frameAttr = kLightGrey, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
                        .shadowKind = ShadowKind::RecolourRight, .explode = false});
  session.windows.Title(2, TextAttribute(kLightGreen, kLightGrey), "Quitting Zorblin!");
  console.WriteLine("the following echos are tagged to be");
  console.WriteLine("AreaFixed.  Please look the list over And");
  console.Write("make any necessary changes.");

  // With several networks each one's tags are looked over in turn, under
  // its name; the window of the last stays open for the question.
  const std::vector<TaggedListOf> lists = ListsWithTags(context);
  for (std::size_t n = 0; n < lists.size(); ++n) {
    ShowNetwork(context, lists[n].network, lists[n].kind);
    EditTaggedList(context);
    if (n + 1 < lists.size()) session.windows.Close();
  }
  if (TagCountOfAllNetworks(context) == 0) {
    session.windows.Close();  // the tagged echos window
    session.windows.Close();  // "Quitting Zorblin!"
    return false;
  }

  session.windows.Open({.top = 16, .left = 20, .height = 4, .width = 50, .attr = kLightGrey, .frameAttr = kWhite,
                        .frameStyle = FrameStyle::Double, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = true});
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

namespace {

constexpr int kHubMenuWidth = 25;
constexpr int kHubMenuWidthWithNodes = 40;  // to the screen's right edge

// "(2:5020/100.0)", and where a nodelist is found the hub's status and
// system in columns: "(2:5020/100.0) Down   Coast Hub". One pass over the
// list serves every hub of the menu.
std::vector<std::string> HubMenuItems(BrowserContext& context, const std::vector<FidoAddress>& addresses,
                                      int& width) {
  WantNodes(context, addresses);
  std::vector<std::string> items;
  std::vector<NodelistBook::Answer> answers;
  std::size_t addressWidth = 0;
  width = kHubMenuWidth;
  for (const FidoAddress& address : addresses) {
    items.push_back("(" + AddressText(address) + ")");
    addressWidth = std::max(addressWidth, items.back().size() + 1);
    answers.push_back(LookupNode(context, address));
    if (answers.back().listFound) width = kHubMenuWidthWithNodes;
  }
  if (width == kHubMenuWidth) return items;
  // Every item as wide as the menu: the menu centres shorter ones.
  const std::size_t itemWidth = static_cast<std::size_t>(width - 3);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FoundNode* node = answers[i].node;
    const std::string facts = node ? PadText(StatusName(node->entry.status), ' ', 7) + ShownText(node->entry.system)
                                   : std::string(answers[i].listFound ? "not listed" : "");
    items[i] = PadText(PadText(items[i], ' ', addressWidth) + facts, ' ', itemWidth);
  }
  return items;
}

// The menu of `hubs` (0-based in the configuration) and "Cancel AreaFix";
// the item chosen, 1 to their count + 1. Only the menu's window is closed.
int PickHub(BrowserContext& context, const std::vector<int>& hubs) {
  Session& session = context.session;
  const ConfigRecord& config = session.config;
  const int count = static_cast<int>(hubs.size());

  std::vector<FidoAddress> addresses;
  for (const int hub : hubs) addresses.push_back(config.hubs[static_cast<std::size_t>(hub)].hubAddress);
  int width = kHubMenuWidth;
  const std::vector<std::string> items = HubMenuItems(context, addresses, width);
  MenuRecord menu;
  for (int item = 0; item < count; ++item) menu.items[static_cast<std::size_t>(item)] = items[static_cast<std::size_t>(item)];
  menu.items[static_cast<std::size_t>(count)] = "Cancel AreaFix";
  menu.count = count + 1;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = TextAttribute(kYellow, kBlue);
  menu.hotLetterAttr = kCyan;
  menu.barStyle = BarStyle::WholeRow;
  menu.hotLetters = false;

  session.windows.Open({.top = 8, .left = 40, .height = count + 3, .width = width, .attr = kCyan, .frameAttr = kBlue,
                        .frameStyle = FrameStyle::DoubleDown, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = true});
  session.windows.Title(1, kLightCyan, "Choose a Hub : ");
  // Which network's hub is asked for, where there are several.
  if (const std::string network = ShownNetworkLabel(context); !network.empty()) {
    session.windows.Title(5, kLightCyan, network);
  }
  PickMenu(session, menu);
  session.windows.Close();  // the hub menu
  return menu.selection;
}

}  // namespace

int ChooseHub(BrowserContext& context) {
  const int choice = PickHub(context, HubsOfPane(context, context.panes.ShownIndex()));
  CloseReview(context.session);
  return choice;
}

namespace {

const FidoAddress& HubAddressOf(const BrowserContext& context, int hub) {
  return context.session.config.hubs[static_cast<std::size_t>(hub)].hubAddress;
}

// The hub chosen already for the other list (echos or file echos) of
// network `network`; -1 when none was.
int HubChosenForNetwork(const std::vector<ChosenHub>& chosen, std::size_t network) {
  for (const ChosenHub& choice : chosen) {
    if (choice.list.network == network) return choice.hub;
  }
  return -1;
}

// Every network's hub, chosen before anything is written: a cancel at any
// menu sends nothing at all (and ends the run).
std::vector<ChosenHub> ChooseHubs(BrowserContext& context) {
  std::vector<ChosenHub> chosen;
  for (const TaggedListOf& list : ListsWithTags(context)) {
    ShowNetwork(context, list.network, list.kind);
    const std::vector<int> hubs = HubsOfPane(context, list.network);
    int hub = -1;
    if (const int same = HubChosenForNetwork(chosen, list.network); same >= 0) {
      hub = same;  // the file echos of a network go to the hub its echos go to
    } else if (SeveralNetworks(context) && hubs.size() == 1) {
      hub = hubs.front();  // nothing to choose
      if (!MaySendToHub(context, HubAddressOf(context, hub))) hub = -1;
    } else {
      // A hub the sysop would rather not send to after all: the menu again.
      for (;;) {
        const int item = PickHub(context, hubs);
        if (item > static_cast<int>(hubs.size())) break;
        hub = hubs[static_cast<std::size_t>(item - 1)];
        if (MaySendToHub(context, HubAddressOf(context, hub))) break;
        hub = -1;
      }
    }
    if (chosen.empty()) CloseReview(context.session);
    if (hub < 0) EndWithoutRequest(context);
    chosen.push_back({list, hub});
  }
  return chosen;
}

// False, with the error window said, when a chosen hub has no AreaFix name:
// addressed to nobody, no robot reads it, so nothing is written, the tags
// stay for the list, and the sysop reads where to name the robot.
bool EveryHubHasAreaFixName(BrowserContext& context, const std::vector<ChosenHub>& chosen) {
  Session& session = context.session;
  for (const ChosenHub& choice : chosen) {
    const HubRecord& hub = session.config.hubs[static_cast<std::size_t>(choice.hub)];
    // A file robot has a name always (FileFix unless named otherwise).
    if (choice.list.kind == ListKind::FileEchos || HasAreaFixName(hub)) continue;
    ShowErrorNotice(session, "No AreaFix Name!",
                    {"The hub " + IntlAddressText(hub.hubAddress) + " has no AreaFix name to address the request to;",
                     "nothing was sent. Name its robot (\"AreaFix\" at most hubs) with F10,",
                     "Hub Information, then send again."});
    session.windows.Close();  // "Quitting Zorblin!"
    return false;
  }
  return true;
}

// Writes the request of the network shown to `choice`'s hub; its closing
// lines go to `closing`. False, with the error window said, when it could
// not be stored.
bool SendRequest(BrowserContext& context, const ChosenHub& choice, std::vector<std::string>& closing) {
  Session& session = context.session;
  const HubRecord& hub = session.config.hubs[static_cast<std::size_t>(choice.hub)];
  const HubOrigin origin = OriginOf(context, choice.hub + 1);
  const platform::DateTime written = session.machine.clock.Now();
  // Echos go to the hub's AreaFix, file echos to its FileFix, each with its
  // own name and password, by the hub's one way of sending.
  const RequestRobot robot = RobotOfPane(session, choice.hub, context.Shown().kind);
  SendingStore sending = OpenHubSendingStore(session.machine.files, session.config, choice.hub + 1, hub.hubAddress,
                                             session.netmailPlaces.For(origin.network));
  const NetmailAddressing addressing{
      .toName = robot.name, .to = hub.hubAddress, .subject = robot.password, .from = origin.address, .crash = true};
  const NetmailOutcome outcome =
      SendAndRemember(context.journal, session.machine, session.config, sending, AreaFixBody(context.Shown().tagged),
                      addressing, RequestMemory(context, written, hub.hubAddress, origin.address, robot.kind));
  EndIfUnopened(session, outcome);
  if (!outcome.stored) {
    // Nothing of this request is lost and nothing of it stays journalled:
    // the sysop reads why, mends the directory (ALT-J) and sends again
    // from the list.
    ShowErrorNotice(session, "Message Creation Error!", outcome.failure);
    session.windows.Close();  // "Quitting Zorblin!"
    return false;
  }
  closing.push_back(RequestWrittenLine(robot.kind, hub.hubAddress, outcome));
  if (const std::string unknown = UnknownOriginNotice(origin); !unknown.empty()) closing.push_back(unknown);
  // The request is stored; a rescan flag that could not be made is only
  // reported, after the closing banner.
  for (const std::string& failure : outcome.flagFailures) closing.push_back(failure);
  context.Shown().tagged.Clear();
  return true;
}

}  // namespace

void QuitWithAreaFix(BrowserContext& context) {
  if (!ReviewTaggedEchos(context)) EndWithoutRequest(context);
  const std::vector<ChosenHub> chosen = ChooseHubs(context);
  if (!EveryHubHasAreaFixName(context, chosen)) return;
  std::vector<std::string> closing;
  for (const ChosenHub& choice : chosen) {
    ShowNetwork(context, choice.list.network, choice.list.kind);
    if (!SendRequest(context, choice, closing)) {
      // The requests written before it are sent; their lines wait for the
      // end.
      for (std::string& line : closing) context.closingLines.push_back(std::move(line));
      return;
    }
  }
  for (std::string& line : closing) context.closingLines.push_back(std::move(line));
  WriteClosingWords(context);
  throw platform::ProgramExit(kExitRequestWritten);
}

}  // namespace zorblin
