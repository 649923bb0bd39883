#include "netmail/create_netmail.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/banner/banner.h"
#include "common/fido/chrs_kludge.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "common/text/ascii_text.h"
#include "netmail/message_id.h"
#include "netmail/open_netmail_store.h"
#include "netmail/rescan_flags.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"
#include "platform/text/utf8_text.h"

namespace zorblin {

namespace {

constexpr std::size_t kTextLineLength = 255;

// The lines of ZORBLIN.TMF; none when it cannot be opened (said at the
// cursor).
std::optional<std::vector<std::string>> TextFileLines(Session& session) {
  std::optional<platform::TextReader> text;
  try {
    text.emplace(session.machine.files.OpenText(kMessageTextFile));
  } catch (const platform::DosError&) {
    session.console.WriteLine("OOPS! Cannot Locate File " + std::string(kMessageTextFile) + "!");
    return std::nullopt;
  }
  std::vector<std::string> lines;
  while (!text->AtEnd()) lines.emplace_back(text->ReadLine(kTextLineLength));
  text->Close();
  return lines;
}

// A body beyond ASCII says what it was written in: UTF-8 when it is that
// (the sysop's editor in a UTF-8 locale), else code page 437, the program's
// own. A body of ASCII (every request) carries no kludge.
std::optional<std::string> ChrsKludgeOfBody(const std::vector<std::string>& lines) {
  std::string whole;
  bool beyondAscii = false;
  for (const std::string& line : lines) {
    whole += line;
    whole += '\n';
    for (const char c : line) beyondAscii = beyondAscii || static_cast<unsigned char>(c) >= 0x80;
  }
  if (!beyondAscii) return std::nullopt;
  return ChrsKludgeLine(platform::IsUtf8BeyondAscii(whole) ? platform::TextCharset::Utf8
                                                           : platform::TextCharset::Cp437);
}

// The header from the configuration, then the kludge lines a robot that
// answers with a REPLY needs (the MSGID names this message) and the body.
// The names go in ASCII: a header says nothing of its charset, and tossers
// and robots read it byte for byte. The subject is the caller's: a
// request's is the robot's password, compared byte for byte.
OutgoingNetmail Compose(const ConfigRecord& config, const NetmailBody& body, std::vector<std::string> bodyLines,
                        std::string_view toName, std::string_view subject, const FidoAddress& destination,
                        bool crash, std::uint32_t msgidSerial, const FidoAddress& origin) {
  OutgoingNetmail message{.from = AsciiText(config.sysopName),
                          .orig = origin,
                          .to = AsciiText(toName),
                          .dest = destination,
                          .subject = std::string(subject),
                          .crash = crash,
                          .lines = {}};
  message.lines.reserve(bodyLines.size() + 3);
  message.lines.push_back(MsgidKludgeLine(origin, msgidSerial));
  message.lines.push_back(std::string(1, '\x01') + "PID: " + std::string(kProgramName));
  if (const auto chrs = ChrsKludgeOfBody(bodyLines)) message.lines.push_back(*chrs);
  for (std::string& line : bodyLines) message.lines.push_back(std::move(line));
  if (body.tearLine) message.lines.emplace_back("---");
  return message;
}

}  // namespace

std::string LinesText(int count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

NetmailOutcome CreateNetmail(Session& session, const NetmailBody& body, std::string_view toName,
                             std::string_view subject, const FidoAddress& destination, bool crash,
                             std::uint32_t msgidSerial, const std::optional<FidoAddress>& origin,
                             const StoreObserver& observer, SendingStore* sending) {
  const platform::Machine& machine = session.machine;
  NetmailOutcome outcome;
  std::optional<std::vector<std::string>> lines = body.fromTextFile ? TextFileLines(session) : body.lines;

  if (lines && sending && !sending->store) {
    outcome.failure = sending->failure;
    return outcome;
  }
  if (lines) {
    const std::unique_ptr<NetmailStore> base =
        sending ? nullptr : OpenNetmailStore(machine.files, session.config, session.netmail);
    NetmailStore* const store = sending ? sending->store.get() : base.get();
    outcome.bodyLines = static_cast<int>(lines->size());
    StoreOutcome stored = store->Store(
        Compose(session.config, body, std::move(*lines), toName, subject, destination, crash, msgidSerial,
                origin.value_or(session.config.ownAddress)),
        machine.clock, observer);
    if (!stored.opened) {
      ClearAndReport(session, "Cannot Open Message Area " + store->Place() + "!");
      throw platform::ProgramExit(3);
    }
    if (!stored.stored) {
      // No work file is left; with nothing stored the mailers have nothing
      // to rescan.
      outcome.failure = std::move(stored.failure);
      return outcome;
    }
    outcome.stored = true;
    outcome.number = stored.number;
    outcome.path = std::move(stored.path);
    outcome.storedAs = std::move(stored.storedAs);
    outcome.closing = std::move(stored.closing);
    if (sending && sending->packet) {
      outcome.inOutbound = true;
      return outcome;  // the mailer sends it as it lies
    }
  }

  outcome.flagFailures = CreateRescanFlags(machine.environment, machine.files);
  return outcome;
}

}  // namespace zorblin
