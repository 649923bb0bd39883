#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/screen/window_stack.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

struct Session;

// How the current item is marked: not at all (hot letters alone choose), by a
// bar over the whole row, by a bar over its text and one cell each side, or
// by a marker before it.
enum class BarStyle { None = 0, WholeRow, AroundText, Marker };

// A multiple choice shown in the top window: item i stands centred on inside
// row i.
struct MenuRecord {
  std::array<std::string, 10> items;  // items 1..10 at index 0..9, 40 characters each
  int count = 0;
  int defaultItem = 1;
  int selection = 0;             // in: 0 starts at the default; out: the choice (1-based)
  std::uint8_t barAttr = TextAttribute(platform::kBlack, platform::kLightGrey);
  std::uint8_t hotLetterAttr = platform::kWhite;
  BarStyle barStyle = BarStyle::WholeRow;
  bool hotLetters = false;
};

// Lets the user choose an item: Up/Left and Down/Right step with wrap-around,
// ENTER takes the highlighted item, a hot letter takes its item at once, ESC
// takes the last item.
void PickMenu(Session& session, MenuRecord& menu);

}  // namespace zorblin
