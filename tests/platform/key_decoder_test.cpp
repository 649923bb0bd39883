#include "platform/keyboard/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zorblin::platform {
namespace {

// Bytes as readable text in failure messages: "\x1b[A" prints as "ESC[A".
std::string Shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x1b) {
      out += "ESC";
    } else if (b < 0x20 || b >= 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string Code(PcKey key) { return std::to_string(key.character) + "/" + std::to_string(key.scan); }

// "130/0" for a key, "130/0|alt 0/23" for one with an 8-bit meta reading,
// "-|alt 0/45" for one that is no key in text, "-|U+20AC" for a character
// code page 437 lacks, which only a field that holds any character takes.
std::string Codes(const std::vector<KeyPress>& keys) {
  std::string out;
  for (const auto& key : keys) {
    if (!out.empty()) out += ' ';
    out += key.typed ? Code(*key.typed) : "-";
    if (key.eightBitMeta) out += "|alt " + Code(*key.eightBitMeta);
    if (key.beyondCodePage != 0) {
      char code[16];
      std::snprintf(code, sizeof code, "|U+%04X", static_cast<unsigned>(key.beyondCodePage));
      out += code;
    }
  }
  return out.empty() ? "(no key)" : out;
}

std::vector<KeyPress> DecodeAtOnce(std::string_view term, std::string_view bytes) {
  KeyDecoder decoder(KeyDecoderSettingsFor(term, std::nullopt));
  decoder.Feed(bytes, 1000);
  return decoder.TakeKeys(1000);
}

constexpr PcKey Ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

struct KeyCase {
  const char* bytes;
  PcKey expected;
};

// What xterm, tmux, screen (and libvterm) send, in both cursor-key modes, with
// xterm's modifier parameter; understood whatever TERM says.
const std::vector<KeyCase> kSequencesOfEveryTerminal = {
    {"\x1b[A", keys::Up},           {"\x1bOA", keys::Up},           {"\x1b[B", keys::Down},
    {"\x1bOB", keys::Down},         {"\x1b[D", keys::Left},         {"\x1bOD", keys::Left},
    {"\x1b[C", keys::Right},        {"\x1bOC", keys::Right},        {"\x1b[5~", keys::PageUp},
    {"\x1b[6~", keys::PageDown},    {"\x1b[H", keys::Home},         {"\x1bOH", keys::Home},
    {"\x1b[1~", keys::Home},        {"\x1b[7~", keys::Home},        {"\x1b[F", keys::End},
    {"\x1bOF", keys::End},          {"\x1b[4~", keys::End},         {"\x1b[8~", keys::End},
    {"\x1b[2~", keys::Insert},      {"\x1b[3~", keys::Delete},
    // F1..F10 in SS3, vt220 and Linux console forms.
    {"\x1bOP", Ext(59)},            {"\x1bOQ", Ext(60)},            {"\x1bOR", Ext(61)},
    {"\x1bOS", Ext(62)},            {"\x1b[11~", Ext(59)},          {"\x1b[12~", Ext(60)},
    {"\x1b[13~", Ext(61)},          {"\x1b[14~", Ext(62)},          {"\x1b[15~", Ext(63)},
    {"\x1b[17~", Ext(64)},          {"\x1b[18~", Ext(65)},          {"\x1b[19~", Ext(66)},
    {"\x1b[20~", Ext(67)},          {"\x1b[21~", Ext(68)},          {"\x1b[[A", Ext(59)},
    {"\x1b[[B", Ext(60)},           {"\x1b[[C", Ext(61)},           {"\x1b[[D", Ext(62)},
    {"\x1b[[E", Ext(63)},
    // Shift-F1..F10: 84..93.
    {"\x1b[1;2P", Ext(84)},         {"\x1b[1;2Q", keys::ShiftF2},   {"\x1b[1;2R", Ext(86)},
    {"\x1b[1;2S", Ext(87)},         {"\x1b[15;2~", Ext(88)},        {"\x1b[17;2~", Ext(89)},
    {"\x1b[18;2~", Ext(90)},        {"\x1b[19;2~", Ext(91)},        {"\x1b[20;2~", Ext(92)},
    {"\x1b[21;2~", Ext(93)},        {"\x1bO2Q", keys::ShiftF2},
    // The vt220's F13..F20 are Shift-F3..F10 on the terminals that send them.
    {"\x1b[25~", Ext(86)},          {"\x1b[26~", Ext(87)},          {"\x1b[28~", Ext(88)},
    {"\x1b[29~", Ext(89)},          {"\x1b[31~", Ext(90)},          {"\x1b[32~", Ext(91)},
    {"\x1b[33~", Ext(92)},          {"\x1b[34~", Ext(93)},
    // Ctrl-F1..F10: 94..103.
    {"\x1b[1;5P", Ext(94)},         {"\x1b[1;5Q", Ext(95)},         {"\x1b[1;5R", Ext(96)},
    {"\x1b[1;5S", Ext(97)},         {"\x1b[15;5~", Ext(98)},        {"\x1b[17;5~", Ext(99)},
    {"\x1b[18;5~", Ext(100)},       {"\x1b[19;5~", Ext(101)},       {"\x1b[20;5~", Ext(102)},
    {"\x1b[21;5~", Ext(103)},
    // F11 and F12 are Shift-F1 and Shift-F2 (PuTTY, the Linux console and
    // rxvt send them for those); the programs know no F11 or F12.
    {"\x1b[23~", Ext(84)},          {"\x1b[24~", keys::ShiftF2},   {"\x1b[23;5~", Ext(94)},
    {"\x1b[24;3~", Ext(105)},
    // Alt-F1..F10: 104..113.
    {"\x1b[1;3P", keys::AltF(1)},   {"\x1b[1;3Q", Ext(105)},        {"\x1b[1;3R", Ext(106)},
    {"\x1b[1;3S", Ext(107)},        {"\x1b[15;3~", Ext(108)},       {"\x1b[17;3~", Ext(109)},
    {"\x1b[18;3~", Ext(110)},       {"\x1b[19;3~", Ext(111)},       {"\x1b[20;3~", Ext(112)},
    {"\x1b[21;3~", keys::AltF(10)},
    // Ctrl and Alt on the grey keys.
    {"\x1b[5;5~", keys::CtrlPageUp}, {"\x1b[6;5~", keys::CtrlPageDown}, {"\x1b[1;5F", keys::CtrlEnd},
    {"\x1b[4;5~", keys::CtrlEnd},   {"\x1b[1;5H", keys::CtrlHome},  {"\x1b[1;5A", Ext(141)},
    {"\x1b[1;5B", Ext(145)},        {"\x1b[1;5D", Ext(115)},        {"\x1b[1;5C", Ext(116)},
    {"\x1b[2;5~", Ext(146)},        {"\x1b[3;5~", Ext(147)},        {"\x1b[1;3A", Ext(152)},
    {"\x1b[1;3B", Ext(160)},        {"\x1b[1;3D", Ext(155)},        {"\x1b[1;3C", Ext(157)},
    {"\x1b[1;3H", Ext(151)},        {"\x1b[1;3F", Ext(159)},        {"\x1b[5;3~", Ext(153)},
    {"\x1b[6;3~", Ext(161)},        {"\x1b[2;3~", Ext(162)},        {"\x1b[3;3~", Ext(163)},
    {"\x1b\x1b[A", Ext(152)},       {"\x1b\x1b[6~", Ext(161)},
    // Shift on a grey key gives the plain code; Alt wins over Ctrl.
    {"\x1b[1;2A", keys::Up},        {"\x1b[6;2~", keys::PageDown},  {"\x1b[1;7A", Ext(152)},
    {"\x1b[5;6~", keys::CtrlPageUp},
    {"\x1b[Z", keys::ShiftTab},
    // Application keypad.
    {"\x1bOM", keys::Enter},        {"\x1bOk", {'+', 0x0D}},        {"\x1bOq", {'1', 0x02}},
    // Character keys.
    {"\r", keys::Enter},            {"\t", keys::Tab},              {"\x7f", keys::Backspace},
    {"\x08", keys::Backspace},      {"\x16", keys::CtrlV},          {"\x01", {1, 0x1E}},
    {"\x03", {3, 0x2E}},            {"\x1a", {26, 0x2C}},           {"\x0a", {10, 0x24}},
    {"\x1c", {0x1C, 0x2B}},         {"\x00", Ext(3)},
    {"a", {'a', 0x1E}},             {"Z", {'Z', 0x2C}},             {" ", keys::Space},
    {"7", {'7', 0x08}},             {"~", {'~', 0x29}},
    // Alt with a character: ESC and the character in one go.
    {"\x1b" "c", keys::AltC},       {"\x1bj", keys::AltJ},          {"\x1bm", keys::AltM},
    {"\x1bs", keys::AltS},          {"\x1bu", keys::AltU},          {"\x1bx", keys::AltX},
    {"\x1bX", keys::AltX},          {"\x1b" "1", Ext(120)},         {"\x1b" "0", Ext(129)},
    {"\x1b-", Ext(130)},            {"\x1b=", Ext(131)},            {"\x1b\r", Ext(0x1C)},
    {"\x1b\x7f", Ext(0x0E)},        {"\x1b\x01", Ext(0x1E)},
    // UTF-8 to code page 437.
    {"\xc3\x9f", {0xE1, 0}},        {"\xc2\xa3", {0x9C, 0}},
    {"\xe2\x96\x91", {0xB0, 0}},    {"\xe2\x95\x94", {0xC9, 0}},    {"\xe2\x98\xba", {0x01, 0}},
    {"\xc2\xa0", {0xFF, 0}},
};

// Sequences whose meaning depends on the terminal.
struct DialectCase {
  const char* term;
  const char* bytes;
  PcKey expected;
};
const std::vector<DialectCase> kDialectCases = {
    {"xterm-256color", "\x1b\t", Ext(165)},    {"screen-256color", "\x1b\t", Ext(165)},
    {"linux", "\x1b\t", keys::ShiftTab},
};

const char* const kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux"};

TEST(KeyDecoder, EveryKeySequenceGivesItsPcCodeUnderEachTerm) {
  for (const char* term : kTerms) {
    for (const auto& c : kSequencesOfEveryTerminal) {
      const std::string bytes = c.bytes[0] == '\0' ? std::string(1, '\0') : std::string(c.bytes);
      EXPECT_EQ(Codes(DecodeAtOnce(term, bytes)), Codes({c.expected})) << term << ": " << Shown(bytes);
    }
  }
}

TEST(KeyDecoder, DialectSequencesFollowTheTerminal) {
  for (const auto& c : kDialectCases) {
    EXPECT_EQ(Codes(DecodeAtOnce(c.term, c.bytes)), Codes({c.expected})) << c.term << ": " << Shown(c.bytes);
  }
}

TEST(KeyDecoder, AltWithEveryLetterGivesTheLetterScanCode) {
  // The PC keyboard's letter rows and their scan codes.
  const struct {
    const char* letters;
    int firstScan;
  } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& row : rows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      const std::string bytes = std::string("\x1b") + row.letters[i];
      EXPECT_EQ(Codes(DecodeAtOnce("xterm-256color", bytes)), Codes({Ext(row.firstScan + i)})) << Shown(bytes);
    }
  }
}

// With "meta sends escape" off (behind every multiplexer) xterm sends Alt+x
// as x with bit 7 set: the letters' rows of Latin-1 carry that Alt key too.
TEST(KeyDecoder, LatinLettersAlsoCarryTheAltKeyOfXtermsEightBitMetaForm) {
  const struct {
    const char* bytes;
    const char* expected;
  } cases[] = {
      {"\xc3\xb8", "-|alt 0/45|U+00F8"}, // ø: Alt-X; no glyph of code page 437
      {"\xc3\x98", "-|alt 0/45|U+00D8"}, // Ø: Alt-Shift-X
      {"\xc3\xb3", "162/0|alt 0/31"},    // ó: Alt-S
      {"\xc3\xaa", "136/0|alt 0/36"},    // ê: Alt-J
      {"\xc3\xad", "161/0|alt 0/50"},    // í: Alt-M
      {"\xc3\xa9", "130/0|alt 0/23"},    // é: Alt-I
      {"\xc3\xbc", "129/0|alt 0/43"},    // ü: Alt-|
      {"\xc3\x84", "142/0|alt 0/32"},    // Ä: Alt-Shift-D
      {"\xc3\xa0", "133/0|alt 0/41"},    // à: Alt-`
      {"\xc3\x80", "-|alt 0/121|U+00C0"},// À: Alt-@, on the 2 key
      {"\xc3\xbf", "152/0|alt 0/14"},    // ÿ: Alt-Backspace
      {"\xc3\x9f", "225/0"},             // ß is no Alt key: its row is left out
      {"\xc2\xbd", "171/0"},             // ½ neither
      {"\x1b\xc3\xa9", "130/0"},          // with ESC the Alt came as ESC
      {"\x1b\xc3\xb8", "(no key)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Codes(DecodeAtOnce("tmux-256color", c.bytes)), c.expected) << Shown(c.bytes);
  }
}

// A BBS terminal with an 8-bit meta key sends Alt-X as 0xF8: on the code
// page 437 screen the letters' rows carry the Alt key of their letter too.
TEST(KeyDecoder, CodePage437LettersRowsAlsoCarryTheAltKeyOfTheirLetter) {
  const struct {
    const char* bytes;
    const char* expected;
  } cases[] = {
      {"\xf8", "248/0|alt 0/45"},   // Alt-X
      {"\xf3", "243/0|alt 0/31"},   // Alt-S
      {"\xf2", "242/0|alt 0/19"},   // Alt-R
      {"\xd8", "216/0|alt 0/45"},   // Alt-Shift-X
      {"\xe0", "224/0|alt 0/41"},   // Alt-`
      {"\xfe", "254/0|alt 0/41"},   // Alt-~
      {"\xc0", "192/0|alt 0/121"},  // Alt-@, on the 2 key
      {"\xde", "222/0|alt 0/125"},  // Alt-^, on the 6 key
      {"\x82", "130/0"},            // é is only é
      {"\xdf", "223/0"},            // the rows end at 0xDE and 0xFE
      {"\xff", "255/0"},
      {"\xbf", "191/0"},
      {"\x1b\xf8", "248/0"},        // with ESC the Alt came as ESC
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.SetInputBytes(CodePage437InputBytes());
    decoder.Feed(c.bytes, 1000);
    EXPECT_EQ(Codes(decoder.TakeKeys(1000)), c.expected) << Shown(c.bytes);
  }
  // A locale's single-byte codeset keeps its letters as letters.
  KeyDecoder latin1;
  latin1.SetInputBytes(LocaleInputBytes("ISO-8859-1"));
  latin1.Feed("\xe9", 1000);
  EXPECT_EQ(Codes(latin1.TakeKeys(1000)), "130/0");
}

TEST(KeyDecoder, SequencesSplitAcrossReadsDecodeTheSame) {
  for (const auto& c : kSequencesOfEveryTerminal) {
    const std::string bytes = c.bytes[0] == '\0' ? std::string(1, '\0') : std::string(c.bytes);
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      KeyDecoder decoder;
      decoder.Feed(bytes.substr(0, split), 1000);
      std::vector<KeyPress> keys = decoder.TakeKeys(1000);
      decoder.Feed(bytes.substr(split), 1010);
      for (const auto& key : decoder.TakeKeys(1010)) keys.push_back(key);
      EXPECT_EQ(Codes(keys), Codes({c.expected})) << Shown(bytes) << " split after " << split;
    }
  }
}

TEST(KeyDecoder, LoneEscapeBecomesEscOnlyAfterTheDelay) {
  KeyDecoder decoder(KeyDecoderSettings{25, TerminalDialect::Xterm});
  decoder.Feed("\x1b", 1000);
  EXPECT_EQ(Codes(decoder.TakeKeys(1000)), "(no key)");
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_EQ(decoder.SettleTime(), 1025);
  EXPECT_EQ(Codes(decoder.TakeKeys(1024)), "(no key)");
  EXPECT_EQ(Codes(decoder.TakeKeys(1025)), Codes({keys::Escape}));
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoder, EscapeThenALetterIsAltWithinTheDelayAndTwoKeysAfterIt) {
  KeyDecoder quick;
  quick.Feed("\x1b", 1000);
  EXPECT_EQ(Codes(quick.TakeKeys(1010)), "(no key)");
  quick.Feed("x", 1010);
  EXPECT_EQ(Codes(quick.TakeKeys(1010)), Codes({keys::AltX}));

  KeyDecoder slow;
  slow.Feed("\x1b", 1000);
  EXPECT_EQ(Codes(slow.TakeKeys(1030)), Codes({keys::Escape}));
  slow.Feed("x", 1040);
  EXPECT_EQ(Codes(slow.TakeKeys(1040)), Codes({CharacterKey('x')}));
}

TEST(KeyDecoder, TwoEscapesAreTwoEscKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b\x1b", 1000);
  EXPECT_EQ(Codes(decoder.TakeKeys(1000)), "(no key)");
  EXPECT_EQ(Codes(decoder.TakeKeys(1025)), Codes({keys::Escape, keys::Escape}));
}

TEST(KeyDecoder, TheEscapeDelayComesFromEscdelay) {
  const struct {
    std::optional<std::string_view> value;
    int expectedMs;
  } cases[] = {{std::nullopt, 25}, {"100", 100}, {"0", 0}, {"abc", 25}, {"-5", 25}, {"12x", 25}, {"", 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeyDecoderSettingsFor("xterm", c.value).escapeDelayMs, c.expectedMs)
        << (c.value ? std::string(*c.value) : "(unset)");
  }
  KeyDecoder immediate(KeyDecoderSettingsFor("xterm", "0"));
  immediate.Feed("\x1b", 1000);
  EXPECT_EQ(Codes(immediate.TakeKeys(1000)), Codes({keys::Escape}));
  EXPECT_EQ(KeyDecoderSettingsFor("linux", std::nullopt).dialect, TerminalDialect::LinuxConsole);
  EXPECT_EQ(KeyDecoderSettingsFor("screen.linux", std::nullopt).dialect, TerminalDialect::Xterm);
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const struct {
    const char* bytes;
    const char* expected;
  } cases[] = {
      {"\x1b[99~x", "120/45"},            // unknown tilde key
      {"a\x1b[1;5Xb", "97/30 98/48"},     // unknown final letter
      {"\x1b[?1;2c", "(no key)"},         // a device attributes answer
      {"\x1b[<0;12;5M", "(no key)"},      // a mouse report
      {"\x1b[200~hi", "104/35 105/23"},   // bracketed paste marker
      {"\x1bOz", "(no key)"},
      {"\x1b[[Z", "(no key)"},
      {"\x1b[12 q", "(no key)"},          // with an intermediate byte
      {"\x1b[1\x1b[A", "0/72"},           // broken off by a new sequence
      {"\x1b[\r", "13/28"},               // broken off by a control byte
      {"\xe2\x82\xac", "-|U+20AC"},       // the euro sign has no place in code page 437
      {"\xff" "a", "97/30"},              // not UTF-8
      {"\xc3" "a", "97/30"},              // a lead byte without its continuation
      {"\xed\xa0\x80", "(no key)"},       // a UTF-16 surrogate
      {"\xe0\x80\xaf", "(no key)"},       // an overlong form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Codes(DecodeAtOnce("xterm-256color", c.bytes)), c.expected) << Shown(c.bytes);
  }
}

// Answers to the question asked at start that come after it stopped
// waiting (a slow link) are no keys, and nothing of them is typed; they are
// kept whole, in order, for the screen.
TEST(KeyDecoder, LateAnswersOfTheTerminalAreTakenWholeAndNeverTyped) {
  const struct {
    const char* bytes;
    const char* expected;
    const char* reports;
  } cases[] = {
      {"\x1bP1$r0;38:2::1:2:3m\x1b\\x", "120/45", "\x1bP1$r0;38:2::1:2:3m\x1b\\"},
      {"\x1bP>|XTerm(379)\x1b\\", "(no key)", "\x1bP>|XTerm(379)\x1b\\"},
      {"\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1bOB", "0/80", "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\"},
      {"\x1b]4;1;rgb:bbbb/0000/0000\ax", "120/45", "\x1b]4;1;rgb:bbbb/0000/0000\a"},
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c\x1b[>41;379;0ca", "97/30",
       "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c\x1b[>41;379;0c"},
      {"\x1bPx", "0/25 120/45", ""},     // Alt-Shift-P and x: no answer starts so
      {"\x1b[?25h", "(no key)", ""},     // no key, and no answer either
  };
  for (const auto& c : cases) {
    KeyDecoder decoder(KeyDecoderSettingsFor("xterm", std::nullopt));
    decoder.Feed(c.bytes, 1000);
    EXPECT_EQ(Codes(decoder.TakeKeys(2000)), c.expected) << Shown(c.bytes);
    EXPECT_EQ(decoder.TakeReports(), c.reports) << Shown(c.bytes);
    EXPECT_EQ(decoder.TakeReports(), "") << "taken out once: " << Shown(c.bytes);
  }
  const std::string answer = "\x1b]4;7;rgb:e5e5/e5e5/e5e5\x1b\\";
  for (std::size_t split = 1; split < answer.size(); ++split) {
    KeyDecoder decoder;
    decoder.Feed(answer.substr(0, split), 1000);
    std::string typed = Codes(decoder.TakeKeys(1010));
    decoder.Feed(answer.substr(split) + "x", 1010);
    typed += " " + Codes(decoder.TakeKeys(1010));
    EXPECT_EQ(typed, "(no key) 120/45") << "split after " << split;
    EXPECT_EQ(decoder.TakeReports(), answer) << "split after " << split;
  }
}

TEST(KeyDecoder, UnknownSequenceArrivingInPiecesTypesNothing) {
  KeyDecoder decoder;
  const char* pieces[] = {"\x1b", "[1", "2;", "3$", "y", "k"};
  std::string typed;
  std::int64_t now = 1000;
  for (const char* piece : pieces) {
    decoder.Feed(piece, now);
    typed += Codes(decoder.TakeKeys(now)) + ";";
    now += 5;
  }
  EXPECT_EQ(typed, "(no key);(no key);(no key);(no key);(no key);107/37;");
}

TEST(KeyDecoder, UnfinishedInputSettlesAfterTheDelay) {
  // A begun sequence waits the sequence delay (400 ms), anything else the
  // escape delay (25 ms).
  const struct {
    const char* bytes;
    std::int64_t settlesAt;
    const char* expected;
  } cases[] = {
      {"\x1b[", 1400, "0/26"},      // Alt-[
      {"\x1bO", 1400, "0/24"},      // Alt-O
      {"\x1b[1;", 1400, "(no key)"},
      {"\x1b[[", 1400, "(no key)"},
      {"\x1b\x1b[5", 1400, "(no key)"},
      {"\xe2\x96", 1025, "(no key)"},
      {"\x1b\xc3", 1025, "(no key)"},
      {"\x1bP", 1025, "0/25"},         // Alt-Shift-P, not an answer after all
      {"\x1b]", 1025, "0/27"},         // Alt-]
      {"\x1bP1$r0;3", 1400, "(no key)"},
      {"\x1b]4;1;rgb:cd", 1400, "(no key)"},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes, 1000);
    EXPECT_EQ(Codes(decoder.TakeKeys(c.settlesAt - 1)), "(no key)") << Shown(c.bytes);
    EXPECT_TRUE(decoder.Waiting()) << Shown(c.bytes);
    EXPECT_EQ(decoder.SettleTime(), c.settlesAt) << Shown(c.bytes);
    EXPECT_EQ(Codes(decoder.TakeKeys(c.settlesAt)), c.expected) << Shown(c.bytes);
    EXPECT_FALSE(decoder.Waiting()) << Shown(c.bytes);
  }
}

TEST(KeyDecoder, ASequenceSplitBySlowLinkStillDecodes) {
  // ssh over a jittery line: the rest of Ctrl-PgUp comes 26 ms, then 300 ms
  // after its start; a lone ESC still counts as Esc after 25 ms.
  KeyDecoder decoder(KeyDecoderSettingsFor("xterm", std::nullopt));
  decoder.Feed("\x1b", 1000);
  EXPECT_EQ(decoder.SettleTime(), 1025);
  decoder.Feed("[5", 1020);
  EXPECT_EQ(Codes(decoder.TakeKeys(1046)), "(no key)");
  decoder.Feed(";5", 1046);
  EXPECT_EQ(Codes(decoder.TakeKeys(1300)), "(no key)");
  decoder.Feed("~", 1300);
  EXPECT_EQ(Codes(decoder.TakeKeys(1300)), Codes({keys::CtrlPageUp}));

  // A fragment whose rest never comes is dropped, and what is typed after it
  // is typed as it is.
  decoder.Feed("\x1b[5;", 2000);
  EXPECT_EQ(Codes(decoder.TakeKeys(2399)), "(no key)");
  EXPECT_EQ(Codes(decoder.TakeKeys(2400)), "(no key)");
  EXPECT_FALSE(decoder.Waiting());
  decoder.Feed("x", 2500);
  EXPECT_EQ(Codes(decoder.TakeKeys(2500)), Codes({CharacterKey('x')}));

  // A long ESCDELAY is never cut short by the sequence delay.
  KeyDecoder patient(KeyDecoderSettingsFor("xterm", "1000"));
  patient.Feed("\x1b[", 0);
  EXPECT_EQ(patient.SettleTime(), 1000);
}

TEST(KeyDecoder, TheDelayCountsFromTheLastByteThatArrived) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[", 1000);
  decoder.Feed("1;5", 1020);
  EXPECT_EQ(Codes(decoder.TakeKeys(1030)), "(no key)");
  decoder.Feed("F", 1040);
  EXPECT_EQ(Codes(decoder.TakeKeys(1040)), Codes({keys::CtrlEnd}));
}

TEST(KeyDecoder, AddedSequencesComeBeforeTheBuiltInForms) {
  // A vt52 sends ESC A for Up, which the built-in forms read as Alt-A.
  EXPECT_EQ(Codes(DecodeAtOnce("vt52", "\x1b" "A")), Codes({Ext(30)}));
  KeyDecoder decoder;
  decoder.AddSequence("\x1b" "A", NamedKey(BaseKey::Up));
  decoder.AddSequence("x", NamedKey(BaseKey::Down));  // not an escape sequence: ignored
  decoder.Feed("\x1b" "Ax", 1000);
  EXPECT_EQ(Codes(decoder.TakeKeys(1000)), Codes({keys::Up, CharacterKey('x')}));
}

TEST(KeyDecoder, SeveralKeysInOneReadComeOutInOrder) {
  EXPECT_EQ(Codes(DecodeAtOnce("xterm-256color", "ab\x1b[A\r\x1bx\xc2\xa3")),
            Codes({CharacterKey('a'), CharacterKey('b'), keys::Up, keys::Enter, keys::AltX, PcKey{0x9C, 0}}));
  // Ten Downs in one write (a held key over mosh, a paste) are ten keys.
  std::string tenDowns;
  for (int i = 0; i < 10; ++i) tenDowns += "\x1bOB";
  EXPECT_EQ(DecodeAtOnce("tmux-256color", tenDowns), std::vector<KeyPress>(10, keys::Down));
}

}  // namespace
}  // namespace zorblin::platform
