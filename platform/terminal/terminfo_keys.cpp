#include "platform/terminal/terminfo_keys.h"

#include <unistd.h>

#include <array>

// Last: term.h defines macros with everyday names (lines, columns, ...).
#include <curses.h>
#include <term.h>

namespace zorblin::platform {

namespace {
struct KeyCapability {
  const char* name;
  TerminalKey key;
};
const std::array<KeyCapability, 21> kKeyCapabilities = {{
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
}};
}  // namespace

std::vector<std::pair<std::string, TerminalKey>> TerminfoKeySequences(const std::string& term) {
  std::vector<std::pair<std::string, TerminalKey>> sequences;
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(term.empty() ? nullptr : term.c_str(), STDOUT_FILENO, &status) != OK) {
    set_curterm(previous);
    return sequences;
  }
  for (const auto& capability : kKeyCapabilities) {
    const char* value = tigetstr(capability.name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1) || value[0] != '\x1b') continue;
    sequences.emplace_back(value, capability.key);
  }
  del_curterm(set_curterm(previous));
  return sequences;
}

}  // namespace zorblin::platform
