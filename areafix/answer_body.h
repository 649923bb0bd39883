#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/text_charset.h"

namespace zorblin {

// One stored message from a hub's robot: its subject and its text lines.
struct AnswerMessage {
  std::uint32_t number = 0;
  std::string key;  // identifies the message among all read before
  std::string subject;
  std::vector<std::string> lines;
  std::string msgid;  // the value of its MSGID kludge; empty without one
  std::string from;   // the sender's name: the robot's, at most hubs
  // The charset its subject and lines were read in; none: as they came.
  std::optional<platform::TextCharset> charset;
};

// A line we sent, as an answer read in `charset` carries it: a robot quotes
// the bytes it was sent, so a tag beyond ASCII (an R50 tag in code page 866)
// is compared in the form the answer's text took. Unchanged without a
// charset or without a byte beyond ASCII.
std::string SentLineAsAnswered(std::string_view sent, std::optional<platform::TextCharset> charset);

// Whether `next` is a later part of the answer `previous` belongs to: its
// subject numbers it as a later part of the same subject ("(part 2)",
// "(2)", "(continued)"), or `previous` ends saying that more follows
// ("Continued in next message", "To be continued..."), or `next` begins
// saying that it continues.
bool ContinuesAnswer(const AnswerMessage& previous, const AnswerMessage& next);

// Consecutive parts of one answer, joined: the messages (in the robot's
// order) grouped, each group given as the indexes of its messages. Besides
// the parts ContinuesAnswer tells, a message without a MSGID of its own
// that follows one with a MSGID under the same subject is a later part of
// it (a robot that gives only the first part an ID); answers that each
// carry their own ID, or where none carries one, stay apart.
std::vector<std::vector<std::size_t>> GroupAnswerParts(const std::vector<AnswerMessage>& messages);
// The text lines of one such group, its parts one after the other.
std::vector<std::string> JoinedParts(const std::vector<AnswerMessage>& messages, const std::vector<std::size_t>& group);

// The text of an answer as the readers take it: the request the robot
// quotes (husky repeats it under "Following is the original message
// text"), tear and origin lines, and the markers of a split answer
// ("(Continued in next message)", " > message splitted...", ...) left out.
std::vector<std::string> AnswerBody(const std::vector<std::string>& lines);

}  // namespace zorblin
