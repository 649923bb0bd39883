#include "browser/echo_info.h"

#include <string>

#include "browser/browser_context.h"
#include "browser/echo_info_window.h"
#include "browser/glyph_text.h"
#include "browser/list_charset.h"
#include "common/text/carried_text.h"
#include "browser/netmail_moderator.h"
#include "browser/node_facts.h"
#include "browser/network_panes.h"
#include "browser/offered_echos.h"
#include "common/config/config_record.h"
#include "common/text/text_helpers.h"
#include "index/summary/summary_reader.h"
#include "index/table/fidonet_na.h"
#include "netmail/intl_address.h"
#include "platform/console/pc_colours.h"
#include "platform/console/text_console.h"

namespace zorblin {

namespace {

constexpr int kModeratorLabelColour = platform::kDarkGrey;
constexpr int kModeratorNameColour = platform::kBlack;
// Alt-M's scan code, 50, is also the character code of the digit 2: either
// writes to the moderator.
constexpr char kNetmailAnswer = '2';
// An offered echo's description fits the window's row, its last column
// left free so the row does not wrap.
constexpr std::size_t kOfferedDescriptionWidth = 62;

// Under the moderator, where a nodelist is found: "Node: Castle BBS,
// Springfield IL (Node)", or that the list does not have the address.
std::string ModeratorNodeLine(BrowserContext& context, const FidoAddress& moderator) {
  const NodelistBook::Answer answer = LookupNode(context, moderator);
  if (!answer.listFound) return {};
  const std::string line = answer.node ? "Node: " + NodeSummary(*answer.node) : "Node: not in " + answer.listName;
  return std::string(Cut(line, kOfferedDescriptionWidth));
}

}  // namespace

void ShowFidonetNaInfo(BrowserContext& context, int index) {
  // FIDONET.NA stays open while the window is shown.
  const FetchedFidonetNaLine fetched = FetchFidonetNaLine(context.session, index);
  const std::string description = ListDescription(context, FidonetNaDescription(fetched.Line()));
  // Alt-M's scan code is the digit 2 here and no answer.
  ShowInfoWindow(context, index,
                 {.title = "FIDONET.NA Information",
                  .tag = context.Shown().echos.Tag(index),
                  .description = description});
}

void ShowSummaryInfo(BrowserContext& context, int index) {
  const SummaryRecord record = ReadSummaryRecord(context.session, index);
  const SummaryTextReader text(context.listCharset);
  const std::string moderator = text.Carried(record.moderator);
  const std::string nodeLine = ModeratorNodeLine(context, record.moderatorAddress);
  const auto writeModerator = [&record, &moderator, &nodeLine](platform::TextConsole& console) {
    console.SetTextColor(kModeratorLabelColour);
    console.Write("Moderator: ");
    console.SetTextColor(kModeratorNameColour);
    WriteCarriedText(console, moderator);
    console.SetTextColor(kModeratorLabelColour);
    console.WriteLine(" (" + AddressText(record.moderatorAddress) + ")");
    if (!nodeLine.empty()) console.WriteLine(nodeLine);
  };
  // The information window stays underneath while the netmail is written.
  const auto netmail = [&context, &record, &moderator](char answer) {
    if (answer == kNetmailAnswer) NetmailModerator(context, moderator, record.tag, record.moderatorAddress);
  };
  ShowInfoWindow(context, index,
                 {.title = "ELIST*.SUM Information",
                  .height = nodeLine.empty() ? 6 : 7,
                  .tag = record.tag,
                  .description = text.Carried(record.description),
                  .hint = "<ALT-M> - Netmail the Moderator",
                  .moreLines = writeModerator,
                  .answers = "\rNY2",
                  .onAnswer = netmail});
}

void ShowOfferedInfo(BrowserContext& context, int index) {
  const NetworkPane& shown = context.Shown();
  const OfferedEntry& entry = shown.offered[static_cast<std::size_t>(index - shown.firstOfferedIndex)];
  const std::string description(CutCarried(entry.echo.description, kOfferedDescriptionWidth));
  ShowInfoWindow(context, index,
                 {.title = "Offered by a Hub",
                  .height = 6,
                  .tag = shown.echos.Tag(index),
                  .description = description,
                  .origin = "Offered by " + IntlAddressText(entry.hub)});
}

void ShowNetworkListInfo(BrowserContext& context, int index) {
  const NetworkPane& pane = context.Shown();
  const std::string title = pane.listFile + " Information";
  const std::size_t entry = static_cast<std::size_t>(index);
  const std::string description = entry < pane.descriptions.Count()
                                      ? std::string(CutCarried(pane.descriptions.Text(entry), kOfferedDescriptionWidth))
                                      : std::string();
  ShowInfoWindow(context, index, {.title = title.c_str(), .tag = pane.echos.Tag(index), .description = description});
}

void ShowEchoInfo(BrowserContext& context, int index) {
  if (IsOfferedEntry(context, index)) {
    ShowOfferedInfo(context, index);
  } else if (context.panes.ShownIndex() > 0 || context.panes.ShownKind() == ListKind::FileEchos ||
             !context.Shown().descriptions.Empty()) {
    // An othernet's list, a file-echo list, or FidoNet's read whole (a comma
    // list).
    ShowNetworkListInfo(context, index);
  } else if (context.session.config.indexFormat == kIndexFidonetNa) {
    ShowFidonetNaInfo(context, index);
  } else {
    ShowSummaryInfo(context, index);
  }
}

}  // namespace zorblin
