#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/cell.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/colour_question.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/full_screen_device.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_profile.h"

struct screen;

namespace zorblin::platform {

class TextConsole;

// The terminal's alternate screen as an output device only (keys are read and
// decoded elsewhere). Curses takes and gives back the terminal, clears it and
// shows the notice; the frames themselves go out through a FrameWriter,
// which sends only the cells that changed. The only place that includes
// curses.
class CursesScreen final : public FullScreenDevice {
 public:
  // From the profile: the escape delay, handed to curses for completeness;
  // the dialect of the cursor shape; how glyphs are sent (ASCII draws lines
  // with the terminal's alternate character set where it has one); how
  // exact the colours may be; TERM for the message when it names no entry.
  explicit CursesScreen(TerminalProfile profile);
  ~CursesScreen() override;
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Takes the terminal: starts curses the first time, otherwise takes it back
  // after Release(). The next frame repaints every cell. False (with a reason)
  // when the terminal cannot be used.
  bool Take(std::string& whyNot) override;
  // Gives the terminal back: the terminal modes set for the full screen
  // undone, the user's cursor shape and the normal screen. `endOfPhase`:
  // the full screen is over for good, so a terminal without an alternate
  // screen is cleared of it. True when it was cleared.
  bool Release(bool endOfPhase = false) override;
  bool Taken() const override { return taken_; }

  // After a window size change: what the terminal measures now.
  void FollowWindowSize() override;
  int Rows() const override;
  int Columns() const override;

  // Shows the console's cells and cursor: the screen rows `rows` (from 1,
  // top to bottom) on the terminal's rows from the top.
  void Draw(const TextConsole& console, const std::vector<int>& rows) override;
  // Shows a notice in place of the screen (the terminal is too small).
  void DrawNotice(const std::vector<std::string>& lines) override;
  void Bell() override;

  // What leaves the full-screen phase: the terminal modes set for it undone,
  // attributes off, the user's cursor, the normal screen (or a cleared one
  // where the terminal has none). Prepared for the signal handlers.
  const std::string& UndoSequence() const override { return undo_; }
  // Whether the terminal keeps the user's screen apart from ours.
  bool HasAlternateScreen() const override { return alternateScreen_; }
  void Resume() override;
  std::string TakeTypedAhead() override;
  // A palette not known at start, told by answers that came late: pairs
  // that do not read in it are drawn in the nearest colour that does.
  bool TakeLateAnswers(std::string_view answers) override;

 private:
  void Start();
  // Whether erasing fills cells in the current background colour.
  bool BackgroundColourErase() const;
  void DefineColours();
  // Asks the terminal about its colours where the environment and the
  // terminfo entry leave it to its own palette (once, at the first start).
  void LearnTerminalColours(bool ansi);
  TerminalSpelling SpellingOfTerminal() const;
  // The writer's looks: through the colour pairs as curses defines them (a
  // pair that does not read in a known palette in the nearest colour that
  // does), or at a greater depth the PC colours themselves.
  void SetWriterLooks();
  // Curses clears the terminal to the normal colour; the writer starts from that.
  void Clear();
  // Whatever the writer changed put back as curses left it, before curses
  // writes again.
  void HandBackToCurses();
  void ShowCursor(bool visible, std::string& out);
  void SendTerminalModes();

  TerminalProfile profile_;
  // What was learnt of the terminal's colours, and the keys typed meanwhile.
  ColourSetup colours_;
  std::string typedAhead_;
  AnswerReader lateAnswers_;
  bool paletteShown_ = false;  // the terminal shows the VGA's palette
  ::screen* screen_ = nullptr;
  bool taken_ = false;
  ColourMode colourMode_ = ColourMode::Monochrome;
  int pairs_ = 0;
  std::array<CellLook, 256> looks_{};
  std::string undo_;
  FrameWriter writer_;
  FrameWriter::Frame frame_{};
  // False when the terminal may show something the writer does not know of.
  bool drawnValid_ = false;
  std::string civis_;
  std::string cnorm_;
  // The keypad in application mode and xterm's "meta sends escape", in the
  // order they are set, and their undo in reverse order.
  std::string modesOn_;
  std::string modesOff_;
  bool modesSent_ = false;
  bool alternateScreen_ = true;
  std::string clearAtEnd_;  // empty where the terminal has an alternate screen
  std::string clearBeforeLeaving_;  // empty where it has none
  bool cursorVisible_ = false;
  bool cursorKnown_ = false;  // false: visibility and shape must be sent again
  CursorShape shapeSent_ = CursorShape::Hidden;
};

}  // namespace zorblin::platform
