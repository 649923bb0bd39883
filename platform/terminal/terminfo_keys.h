#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard/terminal_key.h"

namespace zorblin::platform {

// The key strings of a terminal's terminfo entry (cursor keys, Home, End,
// PgUp, PgDn, Ins, Del, F1..F10, Shift-Tab, and the extended names of their
// Shift, Alt and Ctrl forms such as kPRV5) that start with ESC, for the key
// decoder. `term` empty means $TERM. Empty when the entry is unknown.
std::vector<std::pair<std::string, TerminalKey>> TerminfoKeySequences(const std::string& term);

}  // namespace zorblin::platform
