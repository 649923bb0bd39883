#include "platform/terminal/line_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorblin::platform {
namespace {

// One thing the console tells the line output.
struct Event {
  enum Kind { Text, Spinner, FreshLine, Finish } kind;
  std::string bytes{};
  std::uint8_t attr = 0x07;
};

Event T(std::string bytes, std::uint8_t attr = 0x07) { return {Event::Text, std::move(bytes), attr}; }
Event S(char glyph, std::uint8_t attr = 0x07) { return {Event::Spinner, std::string(1, glyph), attr}; }
const Event kFresh{Event::FreshLine};
const Event kFinish{Event::Finish};

std::string Formatted(LineOutputFormatter formatter, const std::vector<Event>& events) {
  std::string out;
  for (const auto& e : events) {
    switch (e.kind) {
      case Event::Text: out += formatter.Text(e.bytes, e.attr); break;
      case Event::Spinner: out += formatter.Spinner(static_cast<std::uint8_t>(e.bytes[0]), e.attr); break;
      case Event::FreshLine: out += formatter.FreshLine(); break;
      case Event::Finish: out += formatter.Finish(); break;
    }
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<Event> events;
  const char* expected;
};

TEST(LineOutput, OnATerminalTextStreamsWithTerminalControls) {
  const Case cases[] = {
      {"line", {T("Hello\r\n")}, "Hello\r\n"},
      {"CR LF split over two writes", {T("one\r"), T("\n"), T("two")}, "one\r\ntwo"},
      {"lone CR rewrites the line", {T("abc\rxy")}, "abc\rxy"},
      {"backspace", {T("a\bb")}, "a\bb"},
      {"backspace at the line start does nothing", {T("\bz")}, "z"},
      {"code page 437 as UTF-8", {T("\xc9\xcd\xbb \x01\xfe")}, "╔═╗ ☺■"},
      {"byte 0 is a blank", {T(std::string("a\0b", 3))}, "a b"},
      {"bell is not written", {T("a\ab")}, "ab"},
      {"spinner turns left of the cursor", {T("Working... "), S('|'), S('/'), T("\r\n")}, "Working... \b|\b/\r\n"},
      {"spinner at the line start", {S('-')}, "-\b"},
      {"fresh line only when needed", {T("abc"), kFresh, kFresh, T("d\r\n"), kFresh}, "abc\r\nd\r\n"},
      {"a waiting CR comes out at the end", {T("abc\r"), kFinish}, "abc\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(LineOutputFormatter(true, false), c.events), c.expected) << c.name;
}

TEST(LineOutput, OnATerminalColoursAreSgrAndEndWithTheLine) {
  const Case cases[] = {
      {"name in white, rest in grey",
       {T("FIDONET.NA", 0x0F), T(" NOT FOUND!", 0x07), T("\r\n", 0x07)},
       "\x1b[0;97;40mFIDONET.NA\x1b[0m NOT FOUND!\r\n"},
      {"colour reset before the newline", {T("Aborted.\r\n", 0x0A)}, "\x1b[0;92;40mAborted.\x1b[0m\r\n"},
      {"same colour is not repeated", {T("a", 0x1E), T("b", 0x1E), kFinish}, "\x1b[0;93;44mab\x1b[0m"},
      {"spinner in its colour", {T("x ", 0x0C), S('\\', 0x0C), kFinish}, "\x1b[0;91;40mx \b\\\x1b[0m"},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(LineOutputFormatter(true, true), c.events), c.expected) << c.name;
}

TEST(LineOutput, ElsewhereLinesArePlainTextWithEditsApplied) {
  const Case cases[] = {
      {"line", {T("Hello\r\n")}, "Hello\n"},
      {"nothing before the line ends", {T("Hel"), T("lo")}, ""},
      {"CR LF split over two writes", {T("one\r"), T("\n")}, "one\n"},
      {"lone CR rewrites the line", {T("abc\rX\r\n")}, "Xbc\n"},
      {"backspace moves back", {T("ab\bc\r\n")}, "ac\n"},
      {"the spinner leaves its last mark", {T("Working..."), S('|'), S('\\'), S('-'), T("\r\n")}, "Working..-\n"},
      {"code page 437 as UTF-8", {T("\xb0\xb1\xb2\r\n")}, "░▒▓\n"},
      {"fresh line ends a started line", {T("abc"), kFresh, kFresh, T("d\r\n")}, "abc\nd\n"},
      {"the unfinished line comes out at the end", {T("tail"), kFinish}, "tail\n"},
      {"nothing held, nothing written", {kFinish}, ""},
  };
  for (const auto& c : cases) {
    // Colours asked for, but never written where there is no terminal.
    const std::string out = Formatted(LineOutputFormatter(false, true), c.events);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << c.name;
  }
}

TEST(LineOutput, FollowsTheOutputCharsetOnTerminalsAndInFiles) {
  // A banner line with a box glyph, an accent and a bright colour.
  const std::vector<Event> banner = {T("\xC9\xCD Zorblin \x82", 0x1E), T("\r\n"), kFinish};
  struct CharsetCase {
    OutputCharset charset;
    bool terminal;
    const char* expected;
  };
  const CharsetCase cases[] = {
      {OutputCharset::Utf8, false, "\u2554\u2550 Zorblin \u00e9\n"},
      {OutputCharset::Cp437, false, "\xC9\xCD Zorblin \x82\n"},
      {OutputCharset::Ascii, false, "+- Zorblin e\n"},
      // Plain ANSI colours on a code page 437 terminal: bold for bright.
      {OutputCharset::Cp437, true, "\x1b[0;1;33;44m\xC9\xCD Zorblin \x82\x1b[0m\r\n"},
      {OutputCharset::Ascii, true, "\x1b[0;93;44m+- Zorblin e\x1b[0m\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Formatted(LineOutputFormatter(c.terminal, true, c.charset), banner), c.expected)
        << static_cast<int>(c.charset) << (c.terminal ? " terminal" : " file");
  }
}

}  // namespace
}  // namespace zorblin::platform
