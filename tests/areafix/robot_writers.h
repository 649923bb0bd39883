#pragma once

#include <string>
#include <vector>

// Answers to AreaFix requests as five robot families write them, put
// together line by line after the layouts in their public sources (format
// strings, list layouts, report frames, the templates MBSE ships in
// English): CrashMail II, husky's areafix library with fidoconf's list
// formatting, SBBSecho 3, FMail's AreaMgr, MBSE's AreaMgr. Each writer
// takes the hub's areas and a request and gives the messages the robot
// writes, in the order it writes them, split where it splits.

namespace zorblin::testing {

// An area as the hub keeps it.
struct HubArea {
  std::string tag;
  std::string description;
  bool linked = false;  // the asking node is linked to it
  int group = 0;        // 0 for "A", 1 for "B", ...
};

// What the hub does with one "+TAG" or "-TAG" line.
enum class HubDoes { Link, LinkReadOnly, AlreadyLinked, Unknown, Refuse, Forward, Unlink, NotLinked, RefuseUnlink };

// One request as the robot gets it: the lines of its text and, for each
// "+" and "-" line, what the hub does with it (commands are answered as
// the robot answers them).
struct RobotRequest {
  std::vector<std::string> lines;
  std::vector<HubDoes> does;
  bool passwordRight = true;
  std::string msgid;  // the value of the request's MSGID kludge
};

struct Hub {
  std::string address = "1:234/5";
  std::string node = "1:234/56";  // the asking node
  std::string sysop = "Hub Sysop";
  std::string nodeSysop = "Node Sysop";
  std::vector<std::string> groups;  // names or descriptions, by group
  std::vector<HubArea> areas;
  std::size_t maxLines = 0;  // a longer answer is split (0: never)
  bool reply = true;         // the robot writes REPLY when the request had a MSGID
};

// A message as the robot writes it.
struct RobotMessage {
  std::string subject;
  std::vector<std::string> kludges;  // without the leading ^A
  std::vector<std::string> lines;
};

std::vector<RobotMessage> CrashMailAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> HuskyAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> SBBSechoAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> FMailAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> MBSEAnswers(const Hub& hub, const RobotRequest& request);

// Answers to FileFix requests, after the same kind of sources: husky's
// htick (src/htickafix.c over the areafix library), Synchronet's TickFix
// (exec/tickfix.js), binkterm-php's FileFix (src/Hub/HubAreafixProcessor.php)
// and MBSE's FileMgr (mbfido/filemgr.c with the English templates). The
// hub's areas are its file areas.
std::vector<RobotMessage> HtickAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> TickFixAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> BinktermFileFixAnswers(const Hub& hub, const RobotRequest& request);
std::vector<RobotMessage> MBSEFileMgrAnswers(const Hub& hub, const RobotRequest& request);

}  // namespace zorblin::testing
