/*
 * Exercises the terminal colour conversation from raw bytes up to a live socket. AnswerReader is
 * fed a terminal's replies mixed with keys typed meanwhile: it separates the two and fills a
 * ColourAnswers. ParseXColour reads X colour specs, and QuestionBytes and PaletteSetting build the
 * sequences that are sent. PlanColours turns a ColourSituation, plus the answers read before and
 * after a palette is set, into a ColourSetup, and FirstQuestion decides whether to ask anything
 * and what. LearnColours runs the whole exchange against a ScriptedTerminal on a socket pair,
 * which answers each batch ending in ESC [ c and records every byte it was sent.
 */
#include "platform/terminal/colour_question.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <thread>

namespace zorblin::platform {
namespace {

// Makes escape bytes readable in comparisons and failure messages: ESC and BEL become those words
// and every other byte passes through unchanged, so "\x1b[c" reads "ESC[c".
std::string Shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\x1b') {
      out += "ESC";
    } else if (c == '\a') {
      out += "BEL";
    } else {
      out += c;
    }
  }
  return out;
}

// Writes each component as two lowercase hex digits, so {0xaa, 0x55, 0x00} gives "aa5500"; six
// digits plus the terminator fit the 16-byte buffer.
std::string HexColour(Rgb colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

// Writes every entry in hex followed by a space, so two palettes compare equal exactly when each
// entry's text matches, and a failure message shows the whole palette.
std::string PaletteText(const Palette16& palette) {
  std::string text;
  for (const Rgb& colour : palette) text += HexColour(colour) + " ";
  return text;
}

// xterm 379 as Debian ships it, asked everything (measured under Xvfb).
const std::string kXtermAnswers = [] {
  // A DECRQSS reply reporting a direct-colour foreground comes first, then one OSC 4 reply per
  // palette entry, then the secondary and primary device attribute replies.
  std::string answers = "\x1bP1$r0;38:2::1:2:3m\x1b\\";
  const char* const entries[16] = {"0000/0000/0000", "cdcd/0000/0000", "0000/cdcd/0000", "cdcd/cdcd/0000",
                                   "0000/0000/eeee", "cdcd/0000/cdcd", "0000/cdcd/cdcd", "e5e5/e5e5/e5e5",
                                   "7f7f/7f7f/7f7f", "ffff/0000/0000", "0000/ffff/0000", "ffff/ffff/0000",
                                   "5c5c/5c5c/ffff", "ffff/0000/ffff", "0000/ffff/ffff", "ffff/ffff/ffff"};
  // Each entry becomes "ESC ] 4 ; n ; rgb:…" ended by ESC backslash, in index order, with four hex
  // digits per component.
  for (int entry = 0; entry < 16; ++entry) {
    answers += "\x1b]4;" + std::to_string(entry) + ";rgb:" + entries[entry] + "\x1b\\";
  }
  // The primary attributes reply comes last, as it does for the questions themselves; in the cases
  // below only input that holds one is reported as finished.
  return answers + "\x1b[>41;379;0c\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
}();

TEST(AnswerReader, XtermsAnswersAreTakenOutOfKeysTypedMeanwhileInAnyPieces) {
  // Keys typed ahead come before, between and after the answers.
  const std::string input = "a" + kXtermAnswers.substr(0, 40) + kXtermAnswers.substr(40) + "\x1bOBx";
  // Every cut from 0 to the full length is tried, including an empty first or second feed, so an
  // escape sequence split anywhere must be carried over between Feed calls.
  for (std::size_t split = 0; split <= input.size(); ++split) {
    AnswerReader reader;
    reader.Feed(input.substr(0, split));
    reader.Feed(input.substr(split));
    // Finish settles whatever is still held back after the last feed, so the answers and typed
    // keys can be read only after it.
    reader.Finish();
    const ColourAnswers& answers = reader.Answers();
    // Only the keys remain: "a", the ESC O B key sequence and "x". The key sequence stays typing
    // and is not mistaken for an answer.
    EXPECT_EQ(Shown(reader.TakeTyped()), "aESCOBx") << "split after " << split;
    EXPECT_TRUE(answers.finished);
    EXPECT_TRUE(answers.directColour);
    // ASSERT ends the test here, so the next line never dereferences an empty optional.
    ASSERT_TRUE(answers.WholePalette()) << "split after " << split;
    // The four-digit components "cdcd" and the others reduce to the built-in Xterm palette's 8-bit
    // values.
    EXPECT_EQ(PaletteText(*answers.WholePalette()), PaletteText(PaletteOf(KnownPalette::Xterm)));
    EXPECT_EQ(answers.maker, KnownPalette::Xterm);
  }
}

TEST(AnswerReader, WhatEachTerminalAnswersTellsItsColours) {
  const struct {
    const char* name;
    std::string answers;
    bool finished;
    bool direct;
    bool colours256;
    int paletteEntries;
    std::optional<KnownPalette> maker;
  } cases[] = {
      {"xterm without direct colours", "\x1bP1$r0;38:5:16m\x1b\\\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1b[?64;1c", true,
       false, true, 1, std::nullopt},
      {"PuTTY 0.78", "\x1b]4;1;rgb:bbbb/0000/0000\a\x1b[>0;136;0c\x1b[?6c", true, false, false, 1,
       KnownPalette::Putty},
      {"libvterm", "\x1bP1$r38:2:1:2:3m\x1b\\\x1b[>0;100;0c\x1b[?1;2c", true, true, false, 0, std::nullopt},
      {"tmux 3.3a", "\x1b[>84;0;0c\x1b[?1;2c", true, false, false, 0, std::nullopt},
      {"GNU screen 4.9", "\x1b[>83;40900;0c\x1b[?1;2c", true, false, false, 0, std::nullopt},
      {"mosh 1.4", "\x1b[>1;10;0c\x1b[?62c", true, false, false, 0, std::nullopt},
      {"a terminal that answers nothing", "", false, false, false, 0, std::nullopt},
      {"a reset that says nothing", "\x1bP0$r\x1b\\\x1b[?1c", true, false, false, 0, std::nullopt},
  };
  // Each case is fed in one piece and then finished.
  for (const auto& c : cases) {
    AnswerReader reader;
    reader.Feed(c.answers);
    reader.Finish();
    const ColourAnswers& answers = reader.Answers();
    // None of these inputs holds a typed key, so anything left as typing means an answer was
    // misread.
    EXPECT_EQ(reader.TakeTyped(), "") << c.name;
    // The input for "a terminal that answers nothing" is the only one without a primary attributes
    // reply, and it is the only one expected unfinished.
    EXPECT_EQ(answers.finished, c.finished) << c.name;
    EXPECT_EQ(answers.directColour, c.direct) << c.name;
    EXPECT_EQ(answers.colours256, c.colours256) << c.name;
    int entries = 0;
    // The palette holds optional entries; only those a reply set are counted.
    for (const auto& entry : answers.palette) entries += entry ? 1 : 0;
    EXPECT_EQ(entries, c.paletteEntries) << c.name;
    EXPECT_EQ(answers.maker, c.maker) << c.name;
  }
}

// A lone ESC at the end of a feed may begin an answer, so it is held back rather than passed on as
// typing.
TEST(AnswerReader, AnEscapeLeftAtTheEndIsTypedOnceTheWaitIsOver) {
  AnswerReader reader;
  reader.Feed("q\x1b");
  // "q" cannot start an answer and is handed over at once; the ESC stays pending.
  EXPECT_EQ(reader.TakeTyped(), "q");
  reader.Feed("P");
  // ESC P is still the possible start of a DCS reply, so nothing is released.
  EXPECT_EQ(reader.TakeTyped(), "");
  // Once the wait is over, the held bytes are given back as typing in their original order.
  reader.Finish();
  EXPECT_EQ(Shown(reader.TakeTyped()), "ESCP");  // Alt-Shift-P, for the keyboard
}

// Each case pairs a spec with the expected hex, or "-" where it must be rejected.
TEST(ParseXColour, OneToFourHexDigitsAComponent) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"rgb:cdcd/0000/0000", "cd0000"}, {"rgb:aa/55/00", "aa5500"}, {"rgb:f/0/8", "ff0088"},
      {"rgb:fff/800/000", "ff8000"},    {"rgb:gg/00/00", "-"},      {"#ff0000", "-"},
      {"rgb:12/34", "-"},               {"rgb:12345/0/0", "-"},     {"rgb:/0/0", "-"},
  };
  for (const auto& c : cases) {
    const auto colour = ParseXColour(c.text);
    // By the cases, components of one to four hex digits scale to 8 bits ("f" to ff, "fff" and
    // "800" to ff and 80, "cdcd" to cd). Five digits, non-hex digits, a missing or empty
    // component, and the "#" form all give no colour.
    EXPECT_EQ(colour ? HexColour(*colour) : "-", c.expected) << c.text;
  }
}

TEST(QuestionBytes, EachPartAskedEndsWithThePrimaryAttributes) {
  // Even an empty request sends the primary attributes question, so every exchange has an end the
  // reader can wait for.
  EXPECT_EQ(Shown(QuestionBytes({})), "ESC[c");
  // Direct colour is probed by setting a direct-colour foreground, asking for the SGR state with
  // DECRQSS and then resetting attributes. The maker is asked with the secondary attributes
  // request, and the primary one always comes last.
  EXPECT_EQ(Shown(QuestionBytes({.directColour = true, .maker = true})),
            "ESC[38;2;1;2;3mESCP$qmESC\\ESC[mESC[>cESC[c");
  const std::string palette = QuestionBytes({.palette = true});
  // Palette questions ask each entry with "?" and end with ESC backslash, from entry 0 through
  // entry 15.
  EXPECT_TRUE(palette.starts_with("\x1b]4;0;?\x1b\\\x1b]4;1;?\x1b\\")) << Shown(palette);
  EXPECT_TRUE(palette.ends_with("\x1b]4;15;?\x1b\\\x1b[c")) << Shown(palette);
  // In ANSI order: entry 1 is red, entry 3 the VGA's brown.
  const std::string vga = PaletteSetting(VgaPalette());
  // PaletteSetting writes two hex digits per component, unlike the four-digit form terminals reply
  // with.
  EXPECT_TRUE(vga.starts_with("\x1b]4;0;rgb:00/00/00\x1b\\\x1b]4;1;rgb:aa/00/00\x1b\\")) << Shown(vga);
  EXPECT_NE(vga.find("\x1b]4;3;rgb:aa/55/00\x1b\\"), std::string::npos) << Shown(vga);
  EXPECT_TRUE(vga.ends_with("\x1b]4;15;rgb:ff/ff/ff\x1b\\")) << Shown(vga);
}

// ---- the decision ----------------------------------------------------------

ColourAnswers Read(const std::string& bytes) {
  // Feeds everything at once and finishes, so the answers returned are final.
  AnswerReader reader;
  reader.Feed(bytes);
  reader.Finish();
  return reader.Answers();
}

// Builds OSC 4 replies in the four-digit form by writing each 8-bit component twice, e.g. 0xaa
// becomes "aaaa". The terminator parameter lets a case use BEL, the other string ending.
std::string PaletteAnswers(const Palette16& palette, const char* terminator = "\x1b\\") {
  std::string bytes;
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    const Rgb c = palette[entry];
    char colour[32];
    std::snprintf(colour, sizeof colour, "rgb:%02x%02x/%02x%02x/%02x%02x", c.red, c.red, c.green, c.green, c.blue,
                  c.blue);
    bytes += "\x1b]4;" + std::to_string(entry) + ";" + colour + terminator;
  }
  return bytes;
}

// Gives each depth the name the case table uses; "?" is returned only for a value outside the
// enumeration.
const char* DepthName(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::TerminalPalette: return "own palette";
    case ColourDepth::Palette256: return "256";
    case ColourDepth::Direct: return "direct";
    case ColourDepth::VgaPalette: return "VGA palette";
  }
  return "?";
}

TEST(PlanColours, TheAnswersDecideHowThePcColoursReachTheScreen) {
  const Palette16 xterm = PaletteOf(KnownPalette::Xterm);
  const std::string primary = "\x1b[?1;2c";
  // The three situations differ in the second and third fields and the named palette. By the
  // FirstQuestion test, a false third field means nothing is asked, and a true second field means
  // the palette is only read.
  const ColourSituation asked{ColourDepth::TerminalPalette, false, true, std::nullopt};
  const ColourSituation ownChosen{ColourDepth::TerminalPalette, true, true, std::nullopt};
  const ColourSituation console{ColourDepth::TerminalPalette, false, false, KnownPalette::LinuxConsole};
  // answers are what the reader made of the first question's replies, and afterSetting the replies
  // to the same question once the VGA palette was sent; nullopt means that round never happened.
  const struct {
    const char* name;
    ColourSituation situation;
    std::optional<std::string> answers;
    std::optional<std::string> afterSetting;
    const char* depth;
    const char* ownPalette;  // "-": none known
    // Expected for paletteOn and paletteOff alike: both are set, or neither is.
    bool paletteSet;
  } cases[] = {
      {"xterm", asked, "\x1bP1$r0;38:2::1:2:3m\x1b\\" + PaletteAnswers(xterm) + primary, std::nullopt, "direct", "-",
       false},
      {"xterm without direct colours", asked, "\x1bP1$r0;38:5:16m\x1b\\" + PaletteAnswers(xterm) + primary,
       PaletteAnswers(VgaPalette()) + primary, "VGA palette", "-", true},
      {"a palette that did not take", asked, PaletteAnswers(xterm, "\a") + primary,
       PaletteAnswers(xterm, "\a") + primary, "own palette", "xterm", false},
      {"a palette that took in part, and 256 colours", asked,
       "\x1bP1$r0;38:5:16m\x1b\\" + PaletteAnswers(xterm) + primary,
       PaletteAnswers(xterm).substr(0, 60) + PaletteAnswers(VgaPalette()).substr(60) + primary, "256", "-", false},
      {"PuTTY, silent on its palette", asked, "\x1b[>0;136;0c\x1b[?6c", std::nullopt, "own palette", "putty",
       false},
      {"tmux", asked, "\x1b[>84;0;0c" + primary, std::nullopt, "own palette", "-", false},
      {"nothing answered", asked, "", std::nullopt, "own palette", "-", false},
      {"ZORBLIN_COLORS=terminal", ownChosen, PaletteAnswers(xterm) + primary, std::nullopt, "own palette", "xterm",
       false},
      {"the Linux console, not asked", console, std::nullopt, std::nullopt, "own palette", "linux", false},
      {"COLORTERM", {ColourDepth::Direct, false, true, std::nullopt}, std::nullopt, std::nullopt, "direct", "-",
       false},
  };
  // Identifies the own palette by comparing its hex text with the known palettes. "linux" stands
  // for the VGA palette, which the Linux console case expects.
  const auto nameOf = [](const std::optional<Palette16>& palette) -> std::string {
    if (!palette) return "-";
    if (PaletteText(*palette) == PaletteText(PaletteOf(KnownPalette::Xterm))) return "xterm";
    if (PaletteText(*palette) == PaletteText(PaletteOf(KnownPalette::Putty))) return "putty";
    if (PaletteText(*palette) == PaletteText(VgaPalette())) return "linux";
    return "other";
  };
  for (const auto& c : cases) {
    // Read runs only for cases that have bytes; otherwise the round counts as not asked.
    const std::optional<ColourAnswers> answers = c.answers ? std::optional(Read(*c.answers)) : std::nullopt;
    const std::optional<ColourAnswers> after = c.afterSetting ? std::optional(Read(*c.afterSetting)) : std::nullopt;
    // For "took in part", the first 60 bytes of the second reply still report the Xterm palette
    // and the rest report VGA. The palette is therefore mixed, and the plan falls back to 256
    // colours, which the indexed DECRQSS reply allowed.
    const ColourSetup setup = PlanColours(c.situation, answers, after);
    EXPECT_STREQ(DepthName(setup.depth), c.depth) << c.name;
    EXPECT_EQ(nameOf(setup.ownPalette), c.ownPalette) << c.name;
    // The setting sequence and the restoring one are checked separately, so a plan that sets
    // without restoring fails here.
    EXPECT_EQ(!setup.paletteOn.empty(), c.paletteSet) << c.name;
    EXPECT_EQ(!setup.paletteOff.empty(), c.paletteSet) << c.name;
    // Only a terminal that showed nothing of its palette in time is drawn
    // for the palettes most often met.
    const std::string name = c.name;
    EXPECT_EQ(setup.paletteUnknown, name == "tmux" || name == "nothing answered") << c.name;
  }
}

TEST(PlanColours, TheVgaPaletteIsGivenBackAsTheTerminalHadIt) {
  Palette16 themed = PaletteOf(KnownPalette::Xterm);
  // The terminal's palette differs from every built-in one in entry 4.
  themed[4] = {0x26, 0x8b, 0xd2};  // a theme's blue, set by OSC 4
  const ColourSituation asked{ColourDepth::TerminalPalette, false, true, std::nullopt};
  const ColourSetup setup =
      PlanColours(asked, Read(PaletteAnswers(themed) + "\x1b[?1c"), Read(PaletteAnswers(VgaPalette()) + "\x1b[?1c"));
  // The restoring sequence is built from the palette the terminal reported, the changed entry 4
  // included, not from the built-in Xterm palette.
  EXPECT_EQ(setup.paletteOff, PaletteSetting(themed));
  EXPECT_NE(setup.paletteOff.find("\x1b]4;4;rgb:26/8b/d2\x1b\\"), std::string::npos) << Shown(setup.paletteOff);
  EXPECT_EQ(setup.paletteOn, PaletteSetting(VgaPalette()));
}

TEST(FirstQuestion, OnlyATerminalLeftWithItsPaletteIsAsked) {
  // If direct or 256 colours are already known, or asking is not allowed, there is no question.
  EXPECT_FALSE(FirstQuestion({ColourDepth::Direct, false, true, std::nullopt}));
  EXPECT_FALSE(FirstQuestion({ColourDepth::Palette256, false, true, std::nullopt}));
  EXPECT_FALSE(FirstQuestion({ColourDepth::TerminalPalette, false, false, std::nullopt}));
  const auto full = FirstQuestion({ColourDepth::TerminalPalette, false, true, std::nullopt});
  ASSERT_TRUE(full);
  // A terminal left with its own palette is asked about everything: direct colour, palette and
  // maker.
  EXPECT_TRUE(full->directColour && full->palette && full->maker);
  // ZORBLIN_COLORS=terminal: the palette only read; a TERM that names the
  // palette needs no maker.
  const auto readOnly = FirstQuestion({ColourDepth::TerminalPalette, true, true, KnownPalette::Putty});
  ASSERT_TRUE(readOnly);
  EXPECT_FALSE(readOnly->directColour);
  EXPECT_TRUE(readOnly->palette);
  EXPECT_FALSE(readOnly->maker);
}

// ---- the conversation over a real connection -----------------------------

// A terminal on the other end of a socket: it answers each question (up to
// its ESC [ c) as `personality` says, and records everything it was sent.
class ScriptedTerminal {
 public:
  // Xterm reports a direct-colour foreground to DECRQSS, and XtermWithoutDirectColour reports an
  // indexed one. Putty ends palette replies with BEL, gives no DECRQSS reply and ignores palette
  // settings. Silent records what it is sent but never writes back.
  enum class Personality { Xterm, XtermWithoutDirectColour, Putty, Silent };

  ScriptedTerminal(Personality personality, std::string typedFirst)
      : personality_(personality), palette_(PaletteOf(KnownPalette::Xterm)) {
    // One end of the socket pair is the program's, the other the terminal's, and the program both
    // reads and writes on its end.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) throw std::runtime_error("socketpair");
    program_ = fds[0];
    terminal_ = fds[1];
    // typedFirst is written before the serving thread starts, so those keys wait in the program's
    // input ahead of any answer.
    if (!typedFirst.empty()) [[maybe_unused]] auto n = ::write(terminal_, typedFirst.data(), typedFirst.size());
    // The thread starts last, once terminal_ and palette_ are set, because Serve and Answer use
    // them.
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedTerminal() {
    // The thread must finish with terminal_ before both descriptors are closed.
    HangUp();
    ::close(program_);
    ::close(terminal_);
  }
  int ProgramFd() const { return program_; }
  // Everything the program sent: its side is closed for writing first.
  std::string Received() {
    // Joining the serving thread first means received_ is complete and no longer written to when
    // it is returned.
    HangUp();
    return received_;
  }
  // Answer changes palette_ on the serving thread, so this is read after Received has joined it.
  const Palette16& Palette() const { return palette_; }

 private:
  // Shutting down the program's write side makes the terminal's read return 0, which ends Serve.
  // The joinable check lets both Received and the destructor call this.
  void HangUp() {
    ::shutdown(program_, SHUT_WR);
    if (thread_.joinable()) thread_.join();
  }

  // Bytes gather across reads until ESC [ c arrives. Everything before it is answered as one batch
  // and removed together with the three bytes of ESC [ c, and a read of 0 or an error ends the
  // thread.
  void Serve() {
    std::string question;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(terminal_, buffer, sizeof buffer);
      if (n <= 0) return;
      received_.append(buffer, static_cast<std::size_t>(n));
      question.append(buffer, static_cast<std::size_t>(n));
      const std::size_t end = question.find("\x1b[c");
      if (end == std::string::npos) continue;
      const std::string answers = Answer(question.substr(0, end));
      question.erase(0, end + 3);
      // A Silent terminal still consumes the batch, so the next question starts clean, but it
      // writes nothing.
      if (personality_ == Personality::Silent) continue;
      [[maybe_unused]] const auto written = ::write(terminal_, answers.data(), answers.size());
    }
  }

  std::string Answer(const std::string& question) {
    const bool putty = personality_ == Personality::Putty;
    const char* terminator = putty ? "\a" : "\x1b\\";
    std::string answers;
    // Matches three commands: an OSC 4 with its index and value ended by ESC backslash, the
    // DECRQSS request for SGR, and the secondary attributes request. Other bytes, such as the SGR
    // set and reset, are skipped.
    const std::regex command("\x1b\\]4;([0-9]+);([^\x1b]*)\x1b\\\\|\x1bP\\$qm\x1b\\\\|\x1b\\[>c");
    for (std::sregex_iterator it(question.begin(), question.end(), command), end; it != end; ++it) {
      const std::string whole = (*it)[0];
      if (whole == "\x1b[>c") {
        answers += putty ? "\x1b[>0;136;0c" : "\x1b[>41;379;0c";
      } else if (whole.starts_with("\x1bP")) {
        if (personality_ == Personality::Xterm) answers += "\x1bP1$r0;38:2::1:2:3m\x1b\\";
        if (personality_ == Personality::XtermWithoutDirectColour) answers += "\x1bP1$r0;38:5:16m\x1b\\";
      } else {
        const auto entry = static_cast<std::size_t>(std::stoi((*it)[1]));
        const std::string value = (*it)[2];
        // "?" asks for the entry. The reply splits its six hex digits into two-digit components,
        // e.g. "cd0000" becomes "rgb:cd/00/00".
        if (value == "?") {
          answers += "\x1b]4;" + std::to_string(entry) + ";rgb:" + HexColour(palette_[entry]).substr(0, 2) + "/" +
                     HexColour(palette_[entry]).substr(2, 2) + "/" + HexColour(palette_[entry]).substr(4) + terminator;
        } else if (!putty) {
          // Any value ParseXColour accepts replaces the entry, so a VGA setting shows up in the
          // next replies. Putty skips this branch, which is how its palette "does not take".
          if (const auto colour = ParseXColour(value)) palette_[entry] = *colour;
        }
      }
    }
    // Every batch ends with the primary attributes reply, whatever was asked.
    return answers + (putty ? "\x1b[?6c" : "\x1b[?64;1;2c");
  }

  Personality personality_;
  // Starts as the Xterm palette and changes only through settings from the program.
  Palette16 palette_;
  int program_ = -1;
  int terminal_ = -1;
  std::string received_;
  std::thread thread_;
};

const ColourSituation kAsked{ColourDepth::TerminalPalette, false, true, std::nullopt};

TEST(LearnColours, AnXtermWithoutDirectColoursTakesTheVgaPalette) {
  ScriptedTerminal terminal(ScriptedTerminal::Personality::XtermWithoutDirectColour, "j");
  std::string typed;
  // The same descriptor serves for reading and writing, as a terminal's file descriptor would.
  // typed receives whatever arrived that was not an answer.
  const ColourSetup setup = LearnColours(kAsked, terminal.ProgramFd(), terminal.ProgramFd(), typed);
  EXPECT_EQ(setup.depth, ColourDepth::VgaPalette);
  EXPECT_EQ(typed, "j");
  // The restoring sequence puts back the palette read before the VGA palette was set.
  EXPECT_EQ(setup.paletteOff, PaletteSetting(PaletteOf(KnownPalette::Xterm)));
  // Called for its join, so Palette() below reads the state after the last setting.
  terminal.Received();
  // The VGA setting reached the terminal and took.
  EXPECT_EQ(PaletteText(terminal.Palette()), PaletteText(VgaPalette()));
}

TEST(LearnColours, APaletteThatDoesNotTakeLeavesTheOwnPaletteKnownAndUntouched) {
  ScriptedTerminal terminal(ScriptedTerminal::Personality::Putty, "");
  std::string typed;
  const ColourSetup setup = LearnColours(kAsked, terminal.ProgramFd(), terminal.ProgramFd(), typed);
  EXPECT_EQ(setup.depth, ColourDepth::TerminalPalette);
  ASSERT_TRUE(setup.ownPalette);
  EXPECT_EQ(PaletteText(*setup.ownPalette), PaletteText(PaletteOf(KnownPalette::Xterm)));
  // No palette is switched on, because the second round still reported the Xterm palette.
  EXPECT_EQ(setup.paletteOn, "");
  // The setting that did not take is put back all the same.
  const std::string sent = terminal.Received();
  // Shows the last 60 bytes sent if the restoring sequence is not at the end.
  EXPECT_TRUE(sent.ends_with(PaletteSetting(PaletteOf(KnownPalette::Xterm)))) << Shown(sent.substr(sent.size() - 60));
}

TEST(LearnColours, XtermKeepsADirectColourAndItsPaletteIsLeftAlone) {
  ScriptedTerminal terminal(ScriptedTerminal::Personality::Xterm, "\x1b[A");
  std::string typed;
  // The typed cursor key must come back whole from before the answers.
  const ColourSetup setup = LearnColours(kAsked, terminal.ProgramFd(), terminal.ProgramFd(), typed);
  EXPECT_EQ(setup.depth, ColourDepth::Direct);
  EXPECT_EQ(Shown(typed), "ESC[A");
  // Only a VGA palette setting would send "rgb:aa"; the terminal's own replies are not among the
  // bytes received.
  EXPECT_EQ(terminal.Received().find("rgb:aa"), std::string::npos) << "no palette was set";
}

TEST(LearnColours, ATerminalThatAnswersNothingKeepsWhatWasTyped) {
  ScriptedTerminal terminal(ScriptedTerminal::Personality::Silent, "x\x1bOB");
  std::string typed;
  const ColourSetup setup = LearnColours(kAsked, terminal.ProgramFd(), terminal.ProgramFd(), typed);
  EXPECT_EQ(setup.depth, ColourDepth::TerminalPalette);
  EXPECT_FALSE(setup.ownPalette);
  EXPECT_EQ(Shown(typed), "xESCOB");
  // The bytes sent are exactly the first question, so there was no second round and no palette was
  // set.
  EXPECT_EQ(terminal.Received(), QuestionBytes(*FirstQuestion(kAsked))) << "asked once, nothing set";
}

}  // namespace
}  // namespace zorblin::platform
