// MBSE's AreaMgr answers (mbfido/areamgr.c with the English templates):
// the response, then the lists of its list template.

#include "tests/areafix/robot_writers.h"

#include <string>
#include <vector>

#include "tests/areafix/robot_writer_text.h"

namespace zorblin::testing {

namespace {

// Builds the kludges of one robot message. MSGID is the hub address, then the fixed prefix, then
// the caller's number: 20 gives "8d0020". REPLY is added only when the hub is set to reply and the
// request carried a MSGID. Callers pass 0 for a refusal, 20 for results, 30 for help and, for list
// parts, the part's index within its own list.
std::vector<std::string> MBSEKludges(const Hub& hub, const RobotRequest& request, std::size_t serial) {
  std::vector<std::string> kludges = {"INTL " + hub.node + " " + hub.address,
                                      "MSGID: " + hub.address + " 8d00" + std::to_string(serial)};
  if (hub.reply && !request.msgid.empty()) kludges.push_back("REPLY: " + request.msgid);
  kludges.insert(kludges.end(), {"PID: MBSE-FIDO 1.0.8.4 (GNU/Linux-x86_64)", "TZUTC: 0100"});
  return kludges;
}

// Turns the hub's decision for one area line into the robot's sentence around the tag. Link and
// LinkReadOnly give the same words, so this robot's answer does not tell a read-only link apart. A
// value that no case names falls through to an empty string.
std::string MBSESays(HubDoes does, const std::string& tag) {
  switch (does) {
    case HubDoes::Link:
    case HubDoes::LinkReadOnly: return " - Connected echo area " + tag + " using aka 1:234/5";
    case HubDoes::AlreadyLinked: return " * You are already connected to " + tag + ".";
    case HubDoes::Unknown: return " * Area " + tag + " not found.";
    case HubDoes::Refuse: return " * You may not connect to area " + tag + ".";
    case HubDoes::Forward: return " * Area " + tag + " not available, requested from uplink 1:234/1";
    case HubDoes::Unlink: return " - Disconnected echo area " + tag;
    case HubDoes::NotLinked: return " * You are not connected to " + tag;
    case HubDoes::RefuseUnlink: return " * You may not disconnect from area " + tag + ".";
  }
  return {};
}

// The response template around the lines: greeting, result, farewell.
std::vector<std::string> MBSEResponse(const Hub& hub, const std::vector<std::string>& results) {
  std::vector<std::string> lines = {"       Dear " + hub.nodeSysop + ",", "    ",
                                    "Here is the result of your Areamgr request:", ""};
  lines.insert(lines.end(), results.begin(), results.end());
  lines.insert(lines.end(), {"", "      You are welcome: " + hub.sysop, "", "--- mbfido v1.0.8.4"});
  return lines;
}

// areamgr.list: the groups' table (for %LIST), then per group its head, the
// "@X__ @D___ @E___" lines and its foot; split after a group past the size.
std::vector<RobotMessage> MBSEList(const Hub& hub, const RobotRequest& request, ListKind kind) {
  // The subject and the word in the per-group and total counts both follow the kind: Full, Query,
  // or otherwise Unlinked.
  const std::string subject = kind == ListKind::Full    ? "Areamgr LIST report"
                              : kind == ListKind::Query ? "Areamgr QUERY report"
                                                        : "Areamgr UNLINKED report";
  const std::string which = kind == ListKind::Full ? "Available" : kind == ListKind::Query ? "Connected" : "Unlinked";
  std::vector<RobotMessage> messages;
  std::vector<std::string> lines;
  // Only the full list opens with the table of groups. Each group is named by a letter taken from
  // its index: group 0 is FIDO_A and group 2 is FIDO_C.
  if (kind == ListKind::Full) {
    lines = {"", "Dear " + hub.nodeSysop + ":", "", "The following is a list of available mail groups:", "",
             "Group                Description", "-------------------- --------------------------------------------------"};
    for (std::size_t g = 0; g < hub.groups.size(); ++g) {
      lines.push_back(PadCut("FIDO_" + std::string(1, static_cast<char>('A' + g)), 20) + " " + PadCut(hub.groups[g], 50));
    }
    lines.insert(lines.end(), {"-------------------- --------------------------------------------------",
                               "Total: " + std::to_string(hub.groups.size()) + " groups"});
  } else {
    lines = {" Dear " + hub.nodeSysop + ":", " "};
  }
  lines.push_back(kind == ListKind::Full    ? " The following is a list of all message areas"
                  : kind == ListKind::Query ? " The following is a list of all connected message areas"
                                            : " The following is a list of all unlinked message areas");
  lines.push_back("");
  int total = 0;
  // The loop runs at least once, as group 0, even when the hub has no groups, so areas of group 0
  // are still listed. An area whose group is at or past that count is never listed.
  for (int group = 0; group < static_cast<int>(std::max<std::size_t>(hub.groups.size(), 1)); ++group) {
    std::vector<std::string> details;
    for (const HubArea& area : hub.areas) {
      if (area.group != group) continue;
      // Query keeps only linked areas, Unlinked only the others and Full all of them; a linked
      // area shows the SR letters in its status column.
      if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
      const std::string status = area.linked ? "SR  " : "    ";
      details.push_back(status + " " + PadCut(area.tag, 25) + " " + PadCut(area.description, 45));
    }
    lines.insert(lines.end(), {"", "Group FIDO_" + std::string(1, static_cast<char>('A' + group)) + " - " +
                                       GroupName(hub, group) + " (" + hub.address + ")",
                               "Con  Message area              Description",
                               "---- ------------------------- ---------------------------------------------"});
    lines.insert(lines.end(), details.begin(), details.end());
    total += static_cast<int>(details.size());
    // The 77-dash rule closes the table only when the group had an area. The count line follows
    // either way, for example "1 Connected area." for one area and "0 Connected areas." for none.
    if (!details.empty()) lines.push_back(std::string(77, '-'));
    // Whether to split is decided before the count, blank, continuation and tagline lines are
    // added. A part reaching 20 lines with maxLines 20 therefore ends at 25 lines, and a maxLines
    // of 0 never splits.
    const bool split = hub.maxLines != 0 && lines.size() >= hub.maxLines;
    lines.push_back(std::to_string(details.size()) + " " + which + " area" + (details.size() == 1 ? "." : "s."));
    lines.push_back("");
    if (split) {
      lines.insert(lines.end(), {"                           (To be continued in next message...) ", ""});
      lines.push_back("--- mbfido v1.0.8.4");
      // A finished part numbers its MSGID by how many parts came before it in this list. The next
      // part starts from an empty vector, without the greeting.
      messages.push_back({subject, MBSEKludges(hub, request, messages.size()), lines});
      lines.clear();
    }
  }
  // The last part always ends with the total over all groups, the legend of status letters and the
  // signature. With no split, it holds the whole list in one message.
  lines.insert(lines.end(), {std::to_string(total) + " Total " + which + " area" + (total == 1 ? "." : "s."), "",
                             "Con means:", " R  - You receive mail from my system", " S  - You may send mail to my system",
                             " P  - The message area is temporary paused", " C  - You are cutoff from this area", "",
                             " You are welcome: " + hub.sysop, "", "... Hub echos: read them, love them", "",
                             "--- mbfido v1.0.8.4"});
  messages.push_back({subject, MBSEKludges(hub, request, messages.size()), lines});
  return messages;
}

}  // namespace

// Builds the robot's whole reply to one request. A wrong password gives one refusal message and
// nothing more. Otherwise the reply is a single results message for all area lines, then the lists
// asked for, then help.
std::vector<RobotMessage> MBSEAnswers(const Hub& hub, const RobotRequest& request) {
  if (!request.passwordRight) {
    return {{"Result of your Areamgr request", MBSEKludges(hub, request, 0),
             MBSEResponse(hub, {" * Bad or missing password."})}};
  }
  std::vector<std::string> results;
  bool list = false, query = false, unlinked = false, help = false;
  // Command lines only set flags, so a command named twice still gives one list. Every other line
  // is answered from request.does at the same index, which must therefore hold an entry for each
  // request line.
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      list = list || command == "LIST";
      query = query || command == "QUERY";
      unlinked = unlinked || command == "UNLINKED";
      help = help || command == "HELP";
      continue;
    }
    results.push_back(MBSESays(request.does[i], Upper(TagOf(line))));
  }
  std::vector<RobotMessage> messages;
  // A request made only of commands gets no results message, only its lists.
  if (!results.empty()) {
    messages.push_back({"Result of your Areamgr request", MBSEKludges(hub, request, 20), MBSEResponse(hub, results)});
  }
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
  // Lists go out in a fixed order, query, full list, then unlinked, whatever order the request
  // named them in.
  if (query) append(MBSEList(hub, request, ListKind::Query));
  if (list) append(MBSEList(hub, request, ListKind::Full));
  if (unlinked) append(MBSEList(hub, request, ListKind::Unlinked));
  if (help) messages.push_back({"AreaMgr Help", MBSEKludges(hub, request, 30), kHelpText});
  return messages;
}

}  // namespace zorblin::testing
