#pragma once

#include <cstdint>
#include <string_view>

namespace zorblin::platform {

// Where terminals disagree with xterm in ways that matter to us.
enum class TerminalDialect : std::uint8_t {
  // xterm and everything that follows it (tmux, screen, libvterm, ...).
  Xterm,
  // The Linux console: Shift-Tab sends ESC Tab, and the cursor shape is set
  // with ESC [ ? n c instead of DECSCUSR.
  LinuxConsole,
  // rxvt and rxvt-unicode: the modifiers of the grey keys and function keys
  // are told by the final byte (ESC [ 5 ^ is Ctrl-PgUp, $ Shift, @ Ctrl+Shift).
  Rxvt,
};

constexpr TerminalDialect DialectOfTerm(std::string_view term) {
  if (term.starts_with("linux")) return TerminalDialect::LinuxConsole;
  if (term.starts_with("rxvt")) return TerminalDialect::Rxvt;
  return TerminalDialect::Xterm;
}

}  // namespace zorblin::platform
