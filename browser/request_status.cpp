#include "browser/request_status.h"

#include "browser/browser_context.h"
#include "browser/offered_echos.h"
#include "netmail/reply_reader.h"

namespace zorblin {

namespace {

constexpr std::uint8_t kWaitingColour = 0x0E;   // yellow on black
constexpr std::uint8_t kRefusedColour = 0x0C;   // light red on black
constexpr std::uint8_t kUnknownColour = 0x0D;   // light magenta on black
constexpr std::uint8_t kOfferedColour = 0x0B;   // light cyan on black

}  // namespace

void ReadRequestJournal(BrowserContext& context, bool atStart) {
  platform::Machine& machine = context.session.machine;
  // Read anew each time: a program run from the list (zorblin --requests in
  // a shell, say) may have added to it. The serial never goes back.
  const std::vector<std::string> waiting = context.journal.TakeNotices();
  const std::uint32_t lastSerial = context.journal.LastSerial();
  context.journal = RequestJournal::Load(machine.files, machine.clock.Now());
  context.journal.KeepNotices(waiting);
  context.journal.KeepSerial(lastSerial);
  // A directory that cannot be read holds no answers; the list goes on.
  ReadReplies(machine.files, context.session.config, context.journal, machine.clock.Now());
  AddOfferedEchos(context);
  if (!atStart) return;
  for (const std::string& notice : context.journal.TakeNotices()) context.session.console.WriteLine(notice);
}

std::optional<std::uint8_t> RequestColour(const BrowserContext& context, int index) {
  if (const auto status = context.journal.StatusOf(context.echos.Tag(index))) {
    switch (status->line->outcome) {
      case RequestOutcome::Waiting:
      case RequestOutcome::Forwarded: return kWaitingColour;
      case RequestOutcome::Refused:
      case RequestOutcome::PasswordRefused: return kRefusedColour;
      case RequestOutcome::UnknownAtHub: return kUnknownColour;
      default: break;
    }
  }
  if (IsOfferedEntry(context, index)) return kOfferedColour;
  return std::nullopt;
}

std::string RequestStatusText(const BrowserContext& context, std::string_view tag) {
  const auto status = context.journal.StatusOf(tag);
  if (!status) return {};
  const platform::DateTime& when = status->request->answered && status->line->outcome != RequestOutcome::Waiting
                                       ? *status->request->answered
                                       : status->request->written;
  return std::string(1, status->line->text.front()) + " " + std::string(OutcomeName(status->line->outcome)) + " " +
         JournalDate(when);
}

}  // namespace zorblin
