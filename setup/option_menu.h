#pragma once

#include "common/screen/pick_menu.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

// The setup program's option menus all look alike: `count` items, the first
// highlighted, a light green bar over the text and a cell each side, no hot
// letters.
inline MenuRecord OptionMenu(int count) {
  MenuRecord menu;
  menu.count = count;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = platform::kLightGreen;
  menu.hotLetterAttr = platform::kBlack;
  menu.barStyle = BarStyle::AroundText;
  menu.hotLetters = false;
  return menu;
}

}  // namespace zorblin
