/*
 * Tests ReportAt, which looks at the start of the input for a terminal's answer: device
 * attributes, a control string or an operating system command. It tells an answer apart from a key
 * sequence (None) and from an answer cut short (Unfinished). For a complete answer, length counts
 * every byte from ESC through the terminator, and body excludes the introducer and terminator. For
 * example, "\x1b[?1;2cx" has length 7 (ESC, '[', "?1;2", 'c') and leaves the trailing x unread.
 */
#include "platform/keyboard/terminal_reports.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblin::platform {
namespace {

using Kind = TerminalReport::Kind;

// The final "?" covers values outside the enumerators, which a switch over all of them can still
// receive.
std::string KindName(Kind kind) {
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Unfinished: return "unfinished";
    case Kind::DeviceAttributes: return "attributes";
    case Kind::ControlString: return "control string";
    case Kind::OperatingSystemCommand: return "command";
  }
  return "?";
}

// "kind length body" of the report at the start of `bytes`.
std::string Read(std::string_view bytes) {
  // For None and Unfinished only the kind is compared, since their length and body carry no
  // answer.
  const TerminalReport report = ReportAt(bytes);
  std::string text = KindName(report.kind);
  if (report.kind == Kind::None || report.kind == Kind::Unfinished) return text;
  return text + " " + std::to_string(report.length) + " " + std::string(report.body);
}

TEST(TerminalReports, TheAnswersOfTerminalsAreReadToTheirEnd) {
  // Answers as xterm 379, PuTTY 0.78, tmux 3.3a and libvterm gave them.
  const struct {
    const char* bytes;
    const char* expected;
  } cases[] = {
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "attributes 35 ?64;1;2;6;9;15;16;17;18;21;22;28"},
      {"\x1b[?1;2cx", "attributes 7 ?1;2"},
      {"\x1b[>41;379;0c", "attributes 12 >41;379;0"},
      {"\x1bP1$r0;38:2::1:2:3m\x1b\\", "control string 21 1$r0;38:2::1:2:3m"},
      {"\x1bP0+r524742\x1b\\", "control string 13 0+r524742"},
      {"\x1bP>|XTerm(379)\x1b\\a", "control string 16 >|XTerm(379)"},
      {"\x1b]4;1;rgb:cdcd/0000/0000\x1b\\", "command 26 4;1;rgb:cdcd/0000/0000"},
      {"\x1b]4;1;rgb:bbbb/0000/0000\a\x1b[A", "command 25 4;1;rgb:bbbb/0000/0000"},
  };
  // Skipping the leading ESC keeps the failure message printable.
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.expected) << c.bytes + 1;
}

// Only an answer at offset 0 counts. A bare introducer, or an answer without its end, is
// Unfinished because more bytes may still come. A key sequence arriving in the middle, or a byte
// no answer allows, makes it None, so the bytes can be decoded as keys.
TEST(TerminalReports, KeysAndCutShortAnswersAreToldApart) {
  const struct {
    const char* bytes;
    const char* expected;
  } cases[] = {
      {"\x1b[A", "none"},                   // Up
      {"\x1b[1;5F", "none"},                // Ctrl-End
      {"\x1bp", "none"},                    // Alt-P
      {"\x1bPx", "none"},                   // Alt-Shift-P, then x
      {"\x1b]a", "none"},                   // Alt-], then a
      {"x\x1b]4;", "none"},                 // not at the start
      {"\x1bP", "unfinished"},              // Alt-Shift-P, or an answer yet to come
      {"\x1b]", "unfinished"},
      {"\x1bP1$r0;38:2", "unfinished"},
      {"\x1b]4;1;rgb:cd\x1b", "unfinished"},
      {"\x1b[?64;1", "unfinished"},
      {"\x1b]4;1;rgb\x1b[A", "none"},       // broken off by a key
      {"\x1b[?6x", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.expected) << c.bytes + 1;
}

TEST(TerminalReports, AStringThatNeverEndsIsNoAnswer) {
  // Six hundred digits with no terminator must give None, not Unfinished, so an unending string is
  // not waited on for ever.
  const std::string endless = "\x1bP1$r" + std::string(600, '0');
  EXPECT_EQ(Read(endless), "none");
}

}  // namespace
}  // namespace zorblin::platform
