// A ticket (*.TIC) in the mailer's inbound, as the browser reads it to tell
// which file echos flow: the ticket alone, and the inbound it lies in, which
// must be left as it was.

#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "index/tics/inbound_tickets.h"
#include "index/tics/tic_ticket.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

namespace {

constexpr std::string_view kName = "tic_ticket";

bool HoldsLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Every single value and every line of the list fields must be free of CR and LF, the area must
// hold no blank, both line counts must not be negative, and a date, if present, must not be
// negative.
void CheckTicket(const TicTicket& ticket) {
  Require(ticket.area.find_first_of(" \t\r\n") == std::string::npos, kName, "an area is one word");
  for (const std::string* field : {&ticket.areaDescription, &ticket.origin, &ticket.from, &ticket.to, &ticket.file,
                                   &ticket.longFile, &ticket.replaces}) {
    Require(!HoldsLineEnd(*field), kName, "a value ends at its line's end");
  }
  // All four members have the same list type, which is what lets one initializer list hold their
  // addresses.
  for (const auto* lines : {&ticket.descriptions, &ticket.longDescriptions, &ticket.path, &ticket.seenBy}) {
    for (const std::string& line : *lines) Require(!HoldsLineEnd(line), kName, "a value ends at its line's end");
  }
  Require(ticket.otherLines >= 0 && ticket.unreadableLines >= 0, kName, "counts are never negative");
  Require(!ticket.date || *ticket.date >= 0, kName, "a date is never before 1970");
}

}  // namespace

// Reads the bytes twice: first directly as a ticket, then as the only file of a new inbound, which
// the reader must leave exactly as it was.
void FuzzTicTicket(std::span<const std::uint8_t> input) {
  const std::string_view text = AsText(input);
  // This direct read gets the whole text, with no bound on its length.
  const TicTicket ticket = ReadTicTicket(text);
  CheckTicket(ticket);

  FuzzRun run;
  const std::filesystem::path inbound = run.machine.directory.Path() / "in";
  run.machine.directory.Write("in/FUZZ0001.TIC", text);
  InboundTickets read;
  try {
    // A DosError or a ProgramExit from the inbound reader each become a broken rule.
    read = ReadInboundTickets(run.machine.files, {inbound});
  } catch (const platform::DosError&) {
    RuleBroken(kName, "reading the inbound never fails");
  } catch (const platform::ProgramExit&) {
    RuleBroken(kName, "reading the inbound never ends the program");
  }
  Require(run.machine.directory.Read("in/FUZZ0001.TIC") == text, kName, "a ticket is left as it was");
  Require(NamesIn(inbound) == std::set<std::string>{"FUZZ0001.TIC"}, kName, "nothing is moved or made");
  Require(read.notices.empty(), kName, "an inbound of one ticket is read whole");
  // What the inbound tells is the ticket's own area (of its first bytes).
  const TicTicket bounded = ReadTicTicket(text.substr(0, kMaxTicketBytes));
  if (bounded.area.empty()) {
    Require(read.areas.empty(), kName, "a ticket without an area marks nothing");
  } else {
    // Of must return the address of the stored area itself, the first and only one.
    Require(read.areas.size() == 1 && read.Of(bounded.area) == &read.areas.front(), kName,
            "the ticket's area is found in any case");
    // A ticket without a date leaves lastFile unchecked.
    Require(!bounded.date || read.areas.front().lastFile == *bounded.date, kName,
            "the ticket's date is the last file's");
  }
}

}  // namespace zorblin::fuzz
