/*
 * Builds the reply netmails that five area-robot styles would send for one request.
 * CrashMailAnswers, HuskyAnswers, SBBSechoAnswers, FMailAnswers and MBSEAnswers each take a Hub
 * and a RobotRequest and return RobotMessage values of subject, kludge lines and text lines. A
 * request's lines are either commands, which start with '%', or area changes, whose outcome is
 * read from request.does at the same index. The shared helpers handle case-insensitive matching,
 * padding, group-then-tag sorting and group naming. Each style splits long replies into parts in
 * its own way, using hub.maxLines, and a maxLines of 0 means a reply is never split.
 */
#include "tests/netmail/robot_writers.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace zorblin::testing {

namespace {

// Every case-insensitive comparison in this file goes through this. Each char is cast to unsigned
// char before toupper, because passing toupper a negative value is undefined.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// printf's "%-*s" and "%-*.*s".
std::string Pad(std::string_view text, std::size_t width) {
  // Never shortens the text: text longer than width comes back whole, so a column can overflow.
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}
// Always exactly width characters: PadCut("ABCDEFG", 4) gives "ABCD", and PadCut("AB", 4) gives
// "AB" followed by two spaces.
std::string PadCut(std::string_view text, std::size_t width) { return Pad(text.substr(0, width), width); }
std::string RightAligned(std::string_view text, std::size_t width) {
  // Text longer than width comes back unchanged, with no leading spaces.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// Only a leading '%' marks a command. "+ECHO", "-ECHO" and a bare tag are all area changes.
bool IsCommand(std::string_view line) { return line.starts_with('%'); }
std::string CommandOf(std::string_view line) {
  // Precondition: the line starts with '%', as checked by IsCommand. The result is the first word,
  // upper-cased, so "%list all" gives "LIST".
  line.remove_prefix(1);
  return Upper(line.substr(0, line.find(' ')));
}
std::string TagOf(std::string_view line) {
  // Drops one leading '+' or '-' and any trailing spaces. Leading spaces and case are kept, so
  // "-Foo  " gives "Foo".
  if (line.starts_with('+') || line.starts_with('-')) line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return std::string(line);
}

const HubArea* FindArea(const Hub& hub, std::string_view tag) {
  // Linear and case-insensitive, and the first match wins. The pointer refers into hub.areas and
  // is valid only while the hub lives.
  for (const HubArea& area : hub.areas) {
    if (Upper(area.tag) == Upper(tag)) return &area;
  }
  return nullptr;
}
// The hub's own spelling of a tag it knows.
std::string HubSpelling(const Hub& hub, std::string_view tag) {
  // A tag the hub does not know comes back exactly as it was asked.
  const HubArea* area = FindArea(hub, tag);
  return area ? area->tag : std::string(tag);
}

std::vector<std::string> SplitAtCr(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty input gives no lines, and a trailing CR adds no empty line. Trace of "a\r\rb": end 1
  // gives "a", end 2 gives "", and end 4 (the size) gives "b".
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<HubArea> SortedByGroupAndTag(std::vector<HubArea> areas) {
  // Sorts a copy, by group ascending and then by upper-cased tag. Being stable, tags that differ
  // only in case keep the hub's order.
  std::stable_sort(areas.begin(), areas.end(), [](const HubArea& a, const HubArea& b) {
    return a.group != b.group ? a.group < b.group : Upper(a.tag) < Upper(b.tag);
  });
  return areas;
}

std::string GroupName(const Hub& hub, int group) {
  // A group with no name in hub.groups falls back to a letter counted from 'A'. For example, group
  // 2 with only one name gives "C".
  return static_cast<std::size_t>(group) < hub.groups.size() ? hub.groups[static_cast<std::size_t>(group)]
                                                             : std::string(1, static_cast<char>('A' + group));
}

// A sysop's help file: it speaks of commands and tags as any help does.
const std::vector<std::string> kHelpText = {
    "Send a netmail to AreaFix, your password as its subject.",
    "%LIST      the areas you may link",
    "%QUERY     the areas you are linked to",
    "+ECHO      links an echo, -ECHO unlinks it",
    "---",
    "Questions go to the sysop."};

// ---------------------------------------------------------------- CrashMail

// afAddLine: past AREAFIXMAXLINES the part is sent and the next one begins.
class CrashMailReply {
 public:
  // Holds hub by reference, so the hub must outlive the reply.
  CrashMailReply(const Hub& hub, std::string subject) : hub_(hub), subject_(std::move(subject)) {}

  void Add(const std::vector<std::string>& pieces) {
    // count_ counts Add calls, not lines: one Add of several pieces counts once, and its pieces
    // never straddle a split. With maxLines 5, the first three Adds fit because 2+2 < 5, and the
    // fourth sees 3+2 >= 5 and sends first.
    if (hub_.maxLines != 0 && count_ + 2 >= hub_.maxLines) {
      lines_.push_back("");
      lines_.push_back("(Continued in next message)");
      Send();
      // A new part opens with two lines, and they are counted as 2. With maxLines 5, each later
      // part therefore takes one Add before it splits again.
      lines_ = {"(Continued from previous message)", ""};
      count_ = 2;
      ++part_;
    }
    lines_.insert(lines_.end(), pieces.begin(), pieces.end());
    ++count_;
  }
  void Add(const std::string& line) { Add(std::vector<std::string>{line}); }

  std::vector<RobotMessage> Finish() {
    // Always sends the remaining lines, so a reply with no Add still yields one message with empty
    // text.
    Send();
    return messages_;
  }

 private:
  void Send() {
    // The first part keeps the plain subject and later ones are numbered, for example "AreaFix
    // response (part 2)".
    const std::string subject = part_ == 1 ? subject_ : subject_ + " (part " + std::to_string(part_) + ")";
    // This style writes no kludge lines.
    messages_.push_back({subject, {}, lines_});
    lines_.clear();
  }

  const Hub& hub_;
  std::string subject_;
  std::vector<std::string> lines_;
  // Number of Add calls in the current part, including the two opening lines of a continued part.
  std::size_t count_ = 0;
  int part_ = 1;
  std::vector<RobotMessage> messages_;
};

std::string CrashMailSays(HubDoes does) {
  // Each HubDoes value has its own text. The empty string after the switch covers only values
  // outside the enum.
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
  return {};
}

// Filters shared by every list builder: Full lists all areas, Query only linked areas and Unlinked
// only unlinked ones.
enum class ListKind { Full, Query, Unlinked };

std::vector<RobotMessage> CrashMailList(const Hub& hub, ListKind kind) {
  CrashMailReply reply(hub, "AreaFix list of areas");
  const std::string which = kind == ListKind::Full ? "available" : kind == ListKind::Query ? "connected" : "unlinked";
  reply.Add("This is a list of all " + which + " areas at " + hub.address + ".0:");
  reply.Add("");
  // total counts the areas listed and linked counts the linked ones among them. Query and Unlinked
  // lists skip areas before either count.
  int total = 0, linked = 0;
  std::optional<int> group;
  for (const HubArea& area : SortedByGroupAndTag(hub.areas)) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    // group starts empty, so the first area always opens a group head. A blank line goes only
    // between groups.
    if (group != area.group) {
      if (group) reply.Add("");
      reply.Add(" Group: " + GroupName(hub, area.group));
      reply.Add("");
      reply.Add(" Tagname                       Description                         KB/week");
      reply.Add(" ----------------------------  ---------------------------------   -------");
      group = area.group;
    }
    // The '*' column is filled only in the full list. The other kinds print a space there.
    const char mark = kind == ListKind::Full && area.linked ? '*' : ' ';
    linked += area.linked ? 1 : 0;
    ++total;
    // Every third listed area shows total*7 and the rest show "?". The third area shows "21" and
    // the sixth "42".
    const std::string traffic = total % 3 == 0 ? std::to_string(total * 7) : "?";
    // A tag of up to 28 characters fits its column. A longer one stands alone, cut to 70
    // characters, and its description follows on the next line under a blank tag column.
    if (area.tag.size() <= 28) {
      reply.Add(mark + PadCut(area.tag, 28) + "  " + PadCut(area.description, 33) + "  " + RightAligned(traffic, 8));
    } else {
      reply.Add(mark + PadCut(area.tag, 70));
      reply.Add(" " + PadCut("", 28) + "  " + PadCut(area.description, 33) + "  " + RightAligned(traffic, 8));
    }
  }
  switch (kind) {
    case ListKind::Query:
      // Passed as one Add, so the blank line and the count always land in the same part.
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
  // A wrong password yields only this one message, and no line of the request is answered.
  if (!request.passwordRight) {
    status.Add("Sorry, wrong password.");
    return status.Finish();
  }
  bool list = false, query = false, unlinked = false, help = false;
  // request.does is read at the same index as request.lines, so it needs an entry at each area
  // line's index.
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    std::string says;
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      // Each flag only records that a command was seen. A repeated command is answered in the
      // status each time, but its list is sent once.
      if (command == "LIST") list = true, says = "Sending list of all areas";
      else if (command == "QUERY") query = true, says = "Sending query";
      else if (command == "UNLINKED") unlinked = true, says = "Sending list of all unlinkedareas";
      else if (command == "HELP") help = true, says = "Sending help file";
      else says = "Unknown command";
    } else {
      says = CrashMailSays(request.does[i]);
    }
    // AddCommandReply: "%-30s %s", or a longer line alone and the answer
    // under it.
    if (line.size() <= 30) {
      status.Add(Pad(line, 30) + " " + says);
    } else {
      status.Add(line);
      status.Add(Pad("", 30) + " " + says);
    }
  }
  // The status reply comes first, then the lists in the fixed order LIST, QUERY, UNLINKED, HELP,
  // whatever order the request used.
  std::vector<RobotMessage> messages = status.Finish();
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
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

// -------------------------------------------------------------------- husky

namespace {

std::string HuskyStatusLine(std::string_view tag, std::string_view says) {
  // The dot leader fills to column 49: a 4-character tag gets 45 dots, and a tag of 49 or more
  // gets none. Each line ends in CR because the report is one CR-joined string that is split
  // later.
  const std::size_t dots = tag.size() < 49 ? 49 - tag.size() : 0;
  return " " + std::string(tag) + " " + std::string(dots, '.') + "  " + std::string(says) + "\r";
}

// fidoconf's formatAreaList: flag columns (none for %AVAIL), the tag, a
// dot leader and the description in quotes; what does not fit in 78
// columns goes on, right-aligned, on the next line.
std::string HuskyAreaList(const Hub& hub, const std::vector<HubArea>& areas, bool flags) {
  // Builds one CR-joined string. The group name is followed by an empty line, and a further blank
  // line separates groups.
  std::string text;
  std::optional<int> group;
  for (const HubArea& area : SortedByGroupAndTag(areas)) {
    if (group != area.group) {
      if (group) text += "\r";
      text += GroupName(hub, area.group) + "\r\r";
      group = area.group;
    }
    std::size_t clen = 0;
    if (flags) {
      text += area.linked ? '*' : ' ';
      // The flag columns come from the area alone: '*' when linked, 'S' for group 1 and 'R' for
      // group 2.
      text += area.group == 1 ? 'S' : ' ';
      text += area.group == 2 ? 'R' : ' ';
      text += ' ';
      ++clen;
    }
    text += ' ';
    ++clen;
    text += area.tag;
    // An area without a description is listed as its tag alone, with no dots or quotes.
    if (area.description.empty()) {
      text += "\r";
      continue;
    }
    const std::string description = "\"" + area.description + "\"";
    clen += area.tag.size();
    const std::size_t maxlen = 78;
    // Without flags, tag "ECHO" and description "Talk": clen = 1+4 = 5, and the quoted text is 6
    // characters. 5+5+6 = 16 <= 78, so 78-(5+4+6) = 63 dots sit between them.
    if (clen + 5 + description.size() <= maxlen) {
      text += " " + std::string(maxlen - (clen + 4 + description.size()), '.') + " " + description;
    } else if (const auto blank = description.find(' ');
               blank != std::string::npos && blank + clen + 5 <= maxlen) {
      // Too long for one line: the first word goes after the dots, and the rest of the description
      // is right-aligned to 78 on the next line.
      text += " " + std::string(maxlen - (clen + 4 + blank), '.') + " " + description.substr(0, blank);
      text += "\r" + RightAligned(description.substr(blank + 1), maxlen);
    } else {
      // Even the first word does not fit, so the whole quoted description is right-aligned on the
      // next line.
      text += "\r" + RightAligned(description, maxlen);
    }
    text += "\r";
  }
  return text;
}

// RetMsg: the original request quoted, then the text cut into parts of the
// configured size under numbered subjects, each with REPLY, a tear line and
// an origin.
std::vector<RobotMessage> HuskyMessages(const Hub& hub, const RobotRequest& request, std::string report,
                                        const std::string& subject) {
  std::string original;
  // The request's lines are quoted under the report, so they are part of what gets split.
  for (const std::string& line : request.lines) original += line + "\r";
  report += "\rFollowing is the original message text\r--------------------------------------\r" + original +
            "\r--------------------------------------\r";
  std::vector<std::string> parts;
  // maxLines*60 bytes per part. A value of 0 makes size 0, and the loop then never splits.
  const std::size_t size = hub.maxLines * 60;  // bytes, as husky counts
  std::string_view text = report;
  while (size != 0 && text.size() > size) {
    // Cuts at the last CR at or before index size and drops that CR. With size 60 and 100 bytes
    // whose CR is at 40, part one is bytes 0 to 39, and the 59 bytes after the CR form the last
    // part.
    std::size_t cut = text.rfind('\r', size);
    // No usable CR, so the cut falls hard at size.
    if (cut == std::string_view::npos || cut == 0) cut = size;
    // The split line is copied behind the part's end, where no reader of
    // the text sees it: only the numbered subjects tell the parts.
    parts.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut + 1);
  }
  parts.emplace_back(text);
  std::vector<RobotMessage> messages;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    RobotMessage message;
    // Subjects are numbered "(1)", "(2)" and so on only when there is more than one part.
    message.subject = parts.size() == 1 ? subject : subject + " (" + std::to_string(i + 1) + ")";
    // The MSGID serial is the part's index, so it restarts at 0 for every call.
    message.kludges = {"INTL " + hub.node + " " + hub.address, "MSGID: " + hub.address + " 5f00a0" + std::to_string(i)};
    // REPLY appears only when the hub is set to reply and the request carried a MSGID.
    if (hub.reply && !request.msgid.empty()) message.kludges.push_back("REPLY: " + request.msgid);
    message.kludges.push_back("PID: hpt/lnx 1.9.0-cur 2023-12-21");
    // Every part gets the tear line and origin, and is then split into lines at CR.
    message.lines = SplitAtCr(parts[i] + "\r--- hpt/lnx 1.9.0-cur 2023-12-21 areafix\r * Origin: The Hub (" +
                              hub.address + ")\r");
    messages.push_back(std::move(message));
  }
  return messages;
}

std::string HuskySays(HubDoes does) {
  // Link and LinkReadOnly read alike. Every other value has its own text.
  switch (does) {
    case HubDoes::Link:
    case HubDoes::LinkReadOnly: return "added";
    case HubDoes::AlreadyLinked: return "already linked";
    case HubDoes::Unknown: return "not found";
    case HubDoes::Refuse: return "no access";
    case HubDoes::Forward: return "request forwarded";
    case HubDoes::Unlink: return "unlinked";
    case HubDoes::NotLinked: return "not linked";
    case HubDoes::RefuseUnlink: return "unlink is not possible";
  }
  return {};
}

std::string HuskyList(const Hub& hub, ListKind kind) {
  // Keeps the areas of the chosen kind in hub order, and HuskyAreaList sorts them. linked counts
  // the linked areas among those kept.
  std::vector<HubArea> areas;
  int linked = 0;
  for (const HubArea& area : hub.areas) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    areas.push_back(area);
    linked += area.linked ? 1 : 0;
  }
  std::string report = kind == ListKind::Full    ? "Available areas for " + hub.node + "\r\r"
                       : kind == ListKind::Query ? "Active areas for " + hub.node + "\r\r"
                                                 : "Unlinked areas for " + hub.node + "\r\r";
  report += HuskyAreaList(hub, areas, true);
  // The unlinked list leaves out the '*' legend, since none of its areas is active.
  if (kind != ListKind::Unlinked) report += "\r'*' = area is active";
  report += "\r'R' = area is readonly for you\r'W' = area is writeonly for you\r'M' = area is mandatory for you";
  report += "\r'S' = area is rescanable";
  const std::string count = std::to_string(areas.size());
  // Each kind ends in its own count line, using areas.size() after filtering.
  if (kind == ListKind::Full) report += "\r\r " + count + " area(s) available, " + std::to_string(linked) + " area(s) linked\r";
  if (kind == ListKind::Query) report += "\r\r " + count + " area(s) linked\r";
  if (kind == ListKind::Unlinked) report += "\r\r " + count + " area(s) available\r";
  return report;
}

}  // namespace

std::vector<RobotMessage> HuskyAnswers(const Hub& hub, const RobotRequest& request) {
  if (!request.passwordRight) {
    // A wrong password gives a single report under a security subject, still quoting the request.
    return HuskyMessages(hub, request, " \r password error\r", "Areafix reply: security violation");
  }
  std::vector<RobotMessage> messages;
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
  std::string report;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      // Commands are answered at once and in request order, each through its own HuskyMessages
      // call. A repeated command is answered again.
      if (command == "LIST") append(HuskyMessages(hub, request, HuskyList(hub, ListKind::Full), "Areafix reply: list request"));
      if (command == "QUERY") append(HuskyMessages(hub, request, HuskyList(hub, ListKind::Query), "Areafix reply: linked request"));
      if (command == "UNLINKED") {
        append(HuskyMessages(hub, request, HuskyList(hub, ListKind::Unlinked), "Areafix reply: unlinked request"));
      }
      if (command == "HELP") {
        std::string help;
        for (const std::string& text : kHelpText) help += text + "\r";
        append(HuskyMessages(hub, request, help, "Areafix reply: help request"));
      }
      continue;
    }
    // areaStatus: the table's head before the first line.
    if (report.empty()) report = " Area" + std::string(48, ' ') + "Status\r " + std::string(50, '-') + "  -------------------------\r";
    const HubDoes does = request.does[i];
    // Found areas are named as the hub spells them, the rest as asked.
    const std::string tag = does == HubDoes::Unknown ? TagOf(line) : HubSpelling(hub, TagOf(line));
    report += HuskyStatusLine(tag, HuskySays(does));
  }
  // The change report goes after all command replies, however the lines were ordered.
  if (!report.empty()) append(HuskyMessages(hub, request, report, "Areafix reply: node change request"));
  return messages;
}

// ----------------------------------------------------------------- SBBSecho

namespace {

// file_to_netmail: parts of at most a size, "Continued in next message..."
// at the end of all but the last, the same subject on every part; then
// create_netmail's tear line.
std::vector<RobotMessage> SBBSechoMessages(const Hub& hub, const std::vector<std::string>& lines,
                                           const std::string& subject) {
  std::vector<RobotMessage> messages;
  std::vector<std::string> part;
  // more is true for every part but the last.
  const auto send = [&](bool more) {
    if (more) part.insert(part.end(), {"", "Continued in next message..."});
    part.push_back("--- SBBSecho 3.20-Linux");
    // Every part carries the same subject, and the MSGID serial is the part's index within this
    // call.
    messages.push_back({subject,
                        {"INTL " + hub.node + " " + hub.address, "TZUTC: 0100", "FLAGS",
                         "MSGID: " + hub.address + " 6a1b2c" + std::to_string(messages.size()),
                         "PID: SBBSecho 3.20-Linux master/abcdef Dec 13 2026 GCC 12.2.0"},
                        part});
    part.clear();
  };
  for (const std::string& line : lines) {
    // Counts body lines: with maxLines 2 and lines a, b, c, part one holds a and b with the
    // continuation and tear, and part two holds c and the tear.
    if (hub.maxLines != 0 && part.size() >= hub.maxLines) send(true);
    part.push_back(line);
  }
  // Always sent, so even an empty line list yields one message.
  send(false);
  return messages;
}

std::vector<RobotMessage> SBBSechoList(const Hub& hub, ListKind kind) {
  const std::string title = kind == ListKind::Full    ? "List of Available Areas"
                            : kind == ListKind::Query ? "List of Connected Areas"
                                                      : "List of Unlinked Areas";
  // Pointers into hub.areas avoid copying the areas, and are valid while hub lives.
  std::vector<const HubArea*> listed;
  for (const HubArea& area : hub.areas) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    listed.push_back(&area);
  }
  // A case-insensitive sort that is not stable, so tags equal but for case may come out in either
  // order.
  std::sort(listed.begin(), listed.end(), [](const HubArea* a, const HubArea* b) { return Upper(a->tag) < Upper(b->tag); });
  // An empty selection is one message reading "None.".
  if (listed.empty()) return SBBSechoMessages(hub, {"None."}, title);
  std::size_t longest = 0;
  // The tag column is as wide as the longest listed tag: with "AB" and "ECHO", "AB" is padded to 4
  // before the space and description.
  for (const HubArea* area : listed) longest = std::max(longest, area->tag.size());
  std::vector<std::string> lines;
  for (const HubArea* area : listed) lines.push_back(Pad(area->tag, longest) + " " + area->description);
  return SBBSechoMessages(hub, lines, title);
}

}  // namespace

std::vector<RobotMessage> SBBSechoAnswers(const Hub& hub, const RobotRequest& request) {
  if (!request.passwordRight) return SBBSechoMessages(hub, {"Invalid Password."}, "Area Management Request");
  std::vector<RobotMessage> messages;
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
  // Area lines are held as (tag, outcome) pairs until every command has been answered.
  std::vector<std::pair<std::string, HubDoes>> changes;
  int commands = 0;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (!IsCommand(line)) {
      changes.emplace_back(TagOf(line), request.does[i]);
      continue;
    }
    // Commands are answered as they are met, each in a netmail of its own.
    const std::string command = CommandOf(line);
    // The comma operator runs both sides, so each recognised command also increments commands.
    if (command == "LIST") append(SBBSechoList(hub, ListKind::Full)), ++commands;
    if (command == "QUERY") append(SBBSechoList(hub, ListKind::Query)), ++commands;
    if (command == "UNLINKED") append(SBBSechoList(hub, ListKind::Unlinked)), ++commands;
    if (command == "HELP") append(SBBSechoMessages(hub, kHelpText, "Area Manager Help")), ++commands;
  }
  if (changes.empty()) {
    // Unknown commands do not count, so a request of only those also gets the no-commands reply.
    if (commands == 0) append(SBBSechoMessages(hub, {"No commands to process.", "Send %HELP for help."}, "Area Management Request"));
    return messages;
  }
  // alter_areas: the areas file from top to bottom, the hub's spelling;
  // then what it does not hold, as asked.
  std::vector<std::string> lines;
  // The order comes from the hub's areas, not the request. An area asked for twice is reported
  // twice.
  for (const HubArea& area : hub.areas) {
    for (const auto& [tag, does] : changes) {
      // An Unknown outcome is skipped here even when the hub has the tag, and the not-found pass
      // below reports it.
      if (Upper(tag) != Upper(area.tag) || does == HubDoes::Unknown) continue;
      switch (does) {
        case HubDoes::Link:
        case HubDoes::LinkReadOnly:
        case HubDoes::Forward: lines.push_back(area.tag + " added."); break;
        case HubDoes::AlreadyLinked: lines.push_back(area.tag + " already connected."); break;
        case HubDoes::Refuse: break;  // not in its EchoLists: passed over without a word
        case HubDoes::Unlink:
        case HubDoes::RefuseUnlink: lines.push_back(area.tag + " removed."); break;
        case HubDoes::NotLinked: lines.push_back(area.tag + " not connected."); break;
        case HubDoes::Unknown: break;
      }
    }
  }
  // add_areas_from_echolists: what an uplink's list offers is added too.
  for (const auto& [tag, does] : changes) {
    // A forwarded tag the hub does not hold is still reported as added, under the requester's
    // spelling.
    if (does == HubDoes::Forward && !FindArea(hub, tag)) lines.push_back(tag + " added.");
  }
  for (const auto& [tag, does] : changes) {
    // "not found" covers every Unknown outcome, and any other non-Forward tag the hub lacks.
    if (does == HubDoes::Unknown || (does != HubDoes::Forward && !FindArea(hub, tag))) lines.push_back(tag + " not found.");
  }
  // Reached when, for example, every area line was a Refuse.
  if (lines.empty()) lines.push_back("No changes made.");
  append(SBBSechoMessages(hub, lines, "Area Management Request"));
  return messages;
}

// -------------------------------------------------------------------- FMail

namespace {

std::vector<std::string> FMailKludges(const Hub& hub, const RobotRequest& request, std::size_t serial) {
  // The serial is supplied by the caller: a part's index within an FMailReply, or fixed values
  // such as 0 and 9 for single messages.
  std::vector<std::string> kludges = {"INTL " + hub.node + " " + hub.address,
                                      "MSGID: " + hub.address + " 7c000" + std::to_string(serial)};
  if (hub.reply && !request.msgid.empty()) kludges.push_back("REPLY: " + request.msgid);
  // The order is INTL, MSGID, the optional REPLY, then PID and TZUTC.
  kludges.insert(kludges.end(), {"PID: FMail-lnx64 2.1.0.18-Beta20170421", "TZUTC: 0100"});
  return kludges;
}

std::string FMailSays(HubDoes does) {
  // Each text starts with a space because it follows the dotted head of the status line.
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
  return {};
}

// A message of FMail's, split every maxLines entries: "*** Listing is
// continued in the next message ***", the next part under the subject
// `continued`, opening "*** Following list is a continuation ...".
class FMailReply {
 public:
  // Holds hub and request by reference, so both must outlive the reply.
  FMailReply(const Hub& hub, const RobotRequest& request, std::string subject, std::string continued)
      : hub_(hub), request_(request), subject_(std::move(subject)), continued_(std::move(continued)) {}

  // Plain lines never count toward a split. Only NextEntry does.
  void Line(const std::string& line) { lines_.push_back(line); }
  // Before each entry of a list: past maxLines entries the part is sent and
  // the next one begins (true then).
  bool NextEntry() {
    bool began = false;
    // Splits when entries_ has already reached maxLines. With maxLines 2, the first two entries
    // fit, and the third call sends the part, returns true and leaves entries_ at 1.
    if (hub_.maxLines != 0 && entries_ >= hub_.maxLines) {
      lines_.insert(lines_.end(), {"", "*** Listing is continued in the next message ***"});
      Send();
      // Every part after the first uses the continued subject.
      subject_ = continued_;
      lines_ = {"*** Following list is a continuation of the previous message ***", ""};
      entries_ = 0;
      began = true;
    }
    ++entries_;
    return began;
  }
  std::vector<RobotMessage> Finish() {
    Send();
    return messages_;
  }

 private:
  // Does not clear lines_, because NextEntry replaces them right after. The MSGID serial is the
  // part's index.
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
  // A mark of 0 means no mark column at all.
  const std::string lead = mark == 0 ? "" : std::string(1, mark) + " ";
  const std::string comment = area.description.substr(0, 50);
  // A tag of 25 or more characters with a comment takes two lines, the comment indented by column.
  // Without a comment, the long tag stays on one line, uncut, followed by two spaces.
  if (area.tag.size() >= 25 && !comment.empty()) return {lead + area.tag, std::string(column, ' ') + comment};
  return {lead + Pad(area.tag, 24) + "  " + comment};
}

}  // namespace

std::vector<RobotMessage> FMailAnswers(const Hub& hub, const RobotRequest& request) {
  if (!request.passwordRight) {
    // A wrong password gives one fixed error report, and no line of the request is answered.
    return {{"AreaMgr error report", FMailKludges(hub, request, 0),
             {"Your AreaMgr request contained a wrong password: 'WRONG'"}}};
  }
  std::vector<RobotMessage> messages;
  bool list = false, query = false, unlinked = false, help = false;
  std::vector<std::pair<std::string, HubDoes>> changes;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (!IsCommand(line)) {
      changes.emplace_back(TagOf(line), request.does[i]);
      continue;
    }
    const std::string command = CommandOf(line);
    // The flags fold repeats, so each list is sent at most once.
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
    // For tag "ECHO", "- ECHO " plus 39 dots is 46 characters, cut to 43, leaving 36 dots. A
    // 40-character tag fills all 43 with no dots.
    const std::string head = ("- " + tag.substr(0, 40) + " " + std::string(39, '.')).substr(0, 43);
    // The return value is unused: a new status part only begins with the continuation line.
    report.NextEntry();
    report.Line(head + FMailSays(does));
  }
  int linked = 0;
  // Counts every linked area of the hub, not only those the request changed.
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
  // The status report is sent even when the request held only commands.
  std::vector<RobotMessage> more = report.Finish();
  messages.insert(messages.end(), more.begin(), more.end());

  // Help is one unsplit message with the fixed serial 9.
  if (help) messages.push_back({"FMail AreaMgr information", FMailKludges(hub, request, 9), kHelpText});
  if (list) {
    FMailReply reply(hub, request, "Available areas", "Available areas (continued)");
    reply.Line("Available areas for " + hub.node + ":");
    std::optional<int> group;
    int linkedHere = 0;
    bool any = false;
    for (const HubArea& area : SortedByGroupAndTag(hub.areas)) {
      // A new part names its group again.
      if (reply.NextEntry()) group.reset();
      if (group != area.group) {
        for (const std::string& line : {std::string(), GroupName(hub, area.group), std::string()}) reply.Line(line);
        group = area.group;
      }
      // A linked group 2 area is marked 'R' and any other linked area '*'.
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
      // Every area is listed here, so the count is taken against hub.areas.size().
      reply.Line("You are connected to " + std::to_string(linkedHere) + " of " + std::to_string(hub.areas.size()) +
                 " available area" + (hub.areas.size() != 1 ? "s." : "."));
    }
    more = reply.Finish();
    messages.insert(messages.end(), more.begin(), more.end());
  }
  // Runs the linked list first and then the unlinked one, each only if asked, with areas in hub
  // order and unsorted.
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
      // A linked group 2 area gets an extra ReadOnly line under its entry. That line is not
      // counted as an entry.
      if (linkedList && area.group == 2) reply.Line(std::string(26, ' ') + "The area is ReadOnly");
      any = true;
    }
    // An empty selection gets a single line instead of entries.
    if (!any) reply.Line(linkedList ? "--- You are not active for any areas ---" : "--- You are active for all areas ---");
    more = reply.Finish();
    messages.insert(messages.end(), more.begin(), more.end());
  }
  return messages;
}

// --------------------------------------------------------------------- MBSE

namespace {

std::vector<std::string> MBSEKludges(const Hub& hub, const RobotRequest& request, std::size_t serial) {
  // The serial is a part's index within MBSEList, or fixed values such as 0, 20 and 30 for single
  // messages.
  std::vector<std::string> kludges = {"INTL " + hub.node + " " + hub.address,
                                      "MSGID: " + hub.address + " 8d00" + std::to_string(serial)};
  if (hub.reply && !request.msgid.empty()) kludges.push_back("REPLY: " + request.msgid);
  kludges.insert(kludges.end(), {"PID: MBSE-FIDO 1.0.8.4 (GNU/Linux-x86_64)", "TZUTC: 0100"});
  return kludges;
}

std::string MBSESays(HubDoes does, const std::string& tag) {
  // The caller passes the tag upper-cased, so the answers never echo the requester's case.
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
  // Puts the result lines between a fixed greeting and a farewell that ends in the tear line.
  std::vector<std::string> lines = {"       Dear " + hub.nodeSysop + ",", "    ",
                                    "Here is the result of your Areamgr request:", ""};
  lines.insert(lines.end(), results.begin(), results.end());
  lines.insert(lines.end(), {"", "      You are welcome: " + hub.sysop, "", "--- mbfido v1.0.8.4"});
  return lines;
}

// areamgr.list: the groups' table (for %LIST), then per group its head, the
// "@X__ @D___ @E___" lines and its foot; split after a group past the size.
std::vector<RobotMessage> MBSEList(const Hub& hub, const RobotRequest& request, ListKind kind) {
  const std::string subject = kind == ListKind::Full    ? "Areamgr LIST report"
                              : kind == ListKind::Query ? "Areamgr QUERY report"
                                                        : "Areamgr UNLINKED report";
  const std::string which = kind == ListKind::Full ? "Available" : kind == ListKind::Query ? "Connected" : "Unlinked";
  std::vector<RobotMessage> messages;
  std::vector<std::string> lines;
  // Only the full list opens with the groups table, naming each group FIDO_ followed by a letter
  // counted from 'A'.
  if (kind == ListKind::Full) {
    lines = {"", "Dear " + hub.nodeSysop + ":", "", "The following is a list of available mail groups:", "",
             "Group                Description", "-------------------- --------------------------------------------------"};
    for (std::size_t g = 0; g < hub.groups.size(); ++g) {
      lines.push_back(PadCut("FIDO_" + std::string(1, static_cast<char>('A' + g)), 20) + " " + PadCut(hub.groups[g], 50));
    }
    lines.insert(lines.end(), {"-------------------- --------------------------------------------------",
                               "Total: " + std::to_string(hub.groups.size()) + " groups"});
  } else {
    // The other kinds open with a short greeting instead.
    lines = {" Dear " + hub.nodeSysop + ":", " "};
  }
  lines.push_back(kind == ListKind::Full    ? " The following is a list of all message areas"
                  : kind == ListKind::Query ? " The following is a list of all connected message areas"
                                            : " The following is a list of all unlinked message areas");
  lines.push_back("");
  int total = 0;
  // Walks group indexes from 0 to hub.groups.size()-1, or just 0 when no names exist. Only areas
  // whose group is among these are listed.
  for (int group = 0; group < static_cast<int>(std::max<std::size_t>(hub.groups.size(), 1)); ++group) {
    std::vector<std::string> details;
    for (const HubArea& area : hub.areas) {
      if (area.group != group) continue;
      if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
      // Linked areas show "SR" in the Con column and the rest show blanks.
      const std::string status = area.linked ? "SR  " : "    ";
      details.push_back(status + " " + PadCut(area.tag, 25) + " " + PadCut(area.description, 45));
    }
    lines.insert(lines.end(), {"", "Group FIDO_" + std::string(1, static_cast<char>('A' + group)) + " - " +
                                       GroupName(hub, group) + " (" + hub.address + ")",
                               "Con  Message area              Description",
                               "---- ------------------------- ---------------------------------------------"});
    lines.insert(lines.end(), details.begin(), details.end());
    total += static_cast<int>(details.size());
    // The separator appears only under a group that had entries.
    if (!details.empty()) lines.push_back(std::string(77, '-'));
    // Decided on all lines gathered so far, heads included, before the count line. The count and
    // blank line therefore stay in the part being closed.
    const bool split = hub.maxLines != 0 && lines.size() >= hub.maxLines;
    lines.push_back(std::to_string(details.size()) + " " + which + " area" + (details.size() == 1 ? "." : "s."));
    lines.push_back("");
    // A split part ends with the continuation note and tear. The next part begins empty, with no
    // greeting.
    if (split) {
      lines.insert(lines.end(), {"                           (To be continued in next message...) ", ""});
      lines.push_back("--- mbfido v1.0.8.4");
      messages.push_back({subject, MBSEKludges(hub, request, messages.size()), lines});
      lines.clear();
    }
  }
  // The totals, legend and farewell always close the last part.
  lines.insert(lines.end(), {std::to_string(total) + " Total " + which + " area" + (total == 1 ? "." : "s."), "",
                             "Con means:", " R  - You receive mail from my system", " S  - You may send mail to my system",
                             " P  - The message area is temporary paused", " C  - You are cutoff from this area", "",
                             " You are welcome: " + hub.sysop, "", "... Hub echos: read them, love them", "",
                             "--- mbfido v1.0.8.4"});
  messages.push_back({subject, MBSEKludges(hub, request, messages.size()), lines});
  return messages;
}

}  // namespace

std::vector<RobotMessage> MBSEAnswers(const Hub& hub, const RobotRequest& request) {
  if (!request.passwordRight) {
    // A wrong password is one message carrying the password line in the response template.
    return {{"Result of your Areamgr request", MBSEKludges(hub, request, 0),
             MBSEResponse(hub, {" * Bad or missing password."})}};
  }
  std::vector<std::string> results;
  bool list = false, query = false, unlinked = false, help = false;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      // The flags fold repeats, so each list is sent at most once.
      list = list || command == "LIST";
      query = query || command == "QUERY";
      unlinked = unlinked || command == "UNLINKED";
      help = help || command == "HELP";
      continue;
    }
    results.push_back(MBSESays(request.does[i], Upper(TagOf(line))));
  }
  std::vector<RobotMessage> messages;
  // The change result is sent only when the request had area lines.
  if (!results.empty()) {
    messages.push_back({"Result of your Areamgr request", MBSEKludges(hub, request, 20), MBSEResponse(hub, results)});
  }
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
  // Lists follow in the order QUERY, LIST, UNLINKED, then help, with fixed MSGID serials 20 and 30
  // for the single messages.
  if (query) append(MBSEList(hub, request, ListKind::Query));
  if (list) append(MBSEList(hub, request, ListKind::Full));
  if (unlinked) append(MBSEList(hub, request, ListKind::Unlinked));
  if (help) messages.push_back({"AreaMgr Help", MBSEKludges(hub, request, 30), kHelpText});
  return messages;
}

}  // namespace zorblin::testing
