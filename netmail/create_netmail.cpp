#include "netmail/create_netmail.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/banner/banner.h"
#include "common/config/config_record.h"
#include "common/fido/chrs_kludge.h"
#include "common/text/ascii_text.h"
#include "netmail/message_id.h"
#include "netmail/rescan_flags.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"
#include "platform/machine.h"
#include "platform/text/utf8_text.h"

namespace zorblin {

namespace {

constexpr std::size_t kTextLineLength = 255;

// The lines of ZORBLIN.TMF; none when it cannot be opened.
std::optional<std::vector<std::string>> TextFileLines(const platform::FileSystem& files) {
  std::optional<platform::TextReader> text;
  try {
    text.emplace(files.OpenText(kMessageTextFile));
  } catch (const platform::DosError&) {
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
                        const NetmailAddressing& addressing, std::uint32_t msgidSerial) {
  const FidoAddress origin = addressing.from.value_or(config.ownAddress);
  OutgoingNetmail message{.from = AsciiText(config.sysopName),
                          .orig = origin,
                          .to = AsciiText(addressing.toName),
                          .dest = addressing.to,
                          .subject = addressing.subject,
                          .crash = addressing.crash,
                          .lines = {},
                          .keep = addressing.keep};
  message.lines.reserve(bodyLines.size() + 3);
  message.lines.push_back(MsgidKludgeLine(origin, msgidSerial));
  message.lines.push_back(std::string(1, '\x01') + "PID: " + std::string(kProgramName));
  if (const auto chrs = ChrsKludgeOfBody(bodyLines)) message.lines.push_back(*chrs);
  for (std::string& line : bodyLines) message.lines.push_back(std::move(line));
  if (body.tearLine) message.lines.emplace_back("---");
  return message;
}

// The message stored, or why not.
NetmailOutcome StoreComposed(NetmailSender& sender, platform::Clock& clock, const OutgoingNetmail& message,
                             const StoreObserver& observer) {
  NetmailOutcome outcome;
  StoreOutcome stored = sender.Store(message, clock, observer);
  if (!stored.opened) {
    outcome.unopened = "Cannot Open Message Area " + sender.Place() + "!";
    return outcome;
  }
  // A failure leaves no work file behind.
  outcome.failure = std::move(stored.failure);
  outcome.stored = stored.stored;
  outcome.number = stored.number;
  outcome.path = std::move(stored.path);
  outcome.storedAs = std::move(stored.storedAs);
  outcome.closing = std::move(stored.closing);
  return outcome;
}

}  // namespace

std::string LinesText(int count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

std::string NoTextFileLine() { return "OOPS! Cannot Locate File " + std::string(kMessageTextFile) + "!"; }

NetmailServices ServicesOf(const platform::Machine& machine) {
  return {machine.clock, machine.environment, machine.files};
}

NetmailOutcome CreateNetmail(const platform::Machine& machine, const ConfigRecord& config, SendingStore& sending,
                             const NetmailBody& body, const NetmailAddressing& addressing, std::uint32_t msgidSerial,
                             const StoreObserver& observer) {
  return CreateNetmail(ServicesOf(machine), config, sending, body, addressing, msgidSerial, observer);
}

NetmailOutcome CreateNetmail(const NetmailServices& services, const ConfigRecord& config, SendingStore& sending,
                             const NetmailBody& body, const NetmailAddressing& addressing, std::uint32_t msgidSerial,
                             const StoreObserver& observer) {
  std::optional<std::vector<std::string>> lines = body.fromTextFile ? TextFileLines(services.files) : body.lines;
  NetmailOutcome outcome;
  if (!lines) {
    outcome.noTextFile = true;
  } else if (!sending.store) {
    outcome.failure = sending.failure;
    return outcome;
  } else {
    const int bodyLines = static_cast<int>(lines->size());
    outcome = StoreComposed(*sending.store, services.clock,
                            Compose(config, body, std::move(*lines), addressing, msgidSerial), observer);
    outcome.bodyLines = bodyLines;
    // With nothing stored the mailers have nothing to rescan; a packet in
    // the outbound is sent as it lies.
    if (!outcome.stored) return outcome;
    if (sending.packet) {
      outcome.inOutbound = true;
      return outcome;
    }
    if (addressing.keep) return outcome;  // nothing for a mailer to take
  }
  outcome.flagFailures = CreateRescanFlags(services.environment, services.files);
  return outcome;
}

}  // namespace zorblin
