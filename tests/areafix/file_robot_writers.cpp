// Answers of three file robots to FileFix requests, line by line after
// their public sources: Synchronet's TickFix (exec/tickfix.js),
// binkterm-php's FileFix (src/Hub/HubAreafixProcessor.php) and MBSE's
// FileMgr (mbfido/filemgr.c with the English templates filemgr.list,
// filemgr.group and areamgr.responses, which filemgr.responses links to).
// htick's FileFix is written beside husky's AreaFix (husky_writer.cpp).

#include <string>
#include <vector>

#include "tests/areafix/robot_writer_text.h"
#include "tests/areafix/robot_writers.h"

namespace zorblin::testing {

namespace {

// TickFix: one answer to the whole request, each line's answer after the
// other (joined by CR LF, which the export leaves CR), lists among them.
std::vector<std::string> TickFixList(const Hub& hub, ListKind kind) {
  // Rows are gathered before the heading is built, because the heading starts with the number of
  // rows kept. Query keeps only linked areas, Unlinked keeps only unlinked ones, and Full keeps
  // every area since neither test applies to it.
  std::vector<std::string> rows;
  for (const HubArea& area : hub.areas) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    // "%-25s %s", or the tag alone when its directory has no description.
    rows.push_back(area.description.empty() ? Upper(area.tag) : Pad(Upper(area.tag), 25) + " " + area.description);
  }
  // The count is taken after filtering, not from hub.areas. For example, a hub with three areas,
  // one of them linked, heads its Query list with "1 file areas are connected from …".
  const std::string count = std::to_string(rows.size());
  // The heading is chosen by kind and is followed by one blank line, which sits between the
  // heading and the first row.
  std::vector<std::string> lines = {
      kind == ListKind::Full ? count + " file areas are available from " + hub.address + " to " + hub.node + ":"
      : kind == ListKind::Query
          ? count + " file areas are connected from " + hub.address + " to " + hub.node + ":"
          : count + " available file areas on " + hub.address + " are not connected to " + hub.node + ":",
      ""};
  // The rows keep the order of hub.areas.
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

// Answers one area line according to the hub's decision `does`. A line starting with '-' is taken
// as a removal and anything else as an addition. For a removal, Unknown and NotLinked have their
// own answers, and every other value reads as "now disconnected". For an addition, Unknown and
// AlreadyLinked have their own answers, and every other value (Refuse and Forward too) reads as
// "now connected".
std::vector<std::string> TickFixSays(const Hub& hub, const std::string& line, HubDoes does) {
  // The tag is upper-cased, so the answer names it in capitals whatever case the request used.
  const std::string tag = Upper(TagOf(line));
  const std::string& you = hub.node;
  if (line.starts_with('-')) {
    if (does == HubDoes::Unknown) return {"Unrecognized area tag: " + tag};
    if (does == HubDoes::NotLinked) return {you + " is not connected to area: " + tag};
    return {you + " is now disconnected from area: " + tag};
  }
  // Unlike the other answers, this one quotes the raw request line with the hub's address, not the
  // upper-cased tag.
  if (does == HubDoes::Unknown) return {"!Unrecognized area-tag or command on " + hub.address + ": '" + line + "'"};
  if (does == HubDoes::AlreadyLinked) return {you + " is already connected to area: " + tag};
  return {you + " is now connected to area: " + tag};
}

// binkterm-php: every line quoted, a blank line, its answer.
std::vector<std::string> BinktermSays(const Hub& hub, const std::string& line, HubDoes does) {
  // Commands are answered by their name alone; `does` only matters for area lines.
  if (IsCommand(line)) {
    const std::string command = CommandOf(line);
    std::vector<std::string> rows;
    // LIST and QUERY share one loop, and QUERY skips unlinked areas. Tags are not upper-cased
    // here, unlike in the area-line answers below.
    if (command == "LIST" || command == "QUERY") {
      for (const HubArea& area : hub.areas) {
        if (command == "QUERY" && !area.linked) continue;
        rows.push_back(Pad(area.tag, 20) + area.description);  // str_pad, never cut
      }
      // An empty result still yields one line, with different wording for LIST and QUERY.
      if (rows.empty())
        rows.push_back(command == "LIST" ? "No areas available." : "You are not subscribed to any areas.");
      return rows;
    }
    if (command == "PAUSE") return {"All areas paused (hold mail enabled)."};
    if (command == "RESUME") return {"Mail resumed (hold mail disabled)."};
    if (command == "HELP") return kHelpText;
    // Any other command echoes the whole line back.
    return {"Unknown command: " + line};
  }
  const std::string tag = Upper(TagOf(line));
  // Only Unknown gets its own answer. Every other decision, including Refuse or AlreadyLinked,
  // reads as "added" or "removed" according to the line's sign.
  if (does == HubDoes::Unknown) return {tag + ": area not found"};
  return {tag + (line.starts_with('-') ? ": removed" : ": added")};
}

// The serial makes each message's MSGID distinct. Callers pass 0 for the password error, 20 for
// the status message and 40 plus the list kind for each list.
std::vector<std::string> MBSEKludges(const Hub& hub, const RobotRequest& request, std::size_t serial) {
  std::vector<std::string> kludges = {"INTL " + hub.node + " " + hub.address,
                                      "MSGID: " + hub.address + " 9e00" + std::to_string(serial)};
  // A REPLY kludge is written only when the hub is set to reply and the request carried a MSGID,
  // so an empty MSGID never produces an empty REPLY line.
  if (hub.reply && !request.msgid.empty()) kludges.push_back("REPLY: " + request.msgid);
  kludges.insert(kludges.end(), {"PID: MBSE-FIDO 1.0.8.4 (GNU/Linux-x86_64)", "TZUTC: 0100"});
  return kludges;
}

// areamgr.responses with @P = "Filemgr" ("tick area").
std::string MBSEFileSays(HubDoes does, const std::string& tag) {
  // Link and LinkReadOnly give the same answer. Refusals to link and to unlink are worded
  // separately.
  switch (does) {
    case HubDoes::Link:
    case HubDoes::LinkReadOnly: return " - Connected tick area " + tag + " using aka 1:234/5";
    case HubDoes::AlreadyLinked: return " * You are already connected to " + tag + ".";
    case HubDoes::Unknown: return " * Area " + tag + " not found.";
    case HubDoes::Refuse: return " * You may not connect to area " + tag + ".";
    case HubDoes::Forward: return " * Area " + tag + " not available, requested from uplink 1:234/1";
    case HubDoes::Unlink: return " - Disconnected tick area " + tag;
    case HubDoes::NotLinked: return " * You are not connected to " + tag;
    case HubDoes::RefuseUnlink: return " * You may not disconnect area " + tag;
  }
  // Reached only for a value that none of the cases names; the result line is then empty.
  return {};
}

// Wraps the result lines in a salutation to the node's sysop and the hub sysop's signature. The
// results are placed, unchanged and in the order passed, between two blank lines.
std::vector<std::string> MBSEFileResponse(const Hub& hub, const std::vector<std::string>& results) {
  std::vector<std::string> lines = {"       Dear " + hub.nodeSysop + ",", "    ",
                                    "Here is the result of your Filemgr request:", ""};
  lines.insert(lines.end(), results.begin(), results.end());
  lines.insert(lines.end(), {"", "      You are welcome: " + hub.sysop, "", "--- mbfido v1.0.8.4"});
  return lines;
}

// filemgr.list: for %LIST the groups' table (filemgr.group) first; per
// group its head, "@X__ @D___ @E___" lines and its foot; the main foot.
RobotMessage MBSEFileList(const Hub& hub, const RobotRequest& request, ListKind kind) {
  // The spelling of the subject differs between the LIST report and the other two.
  const std::string subject = kind == ListKind::Full    ? "FileMgr LIST report"
                              : kind == ListKind::Query ? "Filemgr QUERY report"
                                                        : "Filemgr UNLINKED report";
  // This word is reused in every per-group count and in the final total.
  const std::string which = kind == ListKind::Full ? "Available" : kind == ListKind::Query ? "Connected" : "Unlinked";
  std::vector<std::string> lines;
  // Only the full list starts with the table of groups. Query and Unlinked start with a shorter
  // salutation.
  if (kind == ListKind::Full) {
    lines = {"",
             "Dear " + hub.nodeSysop + ":",
             "",
             "The following is a list of available fileecho groups:",
             "",
             "Group                Description",
             "-------------------- --------------------------------------------------"};
    // Group names are letters taken from the group's index: group 0 is FILE_A and group 2 is
    // FILE_C. Both columns are cut or padded to the widths of the ruler above them.
    for (std::size_t g = 0; g < hub.groups.size(); ++g) {
      lines.push_back(PadCut("FILE_" + std::string(1, static_cast<char>('A' + g)), 20) + " " +
                      PadCut(hub.groups[g], 50));
    }
    lines.insert(lines.end(), {"-------------------- --------------------------------------------------",
                               "Total: " + std::to_string(hub.groups.size()) + " groups", ""});
    lines.push_back(" The following is a list of all file areas");
  } else {
    lines = {" Dear " + hub.nodeSysop + ":", " "};
    lines.push_back(kind == ListKind::Query ? " The following is a list of all connected file areas"
                                            : " The following is a list of all unlinked file areas");
  }
  lines.push_back("");
  int total = 0;
  // The loop runs at least once, so a hub with no groups still prints one section, FILE_A, named
  // by GroupName for index 0.
  for (int group = 0; group < static_cast<int>(std::max<std::size_t>(hub.groups.size(), 1)); ++group) {
    std::vector<std::string> details;
    for (const HubArea& area : hub.areas) {
      // An area is listed only under the group whose index it carries.
      if (area.group != group) continue;
      if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
      // Linked areas are marked "SR", others get four spaces. The tag is fitted to 25 columns and
      // the description to 45, matching the ruler of the header.
      details.push_back(std::string(area.linked ? "SR  " : "    ") + " " + PadCut(area.tag, 25) + " " +
                        PadCut(area.description, 45));
    }
    lines.insert(lines.end(), {"",
                               "Group FILE_" + std::string(1, static_cast<char>('A' + group)) + " - " +
                                   GroupName(hub, group) + " (" + hub.address + ")",
                               "Con  File tic                  Description",
                               "---- ------------------------- ---------------------------------------------"});
    lines.insert(lines.end(), details.begin(), details.end());
    total += static_cast<int>(details.size());
    // The closing ruler is printed only under a group that has rows; an empty group goes straight
    // to its count.
    if (!details.empty()) lines.push_back(std::string(77, '-'));
    // One area gives "1 Connected area." and zero gives "0 Connected areas.".
    lines.push_back(std::to_string(details.size()) + " " + which + " area" + (details.size() == 1 ? "." : "s."));
    lines.push_back("");
  }
  lines.insert(lines.end(),
               {std::to_string(total) + " Total " + which + " area" + (total == 1 ? "." : "s."), "",
                "Con means:", " R  - You receive files from my system", " S  - You may send files to my system",
                " P  - The message area is temporary paused", "", " You are welcome: " + hub.sysop, "",
                "... Hub files: fetch them, love them", "", "--- mbfido v1.0.8.4"});
  // Adding the kind to 40 gives each list kind its own MSGID.
  return {subject, MBSEKludges(hub, request, 40 + static_cast<std::size_t>(kind)), lines};
}

}  // namespace

// The whole request gets a single message. A wrong password replaces every answer but keeps the
// tearline and kludges.
std::vector<RobotMessage> TickFixAnswers(const Hub& hub, const RobotRequest& request) {
  std::vector<std::string> text;
  if (!request.passwordRight) {
    text = {"Wrong AreaFix password for node: " + hub.node};
  } else {
    // request.does is indexed in step with request.lines, so it must hold an entry for each line.
    for (std::size_t i = 0; i < request.lines.size(); ++i) {
      const std::string& line = request.lines[i];
      std::vector<std::string> says;
      // Commands other than LIST, QUERY, UNLINKED and HELP get the same "Unrecognized" line that
      // an unknown area addition gets.
      if (IsCommand(line)) {
        const std::string command = CommandOf(line);
        if (command == "LIST")
          says = TickFixList(hub, ListKind::Full);
        else if (command == "QUERY")
          says = TickFixList(hub, ListKind::Query);
        else if (command == "UNLINKED")
          says = TickFixList(hub, ListKind::Unlinked);
        else if (command == "HELP")
          says = kHelpText;
        else
          says = {"!Unrecognized area-tag or command on " + hub.address + ": '" + line + "'"};
      } else {
        says = TickFixSays(hub, line, request.does[i]);
      }
      text.insert(text.end(), says.begin(), says.end());
    }
  }
  // The tearline closes every reply, the password error included.
  text.push_back("--- TickFix 1.8");
  // The MSGID is fixed, unlike the serial-based MSGIDs of MBSE and FMail.
  std::vector<std::string> kludges = {"MSGID: " + hub.address + " 7c00a001"};
  if (hub.reply && !request.msgid.empty()) kludges.push_back("REPLY: " + request.msgid);
  kludges.push_back("PID: TickFix 1.8");
  return {{"Area Manager Response", kludges, text}};
}

std::vector<RobotMessage> BinktermFileFixAnswers(const Hub& hub, const RobotRequest& request) {
  std::vector<std::string> text;
  if (!request.passwordRight) {
    text = {"Password incorrect."};
  } else {
    for (std::size_t i = 0; i < request.lines.size(); ++i) {
      // A blank line separates the blocks of consecutive request lines but is not put before the
      // first block.
      if (!text.empty()) text.push_back("");
      text.push_back("> " + request.lines[i]);
      text.push_back("");
      const std::vector<std::string> says = BinktermSays(hub, request.lines[i], request.does[i]);
      text.insert(text.end(), says.begin(), says.end());
    }
    // This happens only when the request had no lines at all.
    if (text.empty()) text.push_back("No commands found.");
  }
  // The only kludge is INTL, with no MSGID or REPLY.
  return {{"FileFix reply", {"INTL " + hub.node + " " + hub.address}, text}};
}

std::vector<RobotMessage> MBSEFileMgrAnswers(const Hub& hub, const RobotRequest& request) {
  // A wrong password yields one message holding only the password line, and no lists are sent.
  if (!request.passwordRight) {
    return {{"Result of your Filemgr request", MBSEKludges(hub, request, 0),
             MBSEFileResponse(hub, {" * Bad or missing password."})}};
  }
  std::vector<std::string> results;
  // Commands only set flags, so a command asked twice still gives one list, and its place in the
  // request does not change the order of the messages.
  bool list = false, query = false, unlinked = false;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      list = list || command == "LIST";
      // LINKED is taken as QUERY.
      query = query || command == "QUERY" || command == "LINKED";
      unlinked = unlinked || command == "UNLINKED";
      continue;
    }
    results.push_back(MBSEFileSays(request.does[i], Upper(TagOf(line))));
  }
  std::vector<RobotMessage> messages;
  // The result message is sent only when the request has area lines. A request of commands alone
  // gets only lists, and an empty request gets no message at all.
  if (!results.empty()) {
    messages.push_back(
        {"Result of your Filemgr request", MBSEKludges(hub, request, 20), MBSEFileResponse(hub, results)});
  }
  // The order FileMgr() sends them in: status, query, list, unlinked.
  if (query) messages.push_back(MBSEFileList(hub, request, ListKind::Query));
  if (list) messages.push_back(MBSEFileList(hub, request, ListKind::Full));
  if (unlinked) messages.push_back(MBSEFileList(hub, request, ListKind::Unlinked));
  return messages;
}

}  // namespace zorblin::testing
