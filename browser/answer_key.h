#pragma once

#include <string_view>

namespace zorblin {

struct Session;

// Reads keys, each in capitals, until one of `answers` comes ("\r" stands for
// ENTER), and returns it; every other key is ignored. An extended key's 0 is
// no answer and its scan code is read as a character, as the questions of the
// PC program did. With an `escapeAnswer`, ESC gives that answer.
char WaitForAnswer(Session& session, std::string_view answers, char escapeAnswer = 0);

}  // namespace zorblin
