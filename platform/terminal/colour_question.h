#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/colour_answers.h"
#include "platform/terminal/palette_contrast.h"
#include "platform/terminal/terminal_colours.h"

namespace zorblin::platform {

// How long a terminal is given to answer: one that answers nothing costs
// this once at start; over a slower link the answers come late, and the
// keyboard drops them.
inline constexpr int kAnswerBoundMs = 100;

// What is known of the terminal before it is asked.
struct ColourSituation {
  // What the environment and the terminfo entry allow (ColourDepthOf).
  ColourDepth depth = ColourDepth::TerminalPalette;
  // ZORBLIN_COLORS=terminal: the palette is only read, never set.
  bool ownPaletteChosen = false;
  // The terminal speaks ANSI sequences and has colours: it may be asked.
  bool mayAsk = false;
  // The palette the TERM value names (the Linux console, PuTTY).
  std::optional<KnownPalette> namedPalette;
};

// The full screen's colours as learnt at start.
struct ColourSetup {
  ColourDepth depth = ColourDepth::TerminalPalette;
  // The terminal's own palette where it is used and known: colour pairs that
  // do not read in it are drawn in the nearest colour that does.
  std::optional<Palette16> ownPalette;
  // The terminal's palette is used but not known: pairs are drawn to read
  // on the palettes most often met (FallbackForeground).
  bool paletteUnknown = false;
  // What gives the terminal the VGA's palette for the full screen, and what
  // gives its own back; both empty where it is left untouched.
  std::string paletteOn;
  std::string paletteOff;
};

// What the terminal is asked first; nullopt: nothing (it already has all it
// needs, or it is not to be asked).
std::optional<ColourQuestion> FirstQuestion(const ColourSituation& situation);

// Whether the VGA's palette is to be set and checked, after `answers`.
bool TriesVgaPalette(const ColourSituation& situation, const ColourAnswers& answers);

// The decision: `afterSetting` holds the answers to the palette asked again
// after it was set to the VGA's (when TriesVgaPalette said so).
ColourSetup PlanColours(const ColourSituation& situation, const std::optional<ColourAnswers>& answers,
                        const std::optional<ColourAnswers>& afterSetting);

// The palette answers that came after the bound tell, where it was not
// known at start: every entry answered, or (once the last answer is in) the
// terminal's maker; none before. Nothing else is taken from them late: the
// palette is not set then, nor the colour depth changed.
std::optional<Palette16> LatePalette(const ColourAnswers& answers);

// Writes `question` to the terminal and reads its answers from `inputFd`
// (in raw, unechoed modes) until they are finished or `boundMs` passed.
// What was typed meanwhile is appended to `typed`, in order.
ColourAnswers AskTerminal(int inputFd, int outputFd, std::string_view question, int boundMs, std::string& typed);

// The whole conversation: asks, sets and checks the palette where that is
// the way, puts back a palette that did not take, and decides.
ColourSetup LearnColours(const ColourSituation& situation, int inputFd, int outputFd, std::string& typed);

}  // namespace zorblin::platform
