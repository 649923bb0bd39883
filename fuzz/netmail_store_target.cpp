// The netmail directory through the number scan and the store of an AreaFix
// request. The input's first byte says how many message names follow as
// 16-bit little-endian numbers; the rest is the content of 1.msg.

#include <algorithm>
#include <cstdint>

#include "areafix/areafix_line.h"
#include "common/tags/tagged_list.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "netmail/create_netmail.h"
#include "netmail/message_header.h"
#include "netmail/message_numbers.h"
#include "netmail/sending_store.h"

namespace zorblin::fuzz {

namespace {
constexpr std::string_view kName = "netmail_store";
}  // namespace

void FuzzNetmailStore(std::span<const std::uint8_t> input) {
  if (input.empty()) return;
  FuzzRun run;
  const auto mail = run.machine.directory.Path() / "mail";
  std::filesystem::create_directories(mail);
  run.session.config.netmailDir = ".\\MAIL\\";

  std::size_t at = 1;
  std::uint32_t highest = 1;
  for (int n = 0; n < input[0] && at + 1 < input.size(); ++n, at += 2) {
    const auto number = static_cast<std::uint32_t>(input[at] | input[at + 1] << 8);
    run.machine.directory.Write("mail/" + std::to_string(number) + ".msg", "old");
    highest = std::max(highest, number);
  }
  const std::string first(AsText(input).substr(std::min(at, input.size())));
  run.machine.directory.Write("mail/1.msg", first);
  // A 1.msg cut short of its header holds no mark: a tosser reads the whole
  // header or nothing, so the reply-to bytes of a shorter file mean nothing.
  if (first.size() >= msg_header::kSize) {
    const auto mark = static_cast<std::uint32_t>(static_cast<std::uint8_t>(first[msg_header::kReplyTo]) |
                                                 static_cast<std::uint8_t>(first[msg_header::kReplyTo + 1]) << 8);
    highest = std::max(highest, mark);
  }
  const std::set<std::string> before = NamesIn(mail);

  TaggedList tagged;
  tagged.Append("ECHO_A");
  SendingStore sending = OpenNetmailSending(run.machine.files, run.session.config);
  const NetmailOutcome outcome =
      CreateNetmail(run.machine.machine, run.session.config, sending, AreaFixBody(tagged),
                    {.toName = "AreaFix", .to = {1, 2, 3, 0}, .subject = "PASSWORD", .from = {}, .crash = false}, 1);
  // An area that cannot be opened at all would end the program.
  const bool goesOn = outcome.unopened.empty();
  std::set<std::string> after = NamesIn(mail);
  Require(run.machine.directory.Read("mail/1.msg") == first, kName, "1.msg is never written");
  if (highest >= kLargestMessageNumber) {
    Require(goesOn && !outcome.stored, kName, "no number left: not stored, and the program goes on");
    Require(outcome.failure.size() == 3 && outcome.failure[2].find("no message number left") != std::string::npos,
            kName, "no number left: the reason is given");
    Require(after == before, kName, "no number left: nothing is left behind");
    return;
  }
  Require(goesOn && outcome.stored, kName, "a number is left: the message is stored");
  Require(outcome.number == highest + 1, kName, "the message takes the next number above all taken");
  after.erase(std::to_string(outcome.number) + ".msg");
  Require(after == before, kName, "the message and nothing else is added");
  const std::string message = run.machine.directory.Read("mail/" + std::to_string(outcome.number) + ".msg");
  Require(message.ends_with("+ECHO_A\r---\r"), kName, "the message holds the request");
}

}  // namespace zorblin::fuzz
