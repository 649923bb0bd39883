#include "browser/request_status.h"

#include <string>
#include <utility>
#include <vector>

#include "areafix/request_reading.h"
#include "areafix/request_report.h"
#include "browser/browser_context.h"
#include "browser/fidonet_na_loading.h"
#include "browser/hub_drift_view.h"
#include "browser/network_panes.h"
#include "browser/offered_echos.h"
#include "browser/start_notices.h"
#include "common/screen/notice_window.h"
#include "common/screen/window_stack.h"
#include "platform/console/pc_colours.h"
#include "platform/process/background_work.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::uint8_t kWaitingColour = TextAttribute(kYellow, kBlack);
constexpr std::uint8_t kRefusedColour = TextAttribute(kLightRed, kBlack);
constexpr std::uint8_t kUnknownColour = TextAttribute(kLightMagenta, kBlack);
constexpr std::uint8_t kOfferedColour = TextAttribute(kLightCyan, kBlack);
// The hub linked it: green, a step short of the light green of an echo the
// own tosser carries.
constexpr std::uint8_t kHubLinkedColour = TextAttribute(kGreen, kBlack);

void ReadJournalAndAnswers(BrowserContext& context) {
  platform::Machine& machine = context.session.machine;
  // Read anew each time: a program run from the list (zorblin --requests in
  // a shell, say) may have added to it. A directory that cannot be read
  // holds no answers; the list goes on.
  ReadRequests(context.journal, machine.files, context.session.config, machine.clock.Now(),
               context.origins ? &*context.origins : nullptr, context.session.netmailPlaces);
}

void ShowRequestJournal(BrowserContext& context, bool atStart) {
  platform::Machine& machine = context.session.machine;
  // Offers go after the whole list: while the rest of FidoNet's is read,
  // they wait for it.
  if (!FidonetListComing(context)) AddOfferedEchos(context);
  NoteHubLinks(context);
  if (!atStart) return;
  context.journal.KeepNotices(
      NetmailOpenToOthers(machine.files, context.session.config, context.session.netmailPlaces));
  // Like the area configuration's notice: a line in the line output, and
  // once the list shows, a notice over it.
  std::vector<std::string> notices = context.journal.TakeNotices();
  if (notices.empty()) return;
  auto& console = context.session.console;
  if (console.WhereX() > 1) console.WriteLine();
  for (const std::string& notice : notices) WriteNoticeText(context.session, notice);
  KeepStartNotice(context, std::move(notices));
}

}  // namespace

void ReadRequestJournal(BrowserContext& context, bool atStart) {
  ReadJournalAndAnswers(context);
  ShowRequestJournal(context, atStart);
}

RequestJournalReading::RequestJournalReading(BrowserContext& context)
    : context_(context),
      read_(platform::StartInBackground([&context] { ReadJournalAndAnswers(context); })) {}

void RequestJournalReading::Finish() {
  read_.get();
  ShowRequestJournal(context_, true);
}

namespace {

// What the hubs of the network shown said of the tag: their AreaFix robots
// of an echo, their file robots of a file echo.
std::optional<TagRequestStatus> StatusInShownNetwork(const BrowserContext& context, std::string_view tag) {
  const RobotKind robot = context.Shown().kind == ListKind::FileEchos ? RobotKind::FileFix : RobotKind::AreaFix;
  if (!SeveralNetworks(context))
    return context.journal.StatusOf(
        tag, [](std::uint16_t) { return true; }, robot);
  return context.journal.StatusOf(
      tag, [&context](std::uint16_t zone) { return ZoneOfShownNetwork(context, zone); }, robot);
}

}  // namespace

std::optional<std::uint8_t> RequestColour(const BrowserContext& context, int index) {
  if (const auto status = StatusInShownNetwork(context, context.Shown().echos.Tag(index))) {
    switch (status->line->outcome) {
      case RequestOutcome::Waiting:
      case RequestOutcome::Forwarded: return kWaitingColour;
      case RequestOutcome::Refused:
      case RequestOutcome::PasswordRefused: return kRefusedColour;
      case RequestOutcome::UnknownAtHub: return kUnknownColour;
      case RequestOutcome::Linked:
      case RequestOutcome::LinkedReadOnly:
      case RequestOutcome::AlreadyLinked:
        // Once the own tosser carries it, the list shows it as carried here.
        if (LinkedInShownNetwork(context, context.Shown().echos.Tag(index))) return std::nullopt;
        return kHubLinkedColour;
      default: break;
    }
  }
  // Linked at a hub (its %QUERY answer) and not carried here: green as an
  // echo the hub linked on request.
  if (LinkedAtHubOnly(context, context.Shown().echos.Tag(index))) return kHubLinkedColour;
  if (IsOfferedEntry(context, index)) return kOfferedColour;
  return std::nullopt;
}

std::string RequestStatusText(const BrowserContext& context, std::string_view tag) {
  const auto status = StatusInShownNetwork(context, tag);
  if (!status) return {};
  const platform::DateTime& when = status->request->answered && status->line->outcome != RequestOutcome::Waiting
                                       ? *status->request->answered
                                       : status->request->written;
  // "queued" or "sent" for a request that went as a packet, "no answer for
  // 9 days" for one no robot answered in time.
  const AnswerWait wait{context.session.machine.clock.Now(), context.noAnswerDays};
  const std::string waiting = status->line->outcome == RequestOutcome::Waiting
                                  ? WaitingName(*status->request, context.session.machine.files, &wait)
                                  : std::string();
  return std::string(1, status->line->text.front()) + " " + std::string(LineStatusName(*status->line, waiting)) +
         " " + JournalDate(when);
}

}  // namespace zorblin
