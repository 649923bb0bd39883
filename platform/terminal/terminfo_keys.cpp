/*
 * Collects the key strings of a terminfo entry for the key decoder. A fixed table pairs capability
 * names with the keys they stand for. TerminfoKeySequences loads the entry with setupterm, keeps
 * each string that begins with ESC, then frees the entry and makes the previously current terminal
 * current again. A curses screen already set up therefore keeps its own entry across the call.
 */
#include "platform/terminal/terminfo_keys.h"

#include <unistd.h>

#include <array>

// Last: term.h defines macros with everyday names (lines, columns, ...).
#include <curses.h>
#include <term.h>

namespace zorblin::platform {

namespace {
// One row of the table: the terminfo capability name looked up, and the key its string produces.
struct KeyCapability {
  const char* name;
  TerminalKey key;
};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrl{false, true, false};
// The array size must equal the number of entries listed, which is 51. A longer list does not
// compile. A shorter one leaves trailing entries value-initialized with no capability name.
const std::array<KeyCapability, 51> kKeyCapabilities = {{
    {"kcuu1", NamedKey(BaseKey::Up)},       {"kcud1", NamedKey(BaseKey::Down)},
    {"kcub1", NamedKey(BaseKey::Left)},     {"kcuf1", NamedKey(BaseKey::Right)},
    {"khome", NamedKey(BaseKey::Home)},     {"kend", NamedKey(BaseKey::End)},
    {"kpp", NamedKey(BaseKey::PageUp)},     {"knp", NamedKey(BaseKey::PageDown)},
    {"kich1", NamedKey(BaseKey::Insert)},   {"kdch1", NamedKey(BaseKey::Delete)},
    {"kcbt", NamedKey(BaseKey::Tab, {true, false, false})},
    {"kf1", NamedKey(BaseKey::F1)},         {"kf2", NamedKey(BaseKey::F2)},
    {"kf3", NamedKey(BaseKey::F3)},         {"kf4", NamedKey(BaseKey::F4)},
    {"kf5", NamedKey(BaseKey::F5)},         {"kf6", NamedKey(BaseKey::F6)},
    {"kf7", NamedKey(BaseKey::F7)},         {"kf8", NamedKey(BaseKey::F8)},
    {"kf9", NamedKey(BaseKey::F9)},         {"kf10", NamedKey(BaseKey::F10)},
    // Extended names (ncurses' convention: the digit is xterm's modifier
    // parameter, 2 Shift, 3 Alt, 5 Ctrl). The numbered kf13.. are left out:
    // terminals disagree on which modified key each one is.
    {"kPRV", NamedKey(BaseKey::PageUp, kShift)},    {"kNXT", NamedKey(BaseKey::PageDown, kShift)},
    {"kHOM", NamedKey(BaseKey::Home, kShift)},      {"kEND", NamedKey(BaseKey::End, kShift)},
    {"kPRV3", NamedKey(BaseKey::PageUp, kAlt)},     {"kNXT3", NamedKey(BaseKey::PageDown, kAlt)},
    {"kHOM3", NamedKey(BaseKey::Home, kAlt)},       {"kEND3", NamedKey(BaseKey::End, kAlt)},
    {"kIC3", NamedKey(BaseKey::Insert, kAlt)},      {"kDC3", NamedKey(BaseKey::Delete, kAlt)},
    {"kUP3", NamedKey(BaseKey::Up, kAlt)},          {"kDN3", NamedKey(BaseKey::Down, kAlt)},
    {"kLFT3", NamedKey(BaseKey::Left, kAlt)},       {"kRIT3", NamedKey(BaseKey::Right, kAlt)},
    {"kPRV5", NamedKey(BaseKey::PageUp, kCtrl)},    {"kNXT5", NamedKey(BaseKey::PageDown, kCtrl)},
    {"kHOM5", NamedKey(BaseKey::Home, kCtrl)},      {"kEND5", NamedKey(BaseKey::End, kCtrl)},
    {"kIC5", NamedKey(BaseKey::Insert, kCtrl)},     {"kDC5", NamedKey(BaseKey::Delete, kCtrl)},
    {"kUP5", NamedKey(BaseKey::Up, kCtrl)},         {"kDN5", NamedKey(BaseKey::Down, kCtrl)},
    {"kLFT5", NamedKey(BaseKey::Left, kCtrl)},      {"kRIT5", NamedKey(BaseKey::Right, kCtrl)},
    {"kri", NamedKey(BaseKey::Up, kShift)},         {"kind", NamedKey(BaseKey::Down, kShift)},
    {"kLFT", NamedKey(BaseKey::Left, kShift)},      {"kRIT", NamedKey(BaseKey::Right, kShift)},
    {"kDC", NamedKey(BaseKey::Delete, kShift)},     {"kIC", NamedKey(BaseKey::Insert, kShift)},
}};
}  // namespace

std::vector<std::pair<std::string, TerminalKey>> TerminfoKeySequences(const std::string& term) {
  std::vector<std::pair<std::string, TerminalKey>> sequences;
  // setupterm makes the entry it loads the current one, so the caller's current terminal is kept
  // to be put back on every path.
  TERMINAL* const previous = cur_term;
  int status = 0;
  // An empty term passes nullptr so setupterm reads $TERM. Passing &status makes setupterm return
  // an error for an unknown entry instead of printing a message and ending the program.
  if (setupterm(term.empty() ? nullptr : term.c_str(), STDOUT_FILENO, &status) != OK) {
    set_curterm(previous);
    return sequences;
  }
  for (const auto& capability : kKeyCapabilities) {
    const char* value = tigetstr(capability.name);
    // tigetstr gives null for an absent capability and (char*)-1 for a name that is not a string
    // capability. Strings not starting with ESC, such as a single control byte, are skipped.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1) || value[0] != '\x1b') continue;
    // The std::string copies the bytes here, before del_curterm frees the entry that owns them.
    sequences.emplace_back(value, capability.key);
  }
  // set_curterm restores the previous terminal and returns the one just loaded, which del_curterm
  // then frees.
  del_curterm(set_curterm(previous));
  return sequences;
}

}  // namespace zorblin::platform
