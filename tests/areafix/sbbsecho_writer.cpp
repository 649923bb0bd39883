// SBBSecho 3's answers (sbbsecho.c): a netmail per command as it is met,
// then the report of the changes in the order of its areas file.

#include "tests/areafix/robot_writers.h"

#include <string>
#include <vector>

#include "tests/areafix/robot_writer_text.h"

namespace zorblin::testing {

namespace {

// file_to_netmail: parts of at most a size, "Continued in next message..."
// at the end of all but the last, the same subject on every part; then
// create_netmail's tear line.
std::vector<RobotMessage> SBBSechoMessages(const Hub& hub, const std::vector<std::string>& lines,
                                           const std::string& subject) {
  std::vector<RobotMessage> messages;
  std::vector<std::string> part;
  const auto send = [&](bool more) {
    if (more) part.insert(part.end(), {"", "Continued in next message..."});
    part.push_back("--- SBBSecho 3.20-Linux");
    messages.push_back({subject,
                        {"INTL " + hub.node + " " + hub.address, "TZUTC: 0100", "FLAGS",
                         "MSGID: " + hub.address + " 6a1b2c" + std::to_string(messages.size()),
                         "PID: SBBSecho 3.20-Linux master/abcdef Dec 13 2026 GCC 12.2.0"},
                        part});
    part.clear();
  };
  for (const std::string& line : lines) {
    if (hub.maxLines != 0 && part.size() >= hub.maxLines) send(true);
    part.push_back(line);
  }
  send(false);
  return messages;
}

std::vector<RobotMessage> SBBSechoList(const Hub& hub, ListKind kind) {
  const std::string title = kind == ListKind::Full    ? "List of Available Areas"
                            : kind == ListKind::Query ? "List of Connected Areas"
                                                      : "List of Unlinked Areas";
  std::vector<const HubArea*> listed;
  for (const HubArea& area : hub.areas) {
    if ((kind == ListKind::Query && !area.linked) || (kind == ListKind::Unlinked && area.linked)) continue;
    listed.push_back(&area);
  }
  std::sort(listed.begin(), listed.end(), [](const HubArea* a, const HubArea* b) { return Upper(a->tag) < Upper(b->tag); });
  if (listed.empty()) return SBBSechoMessages(hub, {"None."}, title);
  std::size_t longest = 0;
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
    if (command == "LIST") append(SBBSechoList(hub, ListKind::Full)), ++commands;
    if (command == "QUERY") append(SBBSechoList(hub, ListKind::Query)), ++commands;
    if (command == "UNLINKED") append(SBBSechoList(hub, ListKind::Unlinked)), ++commands;
    if (command == "HELP") append(SBBSechoMessages(hub, kHelpText, "Area Manager Help")), ++commands;
  }
  if (changes.empty()) {
    if (commands == 0) append(SBBSechoMessages(hub, {"No commands to process.", "Send %HELP for help."}, "Area Management Request"));
    return messages;
  }
  // alter_areas: the areas file from top to bottom, the hub's spelling;
  // then what it does not hold, as asked.
  std::vector<std::string> lines;
  for (const HubArea& area : hub.areas) {
    for (const auto& [tag, does] : changes) {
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
    if (does == HubDoes::Forward && !FindArea(hub, tag)) lines.push_back(tag + " added.");
  }
  for (const auto& [tag, does] : changes) {
    if (does == HubDoes::Unknown || (does != HubDoes::Forward && !FindArea(hub, tag))) lines.push_back(tag + " not found.");
  }
  if (lines.empty()) lines.push_back("No changes made.");
  append(SBBSechoMessages(hub, lines, "Area Management Request"));
  return messages;
}

}  // namespace zorblin::testing
