/*
 * Tests the handling of AreaFix answers: which lines of a robot's message are its answer, when one
 * message continues another, how answers are matched to the journal's requests, and which request
 * lines an answer speaks of. The table tests loop over named cases and print the name of a failing
 * case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "areafix/answer_body.h"
#include "areafix/answer_matching.h"
#include "areafix/area_list_answer.h"

// Messages are written naming only what a case needs; a MSGID where it matters.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zorblin {
namespace {

// Expected: only the answer's own line and the two blank lines survive. The continuation markers,
// the quoted request between its rulers, the tear line and the origin line are all dropped.
TEST(AnswerBodyTest, TheQuotedRequestTearLinesAndSplitMarkersAreNoPartOfTheAnswer) {
  const std::vector<std::string> lines = {
      "(Continued from previous message)",
      " ECHO_A ........................................... added",
      "",
      "Following is the original message text",
      "--------------------------------------",
      "+ECHO_A",
      "-LINUX",
      "%LIST",
      "--- not a ruler: a tear line of the request",
      "--------------------------------------",
      "*** Listing is continued in the next message ***",
      "",
      "--- hpt/lnx 1.9.0-cur areafix",
      " * Origin: The Hub (1:234/5)",
      "                           (To be continued in next message...) ",
      "Continued in next message...",
      "(Continued in next message)",
  };
  EXPECT_EQ(AnswerBody(lines),
            (std::vector<std::string>{" ECHO_A ........................................... added", "", ""}));
  // A quote cut short by the end of the text runs to the end.
  EXPECT_EQ(AnswerBody({"ECHO_A added.", "Following is the original message text", "------------------", "+ECHO_B"}),
            std::vector<std::string>{"ECHO_A added."});
}

TEST(AnswerBodyTest, ALaterPartIsToldByItsSubjectOrByTheMarkersAroundTheCut) {
  // Each case gives the robot for the failure message, two consecutive messages, and whether the
  // second continues the first.
  struct Case {
    const char* robot;
    AnswerMessage previous;
    AnswerMessage next;
    bool continues;
  };
  // Continuation is seen in numbered subjects (husky), a continued or part-numbered subject
  // (CrashMail, FMail), or a marker before the cut (SBBSecho, MBSE). The same subject without a
  // marker, or a different request kind, does not continue.
  const Case cases[] = {
      {"CrashMail", {1, "", "AreaFix list of areas", {"(Continued in next message)"}},
       {2, "", "AreaFix list of areas (part 2)", {"(Continued from previous message)"}}, true},
      {"husky", {1, "", "Areafix reply: list request (1)", {"x"}}, {2, "", "Areafix reply: list request (2)", {"y"}}, true},
      {"husky, the first part", {1, "", "Areafix reply: node change request", {"x"}},
       {2, "", "Areafix reply: list request (1)", {"y"}}, false},
      {"FMail", {1, "", "FMail AreaMgr status report", {"- ECHO_A ... added", "", "*** Listing is continued in the next message ***"}},
       {2, "", "FMail AreaMgr confirmation report for 1:234/56 (continued)", {"*** Following list is a continuation of the previous message ***"}},
       true},
      {"SBBSecho", {1, "", "List of Available Areas", {"ECHO_A A", "", "Continued in next message...", "--- SBBSecho 3.20-Linux"}},
       {2, "", "List of Available Areas", {"ECHO_B B"}}, true},
      {"SBBSecho, two lists", {1, "", "List of Available Areas", {"ECHO_A A", "--- SBBSecho 3.20-Linux"}},
       {2, "", "List of Available Areas", {"ECHO_B B"}}, false},
      {"MBSE", {1, "", "Areamgr LIST report", {"1 Available area.", "", "                           (To be continued in next message...) ", "", "--- mbfido"}},
       {2, "", "Areamgr LIST report", {"", "Group B"}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ContinuesAnswer(c.previous, c.next), c.continues) << c.robot;
  // Messages 0 and 1 are CrashMail's two parts. Messages 2 and 3 are the SBBSecho pair without a
  // marker, so they stay apart as {0,1}, {2}, {3}.
  const std::vector<AnswerMessage> messages = {cases[0].previous, cases[0].next, cases[5].previous, cases[5].next};
  EXPECT_EQ(GroupAnswerParts(messages), (std::vector<std::vector<std::size_t>>{{0, 1}, {2}, {3}}));
}

// Builds a journal request with the given serial and message number, each line still waiting for
// an answer.
JournalRequest RequestOf(std::uint32_t serial, std::uint32_t message, const std::vector<std::string>& lines) {
  JournalRequest request;
  request.serial = serial;
  request.message = message;
  for (const std::string& line : lines) request.lines.push_back({line, RequestOutcome::Waiting, {}});
  return request;
}

TEST(AnswerMatchingTest, AnswersGoToTheirRequestsInTheRobotsOrder) {
  const JournalRequest first = RequestOf(1, 10, {"+ECHO_A", "%LIST"});
  const JournalRequest second = RequestOf(2, 11, {"+ECHO_A", "%HELP"});
  const JournalRequest third = RequestOf(3, 20, {"+ECHO_B"});
  // The requests have message numbers 10, 11 and 20; an answer's number bounds which of them it
  // can belong to.
  const std::vector<const JournalRequest*> requests = {&first, &second, &third};
  const auto answer = [](std::uint32_t number, std::string subject, std::vector<std::string> lines) {
    return MakeRobotAnswer(number, std::move(subject), lines);
  };
  struct Case {
    const char* name;
    // claimed[i] says request i already has an answer; expected gives each answer's request index,
    // or nothing.
    std::vector<bool> claimed;
    std::vector<RobotAnswer> answers;
    std::vector<std::optional<std::size_t>> expected;
  };
  // In the last case, answer 9 comes before request 10 and so matches nothing. Answer 15 comes
  // before message 20, so it cannot go to the third request and goes to the first.
  const Case cases[] = {
      {"one tag in two requests: the first answer to the first, the second to the second",
       {false, false, false},
       {answer(12, "Area Management Request", {"ECHO_A added."}),
        answer(13, "Area Management Request", {"ECHO_A already connected."})},
       {0, 1}},
      {"the list goes to the request that asked for it, the help text by its subject",
       {false, false, false},
       {answer(12, "List of Available Areas", {"ECHO_A A"}), answer(13, "Area Manager Help", {"Send +ECHO"})},
       {0, 1}},
      {"a refusal first: the next answer belongs to a later request",
       {false, false, false},
       {answer(12, "Area Management Request", {"Invalid Password."}),
        answer(13, "Area Management Request", {"ECHO_A added."})},
       {0, 1}},
      {"a refusal goes to the oldest request no answer claims",
       {true, false, false},
       {answer(12, "Area Management Request", {"Invalid Password."})},
       {1}},
      {"every request claimed: an answer that names none goes with the one before it",
       {true, true, true},
       {answer(21, "Area Management Request", {"ECHO_B added."}), answer(22, "Rescan Areas", {"Done."})},
       {2, 2}},
      {"an answer numbered below every request goes nowhere; one below the third never to it",
       {false, false, false},
       {answer(9, "Area Management Request", {"ECHO_A added."}), answer(15, "Area Management Request", {"ECHO_B added."})},
       {std::nullopt, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchAnswers(requests, c.claimed, c.answers), c.expected) << c.name;
}

TEST(AnswerMatchingTest, AListAnswersOnlyItsOwnCommandAndARefusalNoLine) {
  // One request with four lines, indexed 0 to 3; each check expects the indexes of the lines the
  // answer speaks of.
  const JournalRequest request = RequestOf(1, 10, {"+ECHO_A", "%LIST", "%QUERY", "%HELP"});
  // CrashMail's report says it sends the list: the list itself answers %LIST.
  EXPECT_EQ(LinesSpokenOf(request, MakeRobotAnswer(11, "AreaFix response",
                                                   {"+ECHO_A                        Attached",
                                                    "%LIST                          Sending list of all areas"})),
            std::vector<std::size_t>{0});
  // A list of connected areas answers %QUERY, index 2, not %LIST.
  EXPECT_EQ(LinesSpokenOf(request, MakeRobotAnswer(12, "AreaFix list of areas",
                                                   {"This is a list of all connected areas at 1:234/5.0:", "",
                                                    " ECHO_A                        A                                  ?"})),
            std::vector<std::size_t>{2});
  // The help answer is matched to %HELP, index 3.
  EXPECT_EQ(LinesSpokenOf(request, MakeRobotAnswer(13, "AreaFix help", {"%LIST  the areas you may link"})),
            (std::vector<std::size_t>{3}));
  // A wrong-password refusal speaks of no line, even though it names ECHO_A.
  EXPECT_TRUE(LinesSpokenOf(request, MakeRobotAnswer(14, "AreaFix response", {"+ECHO_A   Sorry, wrong password."})).empty());
}

}  // namespace
}  // namespace zorblin
