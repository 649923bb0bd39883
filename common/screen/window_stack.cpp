#include "common/screen/window_stack.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/console/text_console.h"
#include "platform/keyboard/keyboard.h"

namespace zorblin {

namespace {

using platform::Cell;
using platform::Rect;
using platform::TextConsole;

constexpr std::uint8_t kScreenAttr = TextAttribute(platform::kLightGrey, platform::kBlack);  // window 0's colour
constexpr std::size_t kMaxTitleLength = 80;

// Corners top left, top right, bottom left, bottom right, then the vertical
// and the horizontal line, in code page 437.
struct FrameGlyphs {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

// In the order of FrameStyle, from Single.
constexpr std::array<FrameGlyphs, 8> kFrameStyles = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4},  // single
    {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD},  // double
    {0xD5, 0xB8, 0xD4, 0xBE, 0xB3, 0xCD},  // double across, single down
    {0xD6, 0xB7, 0xD3, 0xBD, 0xBA, 0xC4},  // single across, double down
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // full block
    {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},  // light shade
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // medium shade
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},  // dark shade
}};

// A value outside the styles draws the frame as blanks: the box keeps its
// size.
FrameGlyphs FrameOf(FrameStyle style) {
  const int number = static_cast<int>(style);
  if (number < 1 || number > static_cast<int>(kFrameStyles.size())) return {' ', ' ', ' ', ' ', ' ', ' '};
  return kFrameStyles[static_cast<std::size_t>(number - 1)];
}

bool HasShadow(ShadowKind kind) {
  return static_cast<int>(kind) >= static_cast<int>(ShadowKind::RecolourLeft) &&
         static_cast<int>(kind) <= static_cast<int>(ShadowKind::DarkShadeRight);
}
// The kinds alternate: left, right, left, ...
bool ShadowOnTheLeft(ShadowKind kind) { return static_cast<int>(kind) % 2 == 1; }
bool ShadowRecolours(ShadowKind kind) { return kind == ShadowKind::RecolourLeft || kind == ShadowKind::RecolourRight; }

// The glyph a filling shadow puts in its cells: each pair of kinds after the
// recolouring ones has its own.
std::uint8_t ShadowFill(ShadowKind kind) {
  static constexpr std::array<std::uint8_t, 4> kFills = {0xDB, 0xB0, 0xB1, 0xB2};
  return kFills[static_cast<std::size_t>((static_cast<int>(kind) - static_cast<int>(ShadowKind::BlockLeft)) / 2)];
}

Rect BoxOf(const WindowSpec& layout) {
  return {layout.left, layout.top, layout.left + layout.width - 1, layout.top + layout.height - 1};
}

Rect ClipToScreen(Rect area) {
  return {std::max(area.left, 1), std::max(area.top, 1), std::min(area.right, TextConsole::kColumns),
          std::min(area.bottom, TextConsole::kRows)};
}

// The cells one cell within the frame, as far as they are on the screen. An
// empty result is refused by the console, which then keeps its output area.
Rect InsideOf(const WindowSpec& layout) {
  const Rect box = BoxOf(layout);
  return ClipToScreen({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
}

// The box, and with a shadow the two columns beside it and the row below.
Rect CoveredArea(const WindowSpec& layout) {
  Rect area = BoxOf(layout);
  if (HasShadow(layout.shadowKind)) {
    if (ShadowOnTheLeft(layout.shadowKind)) {
      area.left -= 2;
    } else {
      area.right += 2;
    }
    area.bottom += 1;
  }
  return ClipToScreen(area);
}

// Only the part of the box on the screen is drawn.
void DrawBox(TextConsole& console, Rect box, std::uint8_t attr, std::uint8_t frameAttr, const FrameGlyphs& frame) {
  const Rect visible = ClipToScreen(box);
  for (int row = visible.top; row <= visible.bottom; ++row) {
    const bool top = row == box.top;
    const bool bottom = row == box.bottom;
    for (int column = visible.left; column <= visible.right; ++column) {
      const bool left = column == box.left;
      const bool right = column == box.right;
      Cell cell{' ', attr};
      if (top || bottom) {
        cell = {frame.horizontal, frameAttr};
        if (left) cell.glyph = top ? frame.topLeft : frame.bottomLeft;
        if (right) cell.glyph = top ? frame.topRight : frame.bottomRight;
      } else if (left || right) {
        cell = {frame.vertical, frameAttr};
      }
      console.Put(row, column, cell);
    }
  }
}

void ShadeCell(TextConsole& console, int row, int column, const WindowSpec& layout) {
  Cell cell = console.At(row, column);
  cell.attr = layout.shadowAttr;
  if (!ShadowRecolours(layout.shadowKind)) cell = Cell{ShadowFill(layout.shadowKind), cell.attr};
  console.Put(row, column, cell);
}

// The shadow is the two columns beside the box over its full height, plus the
// row below the box moved two columns towards the same side. Cells off the
// screen are skipped.
void DrawShadow(TextConsole& console, const WindowSpec& layout) {
  if (!HasShadow(layout.shadowKind)) return;
  const Rect box = BoxOf(layout);
  const int shift = ShadowOnTheLeft(layout.shadowKind) ? -2 : 2;
  const int firstSideColumn = shift < 0 ? box.left - 2 : box.right + 1;
  const Rect areas[] = {
      {firstSideColumn, box.top, firstSideColumn + 1, box.bottom},
      {box.left + shift, box.bottom + 1, box.right + shift, box.bottom + 1},
  };
  for (const Rect& area : areas) {
    const Rect visible = ClipToScreen(area);
    for (int row = visible.top; row <= visible.bottom; ++row) {
      for (int column = visible.left; column <= visible.right; ++column) ShadeCell(console, row, column, layout);
    }
  }
}

}  // namespace

WindowStack::WindowStack(platform::TextConsole& console, platform::Clock& clock, platform::Keyboard& keyboard)
    : console_(console), clock_(clock), keyboard_(keyboard) {}

void WindowStack::Init() {
  // The cursor stays where the program found it: it becomes window 0's.
  const int row = console_.CursorRow();
  const int column = console_.CursorColumn();
  windows_.clear();
  console_.SetWindow(Rect{});
  console_.GotoXY(column, row);
  console_.SetTextAttr(kScreenAttr);
}

void WindowStack::Open(const WindowSpec& layout) {
  if (Count() >= kMaxWindows) {
    console_.WriteLine("Too many windows!");
    return;
  }
  OpenedWindow window;
  window.layout = layout;
  window.saved = CoveredArea(layout);
  for (int row = window.saved.top; row <= window.saved.bottom; ++row) {
    for (int column = window.saved.left; column <= window.saved.right; ++column) {
      window.savedCells.push_back(console_.At(row, column));
    }
  }
  window.belowCursorX = console_.WhereX();
  window.belowCursorY = console_.WhereY();
  window.belowAttr = TopAttr();
  windows_.push_back(std::move(window));

  if (layout.explode && explodeStepMs_ > 0) Grow(layout);
  DrawBox(console_, BoxOf(layout), layout.attr, layout.frameAttr, FrameOf(layout.frameStyle));
  DrawShadow(console_, layout);

  console_.SetWindow(InsideOf(layout));
  console_.SetTextAttr(layout.attr);
}

// The box grows from its centre, 3 columns and 1 row a step; the last step
// is the full box, drawn by the caller. Each step is shown on a schedule that
// ends within kMaxGrowthMs, so a late wake-up shortens the next pause instead
// of adding up; past the limit, or once a key is waiting, the growth stops
// and the full box follows at once.
void WindowStack::Grow(const WindowSpec& layout) {
  std::vector<Rect> steps;
  int width = std::min(layout.width, 2);
  int height = std::min(layout.height, 2);
  for (;;) {
    width = std::min(layout.width, width + 3);
    height = std::min(layout.height, height + 1);
    if (width == layout.width && height == layout.height) break;
    const int top = layout.top + (layout.height - height) / 2;
    const int left = layout.left + (layout.width - width) / 2;
    steps.push_back({left, top, left + width - 1, top + height - 1});
  }
  const auto count = static_cast<std::int64_t>(steps.size());
  const std::int64_t growthMs = std::min<std::int64_t>(count * explodeStepMs_, kMaxGrowthMs);
  const FrameGlyphs frame = FrameOf(layout.frameStyle);
  const std::int64_t start = clock_.SteadyMs();
  for (std::int64_t step = 0; step < count; ++step) {
    const std::int64_t now = clock_.SteadyMs();
    if (now - start >= kMaxGrowthMs || keyboard_.KeyPressed()) return;
    DrawBox(console_, steps[static_cast<std::size_t>(step)], layout.attr, layout.frameAttr, frame);
    const std::int64_t nextDue = start + growthMs * (step + 1) / count;
    clock_.Delay(static_cast<int>(std::max<std::int64_t>(0, nextDue - now)));
  }
}

void WindowStack::Close() {
  if (windows_.empty()) {
    console_.WriteLine("No windows left!");
    return;
  }
  const OpenedWindow window = std::move(windows_.back());
  windows_.pop_back();

  std::size_t next = 0;
  for (int row = window.saved.top; row <= window.saved.bottom; ++row) {
    for (int column = window.saved.left; column <= window.saved.right; ++column) {
      console_.Put(row, column, window.savedCells[next++]);
    }
  }
  console_.SetWindow(windows_.empty() ? Rect{} : InsideOf(windows_.back().layout));
  console_.SetTextAttr(window.belowAttr);
  console_.GotoXY(window.belowCursorX, window.belowCursorY);
}

void WindowStack::CloseAll() {
  while (!windows_.empty()) Close();
}

void WindowStack::Title(int position, std::uint8_t attr, std::string_view text) {
  if (position < 1 || position > 6) return;
  text = text.substr(0, std::min(text.size(), kMaxTitleLength));
  const Rect box = TopBox();
  const int length = static_cast<int>(text.size());
  const int row = position <= 3 ? box.top : box.bottom;
  int column = box.left + 2;
  switch ((position - 1) % 3) {
    case 1:
      column = box.left + box.Width() / 2 - length / 2;
      break;
    case 2:
      column = box.left + box.Width() - 3 - length + 1;  // the last character at left + width - 3
      break;
    default:
      break;
  }
  for (char c : text) console_.Put(row, column++, Cell{static_cast<std::uint8_t>(c), attr});
}

platform::Rect WindowStack::TopBox() const { return windows_.empty() ? Rect{} : BoxOf(windows_.back().layout); }

std::uint8_t WindowStack::TopAttr() const { return windows_.empty() ? kScreenAttr : windows_.back().layout.attr; }

}  // namespace zorblin
