#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "areafix/area_list_answer.h"
#include "areafix/robot_answer.h"

namespace zorblin {
namespace {

// Status lines in each robot's own layout (the shapes of their format
// strings), read against the line that was sent.
TEST(RobotAnswerTest, EachRobotsStatusLinesReadAsTheirOutcomes) {
  struct Case {
    const char* robot;
    const char* sent;
    std::string line;
    RequestOutcome expected;
  };
  const std::string pad30(24, ' ');
  const Case cases[] = {
      {"CrashMail", "+ECHO_A", "+ECHO_A" + pad30 + "Attached", RequestOutcome::Linked},
      {"CrashMail", "+ECHO_A", "+ECHO_A" + pad30 + "Attached as read-only", RequestOutcome::LinkedReadOnly},
      {"CrashMail", "+ECHO_A", "+ECHO_A" + pad30 + "You are already attached to that area", RequestOutcome::AlreadyLinked},
      {"CrashMail", "+ECHO_X", "+ECHO_X" + pad30 + "Unknown area", RequestOutcome::UnknownAtHub},
      {"CrashMail", "+ECHO_A", "+ECHO_A" + pad30 + "You don't have access to that area", RequestOutcome::Refused},
      {"CrashMail", "+ECHO_A", "+ECHO_A" + pad30 + "You have been banned from that area", RequestOutcome::Refused},
      {"CrashMail", "+ECHO_A", "+ECHO_A" + pad30 + "Request sent to 1:2/3.0", RequestOutcome::Forwarded},
      {"CrashMail", "-ECHO_A", "-ECHO_A" + pad30 + "Detached", RequestOutcome::Unlinked},
      {"CrashMail", "-ECHO_A", "-ECHO_A" + pad30 + "You are not attached to that area", RequestOutcome::NotLinked},
      {"CrashMail", "-ECHO_A", "-ECHO_A" + pad30 + "You are not allowed to detach from that area", RequestOutcome::Refused},
      {"CrashMail", "%RESCAN ECHO_A", "%RESCAN ECHO_A" + std::string(17, ' ') + "Unknown command", RequestOutcome::Unrecognised},
      {"husky", "+ECHO_A", " ECHO_A ........................................... added", RequestOutcome::Linked},
      {"husky", "+ECHO_A", " ECHO_A ........................................... already linked", RequestOutcome::AlreadyLinked},
      {"husky", "+ECHO_X", " ECHO_X ........................................... not found", RequestOutcome::UnknownAtHub},
      {"husky", "+ECHO_A", " ECHO_A ........................................... no access", RequestOutcome::Refused},
      {"husky", "+ECHO_A", " ECHO_A ........................................... request forwarded", RequestOutcome::Forwarded},
      {"husky", "-ECHO_A", " ECHO_A ........................................... unlinked", RequestOutcome::Unlinked},
      {"husky", "-ECHO_A", " ECHO_A ........................................... not linked", RequestOutcome::NotLinked},
      {"husky", "-ECHO_A", " ECHO_A ........................................... unlink is not possible", RequestOutcome::Refused},
      {"SBBSecho", "+echo_a", "ECHO_A added.", RequestOutcome::Linked},
      {"SBBSecho", "+ECHO_A", "ECHO_A already connected.", RequestOutcome::AlreadyLinked},
      {"SBBSecho", "+ECHO_X", "ECHO_X not found.", RequestOutcome::UnknownAtHub},
      {"SBBSecho", "-ECHO_A", "ECHO_A removed.", RequestOutcome::Unlinked},
      {"SBBSecho", "-ECHO_A", "ECHO_A not connected.", RequestOutcome::NotLinked},
      {"FIDOGATE", "+ECHO_A", "ECHO_A                                   : subscribed", RequestOutcome::Linked},
      {"FIDOGATE", "+ECHO_A", "ECHO_A                                   : already active", RequestOutcome::AlreadyLinked},
      {"FIDOGATE", "+ECHO_X", "ECHO_X: no such area, or no area matching pattern", RequestOutcome::UnknownAtHub},
      {"FIDOGATE", "+ECHO_A", "ECHO_A                                   : access denied (level)", RequestOutcome::Refused},
      {"FIDOGATE", "-ECHO_A", "ECHO_A                                   : unsubscribed", RequestOutcome::Unlinked},
      {"FIDOGATE", "-ECHO_A", "ECHO_A                                   : not subscribed", RequestOutcome::NotLinked},
      {"FIDOGATE", "-ECHO_A", "ECHO_A                                   : mandatory area, can't unsubscribe", RequestOutcome::Refused},
      {"MBSE", "+ECHO_A", " - Connected echo area ECHO_A using aka 1:234/5", RequestOutcome::Linked},
      {"MBSE", "+ECHO_A", " * You are already connected to ECHO_A.", RequestOutcome::AlreadyLinked},
      {"MBSE", "+ECHO_X", " * Area ECHO_X not found.", RequestOutcome::UnknownAtHub},
      {"MBSE", "+ECHO_A", " * You may not connect to area ECHO_A.", RequestOutcome::Refused},
      {"MBSE", "+ECHO_Y", " * Area ECHO_Y not available, requested from uplink 1:2/3", RequestOutcome::Forwarded},
      {"MBSE", "-ECHO_A", " - Disconnected echo area ECHO_A", RequestOutcome::Unlinked},
      {"MBSE", "-ECHO_A", " * You are not connected to ECHO_A", RequestOutcome::NotLinked},
      {"husky", "+ECHO_A", " ECHO_A ........................................... no access (full limit)", RequestOutcome::Refused},
      {"husky", "+ECHO_Y", " ECHO_Y ........................................... forwarding refused", RequestOutcome::Refused},
      {"husky", "+ECHO_Y", " ECHO_Y ........................................... no uplinks to forward", RequestOutcome::UnknownAtHub},
      {"husky", "-ECHO_A", " ECHO_A ........................................... delete not allowed", RequestOutcome::Refused},
      {"MBSE", "+ECHO_A", " * Not connected to ECHO_A, this is not allowed.", RequestOutcome::Refused},
      {"MBSE", "+ECHO_A", " * You may not connect to area ECHO_A with nodenumber 1:234/56.", RequestOutcome::Refused},
      {"MBSE", "-ECHO_A", " * You may not disconnect area ECHO_A with nodenumber 1:234/56", RequestOutcome::Refused},
      {"FMail", "+ECHO_X", "- ECHO_X .................................. not found", RequestOutcome::UnknownAtHub},
      {"FMail", "+ECHO_A", "- ECHO_A ..................................added", RequestOutcome::Linked},
      {"FMail", "+ECHO_A", "- ECHO_A ..................................already active", RequestOutcome::AlreadyLinked},
      {"FMail", "+ECHO_X", "- ECHO_X ..................................not available from uplink", RequestOutcome::UnknownAtHub},
      {"FMail", "+ECHO_A", "- ECHO_A ..................................not allowed", RequestOutcome::Refused},
      {"FMail", "+ECHO_Y", "- ECHO_Y ..................................requested", RequestOutcome::Forwarded},
      {"FMail", "-ECHO_A", "- ECHO_A ..................................removed", RequestOutcome::Unlinked},
      {"FMail", "-ECHO_A", "- ECHO_A ..................................not active", RequestOutcome::NotLinked},
      {"LoraBBS", "+ECHO_A", "Area ECHO_A has been added.", RequestOutcome::Linked},
      {"LoraBBS", "+ECHO_A", "Area ECHO_A not linked: level too low.", RequestOutcome::Refused},
      {"LoraBBS", "-ECHO_A", "Area ECHO_A never linked.", RequestOutcome::NotLinked},
      {"ifmail", "+ECHO_A", "+ECHO_A -- Subscribed to ECHO_A", RequestOutcome::Linked},
      {"ifmail", "-ECHO_A", "-ECHO_A -- No match in your subscription list", RequestOutcome::NotLinked},
  };
  for (const Case& c : cases) {
    const auto verdict = ReadLineVerdict(c.sent, {"Here is the result of your request:", c.line, "---"});
    ASSERT_TRUE(verdict) << c.robot << ": " << c.line;
    EXPECT_EQ(OutcomeName(verdict->outcome), OutcomeName(c.expected)) << c.robot << ": " << c.line;
  }
}

TEST(RobotAnswerTest, ATagIsFoundAsAWholeWordAndAQuotedRequestLineSaysNothing) {
  // husky quotes the request after its answer; ECHO_AB is another echo.
  const std::vector<std::string> lines = {"ECHO_AB added.", "Following is the original message text", "+ECHO_A",
                                          "+ECHO_B"};
  EXPECT_FALSE(ReadLineVerdict("+ECHO_A", lines));
  // CrashMail: a request line over 30 characters stands alone, the status
  // on the next line after 31 blanks.
  const std::string longTag = "+A_VERY_LONG_ECHO_TAG_OF_MANY_WORDS";
  const auto verdict = ReadLineVerdict(longTag, {longTag, std::string(31, ' ') + "Unknown area"});
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->outcome, RequestOutcome::UnknownAtHub);
  // A line sent with FIDONET.NA's trailing blank is found all the same.
  EXPECT_EQ(ReadLineVerdict("+ECHO_C ", {"+ECHO_C                        Attached"})->outcome, RequestOutcome::Linked);
  // A line the hub answers in words no rule knows keeps the words.
  const auto odd = ReadLineVerdict("+ECHO_A", {"ECHO_A: on hold until Monday"});
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->outcome, RequestOutcome::Unrecognised);
  EXPECT_EQ(odd->words, "ECHO_A: on hold until Monday");
}

TEST(RobotAnswerTest, ACommandIsAnsweredByALineThatBeginsWithItAndReadOnlyAsARefusalOrAnUnknownCommand) {
  struct Case {
    const char* sent;
    std::string line;
    std::optional<RequestOutcome> expected;  // none: the lines do not answer it
  };
  const std::string pad(24, ' ');
  const Case cases[] = {
      // CrashMail's answer to %PAUSE says "passive": no link, an answer.
      {"%PAUSE", "%PAUSE" + pad + "Your system is marked as passive", RequestOutcome::Answered},
      {"%LIST", "%LIST " + pad + "Sending list of all areas", RequestOutcome::Answered},
      {"%FOO", "%FOO  " + pad + "Unknown command", RequestOutcome::Unrecognised},
      {"%FOO", " %FOO .............................................. error line", RequestOutcome::Unrecognised},
      {"%RESCAN ECHO_A", "%RESCAN ECHO_A" + pad + "You are not allowed to rescan", RequestOutcome::Refused},
      {"%FOO", "Unknown command %FOO", RequestOutcome::Unrecognised},
      // A command spoken of in a sentence answers nothing.
      {"%HELP", "Use %HELP in a message to FMail for more information.", std::nullopt},
      {"%HELP", "No commands to process. Send %HELP for help.", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto verdict = ReadLineVerdict(c.sent, {c.line});
    ASSERT_EQ(verdict.has_value(), c.expected.has_value()) << c.line;
    if (!verdict) continue;
    EXPECT_EQ(OutcomeName(verdict->outcome), OutcomeName(*c.expected)) << c.line;
    EXPECT_FALSE(verdict->words.empty()) << c.line;
  }
}

TEST(RobotAnswerTest, AReportIsReadByItsFamilysStatusLinesOnly) {
  // FMail: its node status, help hint and the sysop's own text say nothing
  // of "+NODE" or "+USE".
  const std::vector<std::string> fmail = {
      "FMail AreaMgr status report for 1:234/56 on 1:234/5", "", "Result of requested mutations:",
      "- USE ....................................... added", "", "You are connected to 3 areas.", "",
      "Node status : ACTIVE", "- available : NONE ARC ZIP", "Use %HELP in a message to FMail for more information.",
      "Hub rules: the NODE echo is moderated."};
  EXPECT_EQ(ReportLines(fmail), std::vector<std::string>{"- USE ....................................... added"});
  EXPECT_FALSE(ReadLineVerdict("+NODE", ReportLines(fmail)));
  // husky: under its table head only.
  const std::vector<std::string> husky = {
      " Area" + std::string(48, ' ') + "Status", " " + std::string(50, '-') + "  -------------------------",
      " ECHO_A ........................................... added", "Your system is active"};
  EXPECT_EQ(ReportLines(husky), std::vector<std::string>{husky[2]});
  // MBSE: between its greeting and its farewell.
  const std::vector<std::string> mbse = {"       Dear Node Sysop,", "Here is the result of your Areamgr request:", "",
                                         " - Connected echo area ECHO_A using aka 1:234/5", "",
                                         "      You are welcome: ECHO_B Sysop", " * a fortune"};
  EXPECT_EQ(ReportLines(mbse), std::vector<std::string>{mbse[3]});
  // Any other robot's report is read whole.
  const std::vector<std::string> other = {"ECHO_A added.", "ECHO_B not found."};
  EXPECT_EQ(ReportLines(other), other);
}

TEST(RobotAnswerTest, NothingDoneIsFoundInTheRobotsWords) {
  EXPECT_EQ(FindNothingDone({"No changes made."}), "No changes made.");
  EXPECT_EQ(FindNothingDone({"No commands to process.", "Send %HELP for help."}), "No commands to process.");
  EXPECT_FALSE(FindNothingDone({"ECHO_A added."}));
}

TEST(RobotAnswerTest, WrongPasswordsAndUnknownNodesRefuseTheWholeRequest) {
  struct Case {
    const char* robot;
    const char* subject;
    const char* line;
    RequestOutcome expected;
  };
  const Case cases[] = {
      {"CrashMail", "AreaFix response", "Sorry, wrong password.", RequestOutcome::PasswordRefused},
      {"husky", "Areafix reply: security violation", " ", RequestOutcome::PasswordRefused},
      {"husky", "Areafix reply: node change request", " password error", RequestOutcome::PasswordRefused},
      {"SBBSecho", "Area Management Request", "Invalid Password.", RequestOutcome::PasswordRefused},
      {"FIDOGATE", "Your Areafix Daemon Request", "Command SUBSCRIBE: not authorized.", RequestOutcome::PasswordRefused},
      {"MBSE", "Result of your Areamgr request", " * Bad or missing password.", RequestOutcome::PasswordRefused},
      {"FMail", "AreaMgr error report", "Your AreaMgr request contained a wrong password: 'x'", RequestOutcome::PasswordRefused},
      {"LoraBBS", "Echomail changes report", "Node 1:234/56.0 isn't authorized to use areafix at 1:234/5.0", RequestOutcome::PasswordRefused},
      {"CrashMail", "AreaFix response", "Sorry, your node is not configured here.", RequestOutcome::Refused},
      {"SBBSecho", "Area Management Request",
       "Your node is not configured for AreaMgr, please contact your hub sysop.", RequestOutcome::Refused},
      // FMail says so of a node it does not serve before any password.
      {"FMail", "AreaMgr error report", "1:234/56 is not authorized to make AreaMgr requests.", RequestOutcome::Refused},
  };
  for (const Case& c : cases) {
    const auto refusal = FindWholeRefusal(c.subject, {c.line});
    ASSERT_TRUE(refusal) << c.robot;
    EXPECT_EQ(refusal->outcome, c.expected) << c.robot;
    // The password may stand in the robot's words: they are not kept.
    if (c.expected == RequestOutcome::PasswordRefused) {
      EXPECT_EQ(refusal->words, "") << c.robot;
    }
  }
  EXPECT_FALSE(FindWholeRefusal("AreaFix response", {"+ECHO_A   Attached"}));
}

TEST(RobotAnswerTest, SubjectsOfAnswersAndTheirParts) {
  for (const char* subject : {"AreaFix response", "AreaFix list of areas (part 2)", "Areafix reply: list request",
                              "Area Management Request", "List of Available Areas", "Your Areafix Daemon Request",
                              "Result of your Areamgr request", "FMail AreaMgr status report", "Available areas",
                              "Echomail changes report", "Reply from Area Manager", "Compression Type Change",
                              "Areamgr LIST report", "AreaMgr Help", "Areafix reply: node change request (2)"}) {
    EXPECT_TRUE(IsAreaFixSubject(subject)) << subject;
  }
  EXPECT_FALSE(IsAreaFixSubject("Hello from the hub"));
  EXPECT_EQ(SubjectBase("AreaFix list of areas (part 2)"), "AreaFix list of areas");
  EXPECT_EQ(SubjectBase("Areafix reply: list request (3)"), "Areafix reply: list request");
  EXPECT_EQ(SubjectBase("Available areas (continued)"), "Available areas");
  EXPECT_EQ(SubjectBase("AreaFix response"), "AreaFix response");
}

TEST(AreaListAnswerTest, AListOfAnUnknownLayoutNeverOffersTheRequestItQuotesOrACommand) {
  const std::vector<std::string> lines = {
      "Areas available to 1:234/56:", "", "* ECHO_A                                 : The first echo",
      "%LIST", "+ECHO_B", "-LINUX", "  ECHO_C                                 : \"Third\"",
      "Following is the original message text", "--------------------------------------", "+HUB_ONLY",
      "ECHO_D desc", "--------------------------------------"};
  const auto echos = ReadAreaList(lines);
  ASSERT_EQ(echos.size(), 2u);
  EXPECT_EQ(echos[0].tag, "ECHO_A");
  EXPECT_EQ(echos[1].tag, "ECHO_C");
  EXPECT_EQ(echos[1].description, "Third") << "the robot's quotes are no part of it";
}

TEST(AreaListAnswerTest, ListsInEachLayoutGiveTheirTagsAndDescriptions) {
  struct Case {
    const char* robot;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  const Case cases[] = {
      {"CrashMail",
       {"This is a list of all available areas at 1:234/5.0:", "", " Group: A",
        " Tagname                      Description                        KB/week",
        " ---------------------------- ---------------------------------  --------",
        "*ECHO_A                       The first echo                            ?",
        " Mixed_Case                   A hub's own spelling                     12",
        " A_VERY_LONG_TAG_THAT_DOES_NOT_FIT_IN_28",
        "                             Its description on the next line",
        "", "Totally 3 areas, you are connected to 1 of them."},
       {{"ECHO_A", "The first echo"}, {"Mixed_Case", "A hub's own spelling"},
        {"A_VERY_LONG_TAG_THAT_DOES_NOT_FIT_IN_28", "Its description on the next line"}}},
      {"husky",
       {"Available areas for 1:234/56", "", "*S   ECHO_A ........................................ The first echo",
        "     ECHO_B ........................................ Second", "'*' = area is active",
        " 2 area(s) available, 1 area(s) linked"},
       {{"ECHO_A", "The first echo"}, {"ECHO_B", "Second"}}},
      {"SBBSecho", {"ECHO_A    The first echo", "LONGER_TAG Another one"},
       {{"ECHO_A", "The first echo"}, {"LONGER_TAG", "Another one"}}},
      {"FIDOGATE",
       {"Areas available to 1:234/56:", "", "* ECHO_A                                 : The first echo",
        "  ECHO_B                                 : Second", "", "* = linked to this area"},
       {{"ECHO_A", "The first echo"}, {"ECHO_B", "Second"}}},
      {"FMail",
       {"Available areas for 1:234/56:", "", "* ECHO_A                    The first echo",
        "  A_TAG_LONGER_THAN_TWENTY_FOUR", "                            Long one", "",
        "You are connected to 1 of 2 available areas."},
       {{"ECHO_A", "The first echo"}, {"A_TAG_LONGER_THAN_TWENTY_FOUR", "Long one"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyAreaList("", c.lines), c.robot == std::string("SBBSecho") ? AreaListKind::NotAList
                                                                               : AreaListKind::Available)
        << c.robot;
    const auto echos = ReadAreaList(c.lines);
    ASSERT_EQ(echos.size(), c.expected.size()) << c.robot;
    for (std::size_t i = 0; i < echos.size(); ++i) {
      EXPECT_EQ(echos[i].tag, c.expected[i].first) << c.robot;
      EXPECT_EQ(echos[i].description, c.expected[i].second) << c.robot;
    }
  }
  EXPECT_EQ(ClassifyAreaList("List of Available Areas", {"ECHO_A desc"}), AreaListKind::Available);
  // A report or a help text is no list, whatever its lines say.
  EXPECT_EQ(ClassifyAreaList("FMail AreaMgr status report",
                             {"FMail AreaMgr status report for 1:234/56 on 1:234/5", "Result of requested mutations:",
                              "- ECHO_A ................................. added",
                              "- ECHO_X ................................. not available from uplink"}),
            AreaListKind::NotAList);
  EXPECT_EQ(ClassifyAreaList("Areafix reply: help request", {"%LIST - the list of available areas"}),
            AreaListKind::NotAList);
  EXPECT_EQ(ClassifyAreaList("AreaFix list of areas", {"This is a list of all connected areas at 1:234/5.0:"}),
            AreaListKind::Linked);
  EXPECT_EQ(ClassifyAreaList("Areafix reply: unlinked request", {}), AreaListKind::Unlinked);
}

}  // namespace
}  // namespace zorblin
