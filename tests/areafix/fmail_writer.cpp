// FMail's AreaMgr answers (its areafix.c): the status report first, then
// help and the lists, each split every so many entries.

#include "tests/areafix/robot_writers.h"

#include <string>
#include <vector>

#include "tests/areafix/robot_writer_text.h"

namespace zorblin::testing {

namespace {

// The serial is the part's index within its reply (0, 1, …), or 9 for help. It is appended to
// "7c000", so serial 12 gives "7c00012".
std::vector<std::string> FMailKludges(const Hub& hub, const RobotRequest& request, std::size_t serial) {
  std::vector<std::string> kludges = {"INTL " + hub.node + " " + hub.address,
                                      "MSGID: " + hub.address + " 7c000" + std::to_string(serial)};
  if (hub.reply && !request.msgid.empty()) kludges.push_back("REPLY: " + request.msgid);
  kludges.insert(kludges.end(), {"PID: FMail-lnx64 2.1.0.18-Beta20170421", "TZUTC: 0100"});
  return kludges;
}

// Refusals to link and to unlink share "not allowed", and both kinds of link share "added".
std::string FMailSays(HubDoes does) {
  switch (does) {
    case HubDoes::Link:
    case HubDoes::LinkReadOnly: return " added";
    case HubDoes::AlreadyLinked: return " already active";
    case HubDoes::Unknown: return " not available from uplink";
    case HubDoes::Refuse:
    case HubDoes::RefuseUnlink: return " not allowed";
    case HubDoes::Forward: return " requested";
    case HubDoes::Unlink: return " removed";
    case HubDoes::NotLinked: return " not active";
  }
  // Reached only for a value that none of the cases names; the suffix is then empty.
  return {};
}

// A message of FMail's, split every maxLines entries: "*** Listing is
// continued in the next message ***", the next part under the subject
// `continued`, opening "*** Following list is a continuation ...".
class FMailReply {
 public:
  // Holds references to the hub and the request, so both must outlive the reply.
  FMailReply(const Hub& hub, const RobotRequest& request, std::string subject, std::string continued)
      : hub_(hub), request_(request), subject_(std::move(subject)), continued_(std::move(continued)) {}

  void Line(const std::string& line) { lines_.push_back(line); }
  // Before each entry of a list: past maxLines entries the part is sent and
  // the next one begins (true then).
  bool NextEntry() {
    bool began = false;
    // A maxLines of 0 turns splitting off. With maxLines 2, the first two calls count entries 1
    // and 2; the third call sends that part, starts a new one and counts 1 again.
    if (hub_.maxLines != 0 && entries_ >= hub_.maxLines) {
      lines_.insert(lines_.end(), {"", "*** Listing is continued in the next message ***"});
      // The part is sent before the subject changes, so the first part keeps the original subject
      // and later parts get `continued`.
      Send();
      subject_ = continued_;
      lines_ = {"*** Following list is a continuation of the previous message ***", ""};
      entries_ = 0;
      began = true;
    }
    // The entry being started is counted in the new part.
    ++entries_;
    return began;
  }
  // Sends the last part, so even a reply with no entries produces one message. It should be called
  // once, when the reply is complete.
  std::vector<RobotMessage> Finish() {
    Send();
    return messages_;
  }

 private:
  // The serial is the number of parts already sent, so each reply numbers its own parts from 0.
  void Send() { messages_.push_back({subject_, FMailKludges(hub_, request_, messages_.size()), lines_}); }

  const Hub& hub_;
  const RobotRequest& request_;
  std::string subject_;
  std::string continued_;
  std::vector<std::string> lines_;
  std::size_t entries_ = 0;
  std::vector<RobotMessage> messages_;
};

// "%c %-24s  %s", or a tag of 25 characters or more alone and its comment
// on the next line; FMail keeps at most 50 characters of a comment.
std::vector<std::string> FMailEntry(char mark, const HubArea& area, std::size_t column) {
  // A mark of 0 means no lead at all, which the QUERY and UNLINKED lists use.
  const std::string lead = mark == 0 ? "" : std::string(1, mark) + " ";
  const std::string comment = area.description.substr(0, 50);
  // A long tag is split onto two lines only when there is a comment; without one, it stays alone
  // on its line. The column matches where comments start: 2 + 24 + 2 = 28 with a mark and 24 + 2 =
  // 26 without.
  if (area.tag.size() >= 25 && !comment.empty()) return {lead + area.tag, std::string(column, ' ') + comment};
  return {lead + Pad(area.tag, 24) + "  " + comment};
}

}  // namespace

std::vector<RobotMessage> FMailAnswers(const Hub& hub, const RobotRequest& request) {
  // A wrong password yields a single error message, with no status report or lists.
  if (!request.passwordRight) {
    return {{"AreaMgr error report", FMailKludges(hub, request, 0),
             {"Your AreaMgr request contained a wrong password: 'WRONG'"}}};
  }
  std::vector<RobotMessage> messages;
  bool list = false, query = false, unlinked = false, help = false;
  std::vector<std::pair<std::string, HubDoes>> changes;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (!IsCommand(line)) {
      // The tags are kept as written; only the sort below compares them upper-cased.
      changes.emplace_back(TagOf(line), request.does[i]);
      continue;
    }
    const std::string command = CommandOf(line);
    list = list || command == "LIST";
    query = query || command == "QUERY";
    unlinked = unlinked || command == "UNLINKED";
    help = help || command == "HELP";
  }
  // The status report always comes first: the areas asked for sorted by
  // name, as asked.
  std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return Upper(a.first) < Upper(b.first); });
  FMailReply report(hub, request, "FMail AreaMgr status report",
                    "FMail AreaMgr confirmation report for " + hub.node + " (continued)");
  report.Line("FMail AreaMgr status report for " + hub.node + " on " + hub.address);
  if (!changes.empty()) {
    report.Line("");
    report.Line("Result of requested mutations:");
  }
  for (const auto& [tag, does] : changes) {
    // Each head is cut to exactly 43 characters. For ECHO_A, "- ECHO_A " is 9 characters and is
    // followed by 34 dots. A tag of 40 characters or more fills the width with no dots.
    const std::string head = ("- " + tag.substr(0, 40) + " " + std::string(39, '.')).substr(0, 43);
    // Each mutation counts as an entry, so a long status report splits like a list.
    report.NextEntry();
    report.Line(head + FMailSays(does));
  }
  int linked = 0;
  // The count is over all of the hub's areas, not only those changed by this request.
  for (const HubArea& area : hub.areas) linked += area.linked ? 1 : 0;
  if (!changes.empty()) report.Line("");
  report.Line("");
  report.Line("You are connected to " + std::to_string(linked) + " area" + (linked != 1 ? "s." : "."));
  report.Line("");
  report.Line("Node status : ACTIVE");
  report.Line("Compression : ZIP");
  report.Line("- available : NONE ARC ZIP LZH ARJ");
  report.Line("");
  report.Line("Use %HELP in a message to FMail for more information.");
  report.Line("");
  // areamgr.txt, the sysop's own words under every report.
  report.Line("Hub rules: no binaries in FIDONET echos. Total traffic is logged.");
  // The status report's parts come before help and every list.
  std::vector<RobotMessage> more = report.Finish();
  messages.insert(messages.end(), more.begin(), more.end());

  // Help is sent as one message and never split.
  if (help) messages.push_back({"FMail AreaMgr information", FMailKludges(hub, request, 9), kHelpText});
  if (list) {
    FMailReply reply(hub, request, "Available areas", "Available areas (continued)");
    reply.Line("Available areas for " + hub.node + ":");
    // An empty group forces the group heading to be printed before the next entry.
    std::optional<int> group;
    int linkedHere = 0;
    bool any = false;
    for (const HubArea& area : SortedByGroupAndTag(hub.areas)) {
      // A new part names its group again.
      if (reply.NextEntry()) group.reset();
      // An empty optional never equals a group number, so the first area always prints a heading.
      if (group != area.group) {
        for (const std::string& line : {std::string(), GroupName(hub, area.group), std::string()}) reply.Line(line);
        group = area.group;
      }
      // Linked areas in group 2 are marked 'R' (read-only); other linked areas get '*', and
      // unlinked areas get a space.
      const char mark = area.linked ? (area.group == 2 ? 'R' : '*') : ' ';
      for (const std::string& line : FMailEntry(mark, area, 28)) reply.Line(line);
      linkedHere += area.linked ? 1 : 0;
      any = true;
    }
    reply.Line("");
    if (!any) {
      reply.Line("=== There are no areas available to you ===");
    } else {
      reply.Line("* indicates that you are connected to this area.");
      reply.Line("R indicates that you are read-only connected and cannot disconnect this area yourself.");
      // The second number counts every area of the hub, linked or not.
      reply.Line("You are connected to " + std::to_string(linkedHere) + " of " + std::to_string(hub.areas.size()) +
                 " available area" + (hub.areas.size() != 1 ? "s." : "."));
    }
    more = reply.Finish();
    messages.insert(messages.end(), more.begin(), more.end());
  }
  // The QUERY list is sent before the UNLINKED list. Each list is sent only when its command was
  // asked for.
  for (const bool linkedList : {true, false}) {
    if ((linkedList && !query) || (!linkedList && !unlinked)) continue;
    const std::string subject = (linkedList ? "Active areas for " : "Unlinked areas for ") + hub.node;
    FMailReply reply(hub, request, subject, subject + " (continued)");
    reply.Line(linkedList ? "You are active for the following areas:" : "You are not active for the following areas:");
    reply.Line("");
    bool any = false;
    for (const HubArea& area : hub.areas) {
      if (area.linked != linkedList) continue;
      reply.NextEntry();
      for (const std::string& line : FMailEntry(0, area, 26)) reply.Line(line);
      // In this list, group 2 marks a linked area as read-only; the note is aligned with the
      // comment column of 26.
      if (linkedList && area.group == 2) reply.Line(std::string(26, ' ') + "The area is ReadOnly");
      any = true;
    }
    // An empty list still sends one part, holding this line.
    if (!any) reply.Line(linkedList ? "--- You are not active for any areas ---" : "--- You are active for all areas ---");
    more = reply.Finish();
    messages.insert(messages.end(), more.begin(), more.end());
  }
  return messages;
}

}  // namespace zorblin::testing
