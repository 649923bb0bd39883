#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorblin::platform {

// What a terminal writes into its input when it is asked something rather
// than typed at: device attributes (ESC [ ? ... c, ESC [ > ... c), control
// strings (ESC P ... ESC \: the answers to DECRQSS, XTGETTCAP, XTVERSION)
// and operating system commands (ESC ] n ; ... BEL or ESC \: the palette's
// colours). Such a report is never a key; the keyboard drops one that comes
// late, and the question asked at start takes its answers out of what was
// typed meanwhile.
struct TerminalReport {
  enum class Kind : std::uint8_t {
    None,        // the bytes do not start a report
    Unfinished,  // they start one whose end has not come yet
    DeviceAttributes,
    ControlString,
    OperatingSystemCommand,
  };
  Kind kind = Kind::None;
  std::size_t length = 0;  // the whole report, when finished
  // What stands between the introducer and the terminator: "?64;1;2",
  // "1$r0;38:2::1:2:3m", "4;1;rgb:cdcd/0000/0000".
  std::string_view body;
};

// The report at the start of `bytes`. Alt-Shift-P (ESC P) and Alt-] (ESC ])
// start a report only when a byte follows that no key would send there: a
// parameter for a control string, a digit for an operating system command.
TerminalReport ReportAt(std::string_view bytes);

}  // namespace zorblin::platform
