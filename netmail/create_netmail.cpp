#include "netmail/create_netmail.h"

#include <optional>

#include "common/banner/banner.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "common/tags/tagged_list.h"
#include "common/text/text_helpers.h"
#include "netmail/areafix_line.h"
#include "netmail/dos_date_time.h"
#include "netmail/message_id.h"
#include "netmail/rescan_flags.h"
#include "netmail/stored_message_base.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

constexpr std::size_t kTextLineLength = 255;

void WriteHeader(MessageBase& base, const ConfigRecord& config, platform::Clock& clock, std::string_view toName,
                 std::string_view subject, const FidoAddress& destination, bool crash, std::uint32_t msgidSerial) {
  base.SetFrom(config.sysopName);
  base.SetTo(toName);
  base.SetDest(destination);
  base.SetSubject(subject);
  base.SetOrig(config.ownAddress);
  // Taken from the clock itself rather than its packed DOS form, which only
  // keeps even seconds: the header shows the time the message was written.
  base.SetDate(DateText(clock.Now()));
  base.SetTime(TimeText(clock.Now()));
  base.SetPrivate(true);
  base.SetKillSent(true);
  if (crash) base.SetCrash(true);
  base.SetLocal(true);
  base.SetReplyTo(0);
  // A robot that answers with a REPLY kludge names this message.
  base.WriteLine(MsgidKludgeLine(config.ownAddress, msgidSerial));
  base.WriteLine(std::string(1, '\x01') + "PID: " + std::string(kProgramName));
}

void WriteAreaFixBody(MessageBase& base, const TaggedList& tagged) {
  for (int slot = 1; slot <= tagged.Count(); ++slot) base.WriteLine(AreaFixLine(tagged.Slot(slot)));
  base.WriteLine("---");
}

void WriteTextFileBody(MessageBase& base, platform::TextReader& text) {
  while (!text.AtEnd()) base.WriteLine(text.ReadLine(kTextLineLength));
  text.Close();
}

// Says why no message could be stored when the numbers ran out.
std::string NoNumberLeftLine(StoredMessageBase& base) {
  return "No message number left in " + base.Directory() + " (highest number found: " +
         std::to_string(base.HighestMessageNumber()) + ")";
}

}  // namespace

NetmailOutcome CreateNetmail(Session& session, const TaggedList& tagged, BodyMode body, std::string_view toName,
                             std::string_view subject, const FidoAddress& destination, bool crash,
                             std::uint32_t msgidSerial) {
  const platform::Machine& machine = session.machine;
  const std::string directory = AddBackslash(UpperText(session.config.netmailDir));
  NetmailOutcome outcome;

  std::optional<platform::TextReader> text;
  if (body == BodyMode::TextFile) {
    try {
      text.emplace(machine.files.OpenText(kMessageTextFile));
    } catch (const platform::DosError&) {
      session.console.WriteLine("OOPS! Cannot Locate File " + std::string(kMessageTextFile) + "!");
    }
  }

  if (body == BodyMode::AreaFix || text) {
    StoredMessageBase base(machine.files, machine.clock);
    base.SetPath(directory);
    if (base.OpenArea() != 0) {
      ClearAndReport(session, "Cannot Open Message Area " + directory + "!");
      base.Done();
      throw platform::ProgramExit(3);
    }
    base.CreateMessage();
    WriteHeader(base, session.config, machine.clock, toName, subject, destination, crash, msgidSerial);
    if (text) {
      WriteTextFileBody(base, *text);
    } else {
      WriteAreaFixBody(base, tagged);
    }
    const std::uint16_t error = base.SaveMessage();
    if (error != 0) {
      // The message base has removed the work file already.
      ClearAndReport(session, "Message Creation Error!");
      if (error == kNoFreeMessageNumber) session.console.WriteLine(NoNumberLeftLine(base));
      base.Done();
      throw platform::ProgramExit(4);
    }
    base.CloseArea();
    base.Done();
    outcome.stored = true;
    outcome.number = base.MessageNumber();
  }

  outcome.flagFailures = CreateRescanFlags(machine.environment, machine.files);
  return outcome;
}

}  // namespace zorblin
