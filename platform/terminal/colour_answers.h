#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/palette_contrast.h"
#include "platform/terminal/terminal_colours.h"

namespace zorblin::platform {

// What a terminal is asked about its colours and what its answers say. Every
// question ends with the primary device attributes (ESC [ c), which every
// terminal and multiplexer answers, in order: once that answer is in, all
// the others that will ever come are in.

struct ColourQuestion {
  // Whether a direct colour is kept: SGR 38;2;1;2;3 set, read back with
  // DECRQSS, attributes reset. xterm answers 38:2::1:2:3 where it shows
  // direct colours and 38:5:16 where it maps them to its 256 colours.
  bool directColour = false;
  // The palette entries 0..15, each asked on its own (OSC 4 ; n ; ?): PuTTY
  // answers only one entry a command.
  bool palette = false;
  // Who the terminal is (ESC [ > c): xterm answers 41, PuTTY 0;136.
  bool maker = false;
};

std::string QuestionBytes(const ColourQuestion& question);

// Sets the palette entries 0..15 (OSC 4 with rgb:rr/gg/bb, which xterm and
// the terminals that follow it take).
std::string PaletteSetting(const Palette16& palette);

struct ColourAnswers {
  // The primary device attributes came: no other answer is still to come.
  bool finished = false;
  bool directColour = false;
  // The direct colour became an entry of the 256-colour palette.
  bool colours256 = false;
  std::array<std::optional<Rgb>, 16> palette{};
  std::optional<KnownPalette> maker;

  // All 16 entries, where every one was answered.
  std::optional<Palette16> WholePalette() const;
};

// Splits what the terminal sends while its answers are awaited into the
// answers and the bytes typed meanwhile, which are kept in order for the
// keyboard. Bytes may come in any pieces.
class AnswerReader {
 public:
  void Feed(std::string_view bytes);
  // The wait is over: what is left unfinished is typed bytes (Alt-Shift-P
  // may look like the start of an answer).
  void Finish();

  const ColourAnswers& Answers() const { return answers_; }
  // The typed bytes so far, taken out.
  std::string TakeTyped();

 private:
  void Take(std::string_view body, bool attributes, bool controlString);

  ColourAnswers answers_;
  std::string pending_;
  std::string typed_;
};

// "rgb:cdcd/0000/0000" (1 to 4 hex digits a component) as 8-bit colour.
std::optional<Rgb> ParseXColour(std::string_view text);

}  // namespace zorblin::platform
