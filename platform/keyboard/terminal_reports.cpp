#include "platform/keyboard/terminal_reports.h"

namespace zorblin::platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\a';
// Longer than any answer asked for; what runs on past it is no answer.
constexpr std::size_t kLongestReport = 512;

bool IsParameterOrIntermediate(char c) { return c >= 0x20 && c <= 0x3F; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TerminalReport Unfinished() { return {TerminalReport::Kind::Unfinished, 0, {}}; }

// The string from `start` up to ESC \ (or BEL, where `belEnds`).
TerminalReport StringReport(std::string_view bytes, std::size_t start, bool belEnds, TerminalReport::Kind kind) {
  for (std::size_t i = start; i < bytes.size() && i < kLongestReport; ++i) {
    if (belEnds && bytes[i] == kBel) return {kind, i + 1, bytes.substr(start, i - start)};
    if (bytes[i] != kEsc) continue;
    if (i + 1 == bytes.size()) return Unfinished();
    // Any other ESC breaks the string off: what follows is no part of it.
    if (bytes[i + 1] != '\\') return {};
    return {kind, i + 2, bytes.substr(start, i - start)};
  }
  return bytes.size() >= kLongestReport ? TerminalReport{} : Unfinished();
}

// ESC [ ? or ESC [ >: parameters up to the final 'c'.
TerminalReport AttributesReport(std::string_view bytes) {
  for (std::size_t i = 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == 'c') return {TerminalReport::Kind::DeviceAttributes, i + 1, bytes.substr(2, i - 2)};
    if (!IsDigit(c) && c != ';') return {};
  }
  return Unfinished();
}

}  // namespace

TerminalReport ReportAt(std::string_view bytes) {
  if (bytes.size() < 3 || bytes[0] != kEsc) {
    // Too short to tell: a report may begin, or a key.
    const bool mayBegin = bytes.size() == 2 && bytes[0] == kEsc && (bytes[1] == 'P' || bytes[1] == ']');
    return mayBegin ? Unfinished() : TerminalReport{};
  }
  switch (bytes[1]) {
    case '[':
      if (bytes[2] == '?' || bytes[2] == '>') return AttributesReport(bytes);
      return {};
    case 'P':
      if (!IsParameterOrIntermediate(bytes[2])) return {};
      return StringReport(bytes, 2, false, TerminalReport::Kind::ControlString);
    case ']':
      if (!IsDigit(bytes[2])) return {};
      return StringReport(bytes, 2, true, TerminalReport::Kind::OperatingSystemCommand);
    default:
      return {};
  }
}

}  // namespace zorblin::platform
