#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

// Which robot a request goes to and an answer comes from: the hub's AreaFix
// (echos) or its FileFix (file echos, also named FileMgr, AllFix, TickFix).
// Both talk alike; their requests share the journal, told apart by this.
enum class RobotKind : std::uint8_t { AreaFix, FileFix };

// "areafix", "filefix": the word the journal and `--requests` write.
std::string_view RobotKindWord(RobotKind kind);
// "AreaFix", "FileFix": as the screens name the robot.
std::string_view RobotKindName(RobotKind kind);
// The journal's word back; AreaFix for none (journals written before there
// was a FileFix) and for a word this version does not know.
RobotKind RobotKindFromWord(std::string_view word);

// Whether an answer without a REPLY kludge comes from a file robot: its
// sender's name is one (FileFix, FileMgr, AllFix, TickFix, FIDOGATE's
// "Filefix Daemon", or a name in `fileRobotNames`, the hubs' own), or its
// subject names one ("Filefix reply: list request", "FileMgr LIST report",
// "Result of your Filemgr request").
bool IsFileRobotAnswer(std::string_view subject, std::string_view fromName,
                       const std::vector<std::string>& fileRobotNames = {});

// A subject a file robot gives its answers; together with the AreaFix
// robots' subjects (IsAreaFixSubject) what makes a message without a REPLY
// kludge an answer at all.
bool IsFileRobotSubject(std::string_view subject);

}  // namespace zorblin
