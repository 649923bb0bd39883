// CrashMail II's answers (its areafix.c): one report echoing each request
// line, then the lists, each split past AREAFIXMAXLINES.

#include "tests/areafix/robot_writers.h"

#include <string>
#include <vector>

#include "tests/areafix/robot_writer_text.h"

namespace zorblin::testing {

namespace {

// afAddLine: past AREAFIXMAXLINES the part is sent and the next one begins.
class CrashMailReply {
 public:
  // Only a reference to the hub is kept, so the hub must outlive the reply.
  CrashMailReply(const Hub& hub, std::string subject) : hub_(hub), subject_(std::move(subject)) {}

  void Add(const std::vector<std::string>& pieces) {
    // count_ counts Add calls, not lines. With maxLines 10, the ninth Add sees 8+2>=10: the part
    // gets a continuation note and is sent. The next part opens with two lines and count_ 2, then
    // the ninth Add's pieces follow. A maxLines of 0 never splits.
    if (hub_.maxLines != 0 && count_ + 2 >= hub_.maxLines) {
      lines_.push_back("");
      lines_.push_back("(Continued in next message)");
      Send();
      lines_ = {"(Continued from previous message)", ""};
      count_ = 2;
      ++part_;
    }
    // All pieces of one call stay in the same part, so a blank line and its total are never
    // separated.
    lines_.insert(lines_.end(), pieces.begin(), pieces.end());
    ++count_;
  }
  void Add(const std::string& line) { Add(std::vector<std::string>{line}); }

  // Finish always sends the current part, so a reply with no Add still yields one message.
  std::vector<RobotMessage> Finish() {
    Send();
    return messages_;
  }

 private:
  void Send() {
    // Part 1 keeps the plain subject; later parts read e.g. "AreaFix response (part 2)".
    const std::string subject = part_ == 1 ? subject_ : subject_ + " (part " + std::to_string(part_) + ")";
    messages_.push_back({subject, {}, lines_});
    lines_.clear();
  }

  const Hub& hub_;
  std::string subject_;
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
  int part_ = 1;
  std::vector<RobotMessage> messages_;
};

std::string CrashMailSays(HubDoes does) {
  switch (does) {
    case HubDoes::Link: return "Attached";
    case HubDoes::LinkReadOnly: return "Attached as read-only";
    case HubDoes::AlreadyLinked: return "You are already attached to that area";
    case HubDoes::Unknown: return "Unknown area";
    case HubDoes::Refuse: return "You don't have access to that area";
    case HubDoes::Forward: return "Request sent to 1:234/1.0";
    case HubDoes::Unlink: return "Detached";
    case HubDoes::NotLinked: return "You are not attached to that area";
    case HubDoes::RefuseUnlink: return "You are not allowed to detach from that area";
  }
  // Reached only for a value outside the listed cases.
  return {};
}


std::vector<RobotMessage> CrashMailList(const Hub& hub, ListKind kind) {
  CrashMailReply reply(hub, "AreaFix list of areas");
  const std::string which = kind == ListKind::Full ? "available" : kind == ListKind::Query ? "connected" : "unlinked";
  reply.Add("This is a list of all " + which + " areas at " + hub.address + ".0:");
  reply.Add("");
  int total = 0, linked = 0;
  // Empty at first, so the first area always prints a group heading; the blank line goes only
  // between groups.
  std::optional<int> group;
  for (const HubArea& area : SortedByGroupAndTag(hub.areas)) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    if (group != area.group) {
      if (group) reply.Add("");
      reply.Add(" Group: " + GroupName(hub, area.group));
      reply.Add("");
      reply.Add(" Tagname                       Description                         KB/week");
      reply.Add(" ----------------------------  ---------------------------------   -------");
      group = area.group;
    }
    // '*' marks linked areas in the full list only.
    const char mark = kind == ListKind::Full && area.linked ? '*' : ' ';
    linked += area.linked ? 1 : 0;
    ++total;
    // Every third listed area shows total*7 (the third shows 21) and the rest show "?", so readers
    // meet both numbers and unknowns.
    const std::string traffic = total % 3 == 0 ? std::to_string(total * 7) : "?";
    // A tag that fits the 28-wide column shares its line. A longer one stands alone, and its
    // description goes on the next line under a blank tag column.
    if (area.tag.size() <= 28) {
      reply.Add(mark + PadCut(area.tag, 28) + "  " + PadCut(area.description, 33) + "  " + RightAligned(traffic, 8));
    } else {
      reply.Add(mark + PadCut(area.tag, 70));
      reply.Add(" " + PadCut("", 28) + "  " + PadCut(area.description, 33) + "  " + RightAligned(traffic, 8));
    }
  }
  switch (kind) {
    case ListKind::Query:
      reply.Add({"", std::to_string(total) + " linked areas."});
      reply.Add("A '%' means that you are the feed for the area.");
      break;
    case ListKind::Unlinked: reply.Add({"", std::to_string(total) + " unlinked areas."}); break;
    case ListKind::Full:
      reply.Add({"", "Totally " + std::to_string(total) + " areas, you are connected to " + std::to_string(linked) +
                         " of them."});
      reply.Add("A '*' means that you are connected to the area.");
      reply.Add("A '%' means that you are the feed for the area.");
      break;
  }
  return reply.Finish();
}

}  // namespace

std::vector<RobotMessage> CrashMailAnswers(const Hub& hub, const RobotRequest& request) {
  CrashMailReply status(hub, "AreaFix response");
  // A wrong password gets this single line, with no per-line answers and no lists.
  if (!request.passwordRight) {
    status.Add("Sorry, wrong password.");
    return status.Finish();
  }
  bool list = false, query = false, unlinked = false, help = false;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    std::string says;
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      if (command == "LIST") list = true, says = "Sending list of all areas";
      else if (command == "QUERY") query = true, says = "Sending query";
      else if (command == "UNLINKED") unlinked = true, says = "Sending list of all unlinkedareas";
      else if (command == "HELP") help = true, says = "Sending help file";
      else says = "Unknown command";
    } else {
      // does is read in step with lines, so it must have at least as many entries.
      says = CrashMailSays(request.does[i]);
    }
    // AddCommandReply: "%-30s %s", or a longer line alone and the answer
    // under it.
    if (line.size() <= 30) {
      // "%-30s %s": e.g. "+ECHO_A" padded to 30, a blank, then "Attached".
      status.Add(Pad(line, 30) + " " + says);
    } else {
      status.Add(line);
      status.Add(Pad("", 30) + " " + says);
    }
  }
  std::vector<RobotMessage> messages = status.Finish();
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
  // The status report comes first, then the full list, query, unlinked list and help, each
  // possibly in several parts. A command repeated in the request still yields one list.
  if (list) append(CrashMailList(hub, ListKind::Full));
  if (query) append(CrashMailList(hub, ListKind::Query));
  if (unlinked) append(CrashMailList(hub, ListKind::Unlinked));
  if (help) {
    CrashMailReply reply(hub, "AreaFix help");
    for (const std::string& line : kHelpText) reply.Add(line);
    append(reply.Finish());
  }
  return messages;
}

}  // namespace zorblin::testing
