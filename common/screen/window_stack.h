#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/console/cell.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace platform {
class TextConsole;
class Clock;
class Keyboard;
}  // namespace platform

// The colour byte of a foreground (0-15) and a background colour (0-7); a
// blinking foreground adds kBlinkBit.
constexpr std::uint8_t TextAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>(foreground + 16 * background);
}
inline constexpr std::uint8_t kBlinkBit = 0x80;

// The lines or blocks of code page 437 a window's frame is drawn with.
enum class FrameStyle {
  Single = 1,    // single lines
  Double,        // double lines
  DoubleAcross,  // double across, single down
  DoubleDown,    // single across, double down
  Block,         // full blocks
  LightShade,
  MediumShade,
  DarkShade,
};

// A window's shadow: the two columns beside the box on the left or on the
// right, and the row below it moved two columns towards the same side. The
// first two only recolour the cells under them; the others fill them with a
// full block or a shade.
enum class ShadowKind {
  None = 0,
  RecolourLeft,
  RecolourRight,
  BlockLeft,
  BlockRight,
  LightShadeLeft,
  LightShadeRight,
  MediumShadeLeft,
  MediumShadeRight,
  DarkShadeLeft,
  DarkShadeRight,
};

// What OpenWindow is given: the box with its frame (rows top .. top+height-1,
// columns left .. left+width-1), its colours, frame style, shadow and
// whether it grows from its centre.
struct WindowSpec {
  int top = 1;
  int left = 1;
  int height = 3;
  int width = 3;
  std::uint8_t attr = platform::kLightGrey;
  std::uint8_t frameAttr = platform::kLightGrey;
  FrameStyle frameStyle = FrameStyle::Single;
  std::uint8_t shadowAttr = 0;
  ShadowKind shadowKind = ShadowKind::None;
  bool explode = false;
};

// The stack of framed text windows. Window 0 is the whole screen; above it up
// to 30 windows, each saving the cells it covers (shadow included) and giving
// them back when it closes. Only the top window is written to: its inside is
// the console's output window.
class WindowStack {
 public:
  static constexpr int kMaxWindows = 30;

  // A growing window takes at most this long, however many steps it has.
  static constexpr int kMaxGrowthMs = 40;

  WindowStack(platform::TextConsole& console, platform::Clock& clock, platform::Keyboard& keyboard);

  // InitWindows: window 0 is the whole screen in colour 7; the cursor as the
  // program found it is window 0's cursor.
  void Init();
  // OpenWindow. With 30 windows open it writes "Too many windows!" and opens
  // nothing.
  void Open(const WindowSpec& layout);
  // CloseWindow. With none open it writes "No windows left!".
  void Close();
  // Closes every open window.
  void CloseAll();
  // WindowTitle: text on the top window's frame at position 1-3 (top: left,
  // centre, right) or 4-6 (bottom); the cursor stays.
  void Title(int position, std::uint8_t attr, std::string_view text);

  int Count() const { return static_cast<int>(windows_.size()); }
  // The top window's box (window 0: the whole screen).
  platform::Rect TopBox() const;
  // The top window's inside colour (window 0: 7).
  std::uint8_t TopAttr() const;

  // The pause between the steps of a growing window, shortened so that the
  // growth stays within kMaxGrowthMs; 0 draws it at once (tests, and
  // terminals where it only slows things down). A window is drawn at once
  // too when a key is waiting: the sysop is ahead of the screen.
  void SetExplodeStepDelay(int milliseconds) { explodeStepMs_ = milliseconds; }

 private:
  struct OpenedWindow {
    WindowSpec layout;
    platform::Rect saved;                   // the area whose cells were saved
    std::vector<platform::Cell> savedCells;  // row by row
    int belowCursorX = 1;                   // the cursor of the window below
    int belowCursorY = 1;
    std::uint8_t belowAttr = platform::kLightGrey;  // the inside colour of the window below
  };

  platform::TextConsole& console_;
  platform::Clock& clock_;
  platform::Keyboard& keyboard_;
  std::vector<OpenedWindow> windows_;
  int explodeStepMs_ = 0;

  void Grow(const WindowSpec& layout);
};

}  // namespace zorblin
