// husky's answers (the areafix library and fidoconf's formatAreaList): a
// message per list command, then the report of the node's changes. htick's
// FileFix is the same library under another robot: its subjects begin
// "Filefix reply", its lists speak of "fileareas", its refusal of a password
// is titled "security violation" alone (src/htickafix.c).

#include "tests/areafix/robot_writers.h"

#include <string>
#include <vector>

#include "tests/areafix/robot_writer_text.h"

namespace zorblin::testing {

namespace {

std::string HuskyStatusLine(std::string_view tag, std::string_view says) {
  const std::size_t dots = tag.size() < 49 ? 49 - tag.size() : 0;
  return " " + std::string(tag) + " " + std::string(dots, '.') + "  " + std::string(says) + "\r";
}

// fidoconf's formatAreaList: flag columns (none for %AVAIL), the tag, a
// dot leader and the description in quotes; what does not fit in 78
// columns goes on, right-aligned, on the next line.
std::string HuskyAreaList(const Hub& hub, const std::vector<HubArea>& areas, bool flags) {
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
      text += area.group == 1 ? 'S' : ' ';
      text += area.group == 2 ? 'R' : ' ';
      text += ' ';
      ++clen;
    }
    text += ' ';
    ++clen;
    text += area.tag;
    if (area.description.empty()) {
      text += "\r";
      continue;
    }
    const std::string description = "\"" + area.description + "\"";
    clen += area.tag.size();
    const std::size_t maxlen = 78;
    if (clen + 5 + description.size() <= maxlen) {
      text += " " + std::string(maxlen - (clen + 4 + description.size()), '.') + " " + description;
    } else if (const auto blank = description.find(' ');
               blank != std::string::npos && blank + clen + 5 <= maxlen) {
      text += " " + std::string(maxlen - (clen + 4 + blank), '.') + " " + description.substr(0, blank);
      text += "\r" + RightAligned(description.substr(blank + 1), maxlen);
    } else {
      text += "\r" + RightAligned(description, maxlen);
    }
    text += "\r";
  }
  return text;
}

// RetMsg: the original request quoted, then the text cut into parts of the
// configured size under numbered subjects, each with REPLY, a tear line and
// an origin.
// What tells the two robots of the library apart.
struct HuskyRobot {
  std::string subject;    // "Areafix reply", "Filefix reply"
  std::string areas;      // the library's af_robot->strA with its "s": "areas", "fileareas"
  std::string violation;  // the subject of a refused password
  std::string tear;       // the tear line's last word
};

const HuskyRobot kHptAreafix{"Areafix reply", "areas", "Areafix reply: security violation", "areafix"};
const HuskyRobot kHtickFilefix{"Filefix reply", "fileareas", "security violation", "filefix"};

std::vector<RobotMessage> HuskyMessages(const Hub& hub, const RobotRequest& request, std::string report,
                                        const std::string& subject, const std::string& tear = "areafix") {
  std::string original;
  for (const std::string& line : request.lines) original += line + "\r";
  report += "\rFollowing is the original message text\r--------------------------------------\r" + original +
            "\r--------------------------------------\r";
  std::vector<std::string> parts;
  const std::size_t size = hub.maxLines * 60;  // bytes, as husky counts
  std::string_view text = report;
  while (size != 0 && text.size() > size) {
    std::size_t cut = text.rfind('\r', size);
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
    message.subject = parts.size() == 1 ? subject : subject + " (" + std::to_string(i + 1) + ")";
    message.kludges = {"INTL " + hub.node + " " + hub.address, "MSGID: " + hub.address + " 5f00a0" + std::to_string(i)};
    if (hub.reply && !request.msgid.empty()) message.kludges.push_back("REPLY: " + request.msgid);
    message.kludges.push_back("PID: hpt/lnx 1.9.0-cur 2023-12-21");
    message.lines = SplitAtCr(parts[i] + "\r--- hpt/lnx 1.9.0-cur 2023-12-21 " + tear + "\r * Origin: The Hub (" +
                              hub.address + ")\r");
    messages.push_back(std::move(message));
  }
  return messages;
}

std::string HuskySays(HubDoes does) {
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

std::string HuskyList(const Hub& hub, ListKind kind, const HuskyRobot& robot) {
  std::vector<HubArea> areas;
  int linked = 0;
  for (const HubArea& area : hub.areas) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    areas.push_back(area);
    linked += area.linked ? 1 : 0;
  }
  std::string report = kind == ListKind::Full    ? "Available " + robot.areas + " for " + hub.node + "\r\r"
                       : kind == ListKind::Query ? "Active " + robot.areas + " for " + hub.node + "\r\r"
                                                 : "Unlinked " + robot.areas + " for " + hub.node + "\r\r";
  report += HuskyAreaList(hub, areas, true);
  if (kind != ListKind::Unlinked) report += "\r'*' = area is active";
  report += "\r'R' = area is readonly for you\r'W' = area is writeonly for you\r'M' = area is mandatory for you";
  report += "\r'S' = area is rescanable";
  const std::string count = std::to_string(areas.size());
  if (kind == ListKind::Full) report += "\r\r " + count + " area(s) available, " + std::to_string(linked) + " area(s) linked\r";
  if (kind == ListKind::Query) report += "\r\r " + count + " area(s) linked\r";
  if (kind == ListKind::Unlinked) report += "\r\r " + count + " area(s) available\r";
  return report;
}

// %AVAIL: the areas the hub's uplinks offer (their forward request
// files), one table per uplink without flag columns.
std::string HuskyAvail(const Hub& hub) {
  return "\rAvailable Area List from 1:234/1:\r\r" + HuskyAreaList(hub, hub.areas, false) + std::string(77, '-') + "\r";
}

std::vector<RobotMessage> HuskyRobotAnswers(const Hub& hub, const RobotRequest& request, const HuskyRobot& robot) {
  if (!request.passwordRight) {
    return HuskyMessages(hub, request, " \r password error\r", robot.violation, robot.tear);
  }
  std::vector<RobotMessage> messages;
  const auto append = [&](std::vector<RobotMessage> more) { messages.insert(messages.end(), more.begin(), more.end()); };
  const auto answer = [&](const std::string& text, const std::string& what) {
    append(HuskyMessages(hub, request, text, robot.subject + ": " + what, robot.tear));
  };
  std::string report;
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& line = request.lines[i];
    if (IsCommand(line)) {
      const std::string command = CommandOf(line);
      if (command == "LIST") answer(HuskyList(hub, ListKind::Full, robot), "list request");
      if (command == "QUERY") answer(HuskyList(hub, ListKind::Query, robot), "linked request");
      if (command == "UNLINKED") answer(HuskyList(hub, ListKind::Unlinked, robot), "unlinked request");
      if (command == "AVAIL") answer(HuskyAvail(hub), robot.areas == "areas" ? "available areas" : "avail request");
      if (command == "HELP") {
        std::string help;
        for (const std::string& text : kHelpText) help += text + "\r";
        answer(help, "help request");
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
  if (!report.empty()) answer(report, "node change request");
  return messages;
}

}  // namespace

std::vector<RobotMessage> HuskyAnswers(const Hub& hub, const RobotRequest& request) {
  return HuskyRobotAnswers(hub, request, kHptAreafix);
}

std::vector<RobotMessage> HtickAnswers(const Hub& hub, const RobotRequest& request) {
  return HuskyRobotAnswers(hub, request, kHtickFilefix);
}

}  // namespace zorblin::testing
