#include "areafix/robot_kind.h"

#include <array>

#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

// The names file robots sign with (husky's htick signs with the name the
// request was addressed to, so the hub's own name counts too).
constexpr std::array<std::string_view, 7> kFileRobotNames{"filefix",        "filemgr",      "allfix",     "tickfix",
                                                          "filefix daemon", "file manager", "filemanager"};

// Words of the subjects file robots give: htick "Filefix reply: ...",
// MBSE "FileMgr LIST report", "Result of your Filemgr request",
// binkterm-php "FileFix reply".
constexpr std::array<std::string_view, 6> kFileSubjectWords{"filefix", "filemgr",   "tickfix",
                                                            "allfix",  "file area", "filearea"};

}  // namespace

std::string_view RobotKindWord(RobotKind kind) { return kind == RobotKind::FileFix ? "filefix" : "areafix"; }

std::string_view RobotKindName(RobotKind kind) { return kind == RobotKind::FileFix ? "FileFix" : "AreaFix"; }

RobotKind RobotKindFromWord(std::string_view word) {
  return platform::LowerText(word) == "filefix" ? RobotKind::FileFix : RobotKind::AreaFix;
}

bool IsFileRobotSubject(std::string_view subject) {
  const std::string lower = platform::LowerText(subject);
  for (const std::string_view word : kFileSubjectWords) {
    if (Contains(lower, word)) return true;
  }
  return false;
}

bool IsFileRobotAnswer(std::string_view subject, std::string_view fromName,
                       const std::vector<std::string>& fileRobotNames) {
  const std::string from = platform::LowerText(WithoutOuterBlanks(fromName));
  for (const std::string_view name : kFileRobotNames) {
    if (from == name) return true;
  }
  for (const std::string& name : fileRobotNames) {
    const std::string lower = platform::LowerText(WithoutOuterBlanks(name));
    // A hub whose file robot answers under the AreaFix robot's name tells
    // nothing by it.
    if (!lower.empty() && lower != "areafix" && from == lower) return true;
  }
  return IsFileRobotSubject(subject);
}

}  // namespace zorblin
