/*
 * Decides how colours are shown, asking the terminal only when asking is allowed and the depth is
 * TerminalPalette. LearnColours sends FirstQuestion, waits in AskTerminal, and, when
 * TriesVgaPalette holds, sets the VGA palette and asks the palette again to see whether it took.
 * PlanColours turns the answers into a ColourSetup. Keys typed during either wait are appended to
 * typed in order.
 */
#include "platform/terminal/colour_question.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/clock/monotonic_ms.h"
#include "platform/tty/write_all.h"

namespace zorblin::platform {

namespace {

bool SameColour(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

bool ShowsPalette(const ColourAnswers& answers, const Palette16& palette) {
  const auto whole = answers.WholePalette();
  if (!whole) return false;
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    if (!SameColour((*whole)[entry], palette[entry])) return false;
  }
  return true;
}

}  // namespace

std::optional<ColourQuestion> FirstQuestion(const ColourSituation& situation) {
  if (!situation.mayAsk || situation.depth != ColourDepth::TerminalPalette) return std::nullopt;
  ColourQuestion question;
  // When the user chose a palette, PlanColours ignores directColour anyway, so that probe is not
  // sent.
  question.directColour = !situation.ownPaletteChosen;
  question.palette = true;
  // The maker only serves as a fallback palette, and a named palette already gives one.
  question.maker = !situation.namedPalette.has_value();
  return question;
}

bool TriesVgaPalette(const ColourSituation& situation, const ColourAnswers& answers) {
  // A whole palette is required because it is what gets written back when the VGA palette does not
  // take; LearnColours dereferences it there.
  return !situation.ownPaletteChosen && answers.finished && !answers.directColour && answers.WholePalette();
}

ColourSetup PlanColours(const ColourSituation& situation, const std::optional<ColourAnswers>& answers,
                        const std::optional<ColourAnswers>& afterSetting) {
  ColourSetup setup;
  setup.depth = situation.depth;
  if (setup.depth != ColourDepth::TerminalPalette) return setup;
  // Order of preference: kept direct colour, then a VGA palette the terminal took, then the
  // 256-colour palette.
  if (answers && !situation.ownPaletteChosen) {
    if (answers->directColour) {
      setup.depth = ColourDepth::Direct;
      return setup;
    }
    const auto own = answers->WholePalette();
    // Every entry of the re-read palette must match exactly; a palette that took only in part does
    // not count.
    if (own && afterSetting && ShowsPalette(*afterSetting, VgaPalette())) {
      setup.depth = ColourDepth::VgaPalette;
      setup.paletteOn = PaletteSetting(VgaPalette());
      // The entries as they were, not OSC 104's defaults: a theme set by
      // OSC 4 (base16-shell) survives.
      setup.paletteOff = PaletteSetting(*own);
      return setup;
    }
    if (answers->colours256) {
      setup.depth = ColourDepth::Palette256;
      return setup;
    }
  }
  // Fallbacks in order: the answered palette, the maker's known palette, the named palette;
  // paletteUnknown is set when none applies.
  if (answers) {
    if (const auto own = answers->WholePalette()) {
      setup.ownPalette = own;
    } else if (answers->maker) {
      setup.ownPalette = PaletteOf(*answers->maker);
    }
  }
  if (!setup.ownPalette && situation.namedPalette) setup.ownPalette = PaletteOf(*situation.namedPalette);
  setup.paletteUnknown = !setup.ownPalette;
  return setup;
}

std::optional<Palette16> LatePalette(const ColourAnswers& answers) {
  if (const auto whole = answers.WholePalette()) return whole;
  // The maker's palette stands in only once all answers are in, since the whole palette could
  // still arrive until then.
  if (answers.finished && answers.maker) return PaletteOf(*answers.maker);
  return std::nullopt;
}

ColourAnswers AskTerminal(int inputFd, int outputFd, std::string_view question, int boundMs, std::string& typed) {
  AnswerReader reader;
  WriteAll(outputFd, question);
  // One deadline for the whole wait: a poll cut short by a signal or a partial read resumes with
  // only the time that is left.
  const std::int64_t deadline = MonotonicMs() + boundMs;
  std::array<char, 1024> bytes{};
  while (!reader.Answers().finished) {
    const std::int64_t left = deadline - MonotonicMs();
    if (left <= 0) break;
    pollfd input{inputFd, POLLIN, 0};
    const int ready = ::poll(&input, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // A timeout or a poll error ends the wait with whatever has been parsed.
    if (ready <= 0) break;
    const ssize_t n = ::read(inputFd, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // hung up: the keyboard finds out
    reader.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(n)));
  }
  // Called on every exit from the loop, so an answer cut off by the deadline ends up with the
  // typed bytes.
  reader.Finish();
  typed += reader.TakeTyped();
  return reader.Answers();
}

ColourSetup LearnColours(const ColourSituation& situation, int inputFd, int outputFd, std::string& typed) {
  const auto question = FirstQuestion(situation);
  if (!question) return PlanColours(situation, std::nullopt, std::nullopt);
  const ColourAnswers answers = AskTerminal(inputFd, outputFd, QuestionBytes(*question), kAnswerBoundMs, typed);
  std::optional<ColourAnswers> afterSetting;
  if (TriesVgaPalette(situation, answers)) {
    ColourQuestion again;
    again.palette = true;
    afterSetting = AskTerminal(inputFd, outputFd, PaletteSetting(VgaPalette()) + QuestionBytes(again),
                               kAnswerBoundMs, typed);
  }
  ColourSetup setup = PlanColours(situation, answers, afterSetting);
  // A palette that did not take (or took only in part) is put back.
  if (afterSetting && setup.depth != ColourDepth::VgaPalette) WriteAll(outputFd, PaletteSetting(*answers.WholePalette()));
  return setup;
}

}  // namespace zorblin::platform
