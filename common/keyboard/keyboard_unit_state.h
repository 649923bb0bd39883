#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/console/pc_colours.h"

namespace zorblin {

// The state of the keyboard unit that lives for the whole run.
struct KeyboardUnitState {
  bool insertMode = false;            // LineEdit starts in overwrite mode
  std::uint8_t fieldAttribute = platform::kLightGrey;  // LineEdit's field colour
  std::array<std::bitset<256>, 4> editCharSets{};  // set n at index n-1
};

}  // namespace zorblin
