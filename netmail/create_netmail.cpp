#include "netmail/create_netmail.h"

#include <optional>
#include <string>
#include <vector>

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
#include "platform/files/file_system.h"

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

int WriteAreaFixBody(MessageBase& base, const TaggedList& tagged) {
  for (int slot = 1; slot <= tagged.Count(); ++slot) base.WriteLine(AreaFixLine(tagged.Slot(slot)));
  base.WriteLine("---");
  return tagged.Count();
}

int WriteTextFileBody(MessageBase& base, platform::TextReader& text) {
  int lines = 0;
  for (; !text.AtEnd(); ++lines) base.WriteLine(text.ReadLine(kTextLineLength));
  text.Close();
  return lines;
}

// The system's reason for a failed store, in its own words where it gave
// any.
std::string ReasonOf(StoredMessageBase& base, std::uint16_t error) {
  if (base.SystemError() != 0) return platform::SystemErrorText(base.SystemError());
  switch (error) {
    case kNoFreeMessageNumber:
      return "no message number left (highest number found: " + std::to_string(base.HighestMessageNumber()) + ")";
    case kDosFileExists:
      return "every message number tried was taken by another program meanwhile";
    case platform::kDosPathNotFound:
    case kNoWorkFileName:
      return "the directory cannot be reached (a drive letter without a ZORBLIN_DRIVE_ mapping?)";
    default:
      return "DOS error " + std::to_string(error);
  }
}

std::string HostPathOf(const platform::FileSystem& files, const std::string& directory) {
  try {
    return files.ToHost(directory).lexically_normal().string();
  } catch (const platform::DosError&) {
    return "(no such drive here)";
  }
}

// `written` is the directory as the sysop wrote it, `directory` as it was used.
std::vector<std::string> FailureLines(const platform::FileSystem& files, StoredMessageBase& base,
                                      const std::string& written, const std::string& directory,
                                      std::uint16_t error) {
  return {"Netmail directory: " + written, "On this system:    " + HostPathOf(files, directory),
          "Reason:            " + ReasonOf(base, error)};
}

}  // namespace

std::string LinesText(int count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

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
    outcome.bodyLines = text ? WriteTextFileBody(base, *text) : WriteAreaFixBody(base, tagged);
    const std::uint16_t error = base.SaveMessage();
    if (error != 0) {
      // The message base has removed the work file already; with nothing
      // stored the mailers have nothing to rescan.
      outcome.failure = FailureLines(machine.files, base, session.config.netmailDir, directory, error);
      base.Done();
      return outcome;
    }
    base.CloseArea();
    base.Done();
    outcome.stored = true;
    outcome.number = base.MessageNumber();
    outcome.path =
        (base.WorkFilePath().parent_path() / (std::to_string(outcome.number) + ".msg")).lexically_normal().string();
  }

  outcome.flagFailures = CreateRescanFlags(machine.environment, machine.files);
  return outcome;
}

}  // namespace zorblin
