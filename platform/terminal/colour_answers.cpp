/*
 * Builds the colour questions sent to a terminal and parses its replies. AnswerReader::Feed
 * buffers incoming bytes, hands each ESC-led stretch to ReportAt, and sorts every complete report
 * into ColourAnswers through Take. Bytes that are not part of a report become typed bytes, kept in
 * arrival order. Finish must be called once the wait ends so that an unfinished tail is handed
 * back as typed. ParseXColour reads OSC 4 colour specs, and PaletteSetting writes them in the same
 * rgb: form.
 */
#include "platform/terminal/colour_answers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/keyboard/terminal_reports.h"

namespace zorblin::platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kStringTerminator = "\x1b\\";
constexpr std::string_view kPrimaryAttributes = "\x1b[c";
constexpr std::string_view kSecondaryAttributes = "\x1b[>c";
// A direct colour no palette holds: what comes back tells what became of it.
constexpr std::string_view kDirectColourProbe = "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[m";

// xterm's and PuTTY's answers to ESC [ > c.
constexpr std::string_view kXtermMaker = ">41;";
constexpr std::string_view kPuttyMaker = ">0;136;";

// The whole text must be a decimal number: "", "3x" or an overflow give nothing, while a leading
// minus is accepted, hence the range check of entries.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> HexComponent(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  // Scaled from 4, 8, 12 or 16 bits to 8.
  const int top = (1 << (4 * static_cast<int>(digits.size()))) - 1;
  return (value * 255 + top / 2) / top;
}

// The DECRQSS answer to "m": "1$r" and the attributes, in any of the
// spellings terminals use for a direct colour (38;2;r;g;b, 38:2:r:g:b,
// 38:2::r:g:b).
void TakeAttributesReadBack(std::string_view body, ColourAnswers& answers) {
  // Only a valid DECRQSS reply ("1$r") counts; any other reply leaves both flags false.
  if (!body.starts_with("1$r")) return;
  std::string parameters(body.substr(3));
  // Colons become semicolons so one search covers every spelling: "38:2::1:2:3" becomes
  // "38;2;;1;2;3".
  std::replace(parameters.begin(), parameters.end(), ':', ';');
  const auto has = [&](std::string_view part) { return parameters.find(part) != std::string::npos; };
  // Checked first, so a kept direct colour wins over any 38;5 mention.
  if (has("38;2;1;2;3") || has("38;2;;1;2;3")) {
    answers.directColour = true;
  } else if (has("38;5;")) {
    answers.colours256 = true;
  }
}

// "4;n;rgb:..." as OSC 4 answers it.
void TakePaletteEntry(std::string_view body, ColourAnswers& answers) {
  if (!body.starts_with("4;")) return;
  body.remove_prefix(2);
  const std::size_t separator = body.find(';');
  if (separator == std::string_view::npos) return;
  // For "4;3;rgb:..." the entry is 3; entries outside 0..15 are dropped, and a repeated entry
  // overwrites the earlier one.
  const auto entry = Number(body.substr(0, separator));
  if (!entry || *entry < 0 || *entry >= 16) return;
  if (const auto colour = ParseXColour(body.substr(separator + 1))) {
    answers.palette[static_cast<std::size_t>(*entry)] = colour;
  }
}

}  // namespace

std::string QuestionBytes(const ColourQuestion& question) {
  std::string bytes;
  if (question.directColour) bytes += kDirectColourProbe;
  if (question.palette) {
    for (int entry = 0; entry < 16; ++entry) bytes += "\x1b]4;" + std::to_string(entry) + ";?\x1b\\";
  }
  if (question.maker) bytes += kSecondaryAttributes;
  // Appended unconditionally, so every question, even an empty one, has an answer that ends the
  // wait.
  bytes += kPrimaryAttributes;
  return bytes;
}

std::string PaletteSetting(const Palette16& palette) {
  std::string bytes;
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    char colour[32];
    // Two hex digits a component, which ParseXColour reads back unchanged (top 255).
    std::snprintf(colour, sizeof colour, "rgb:%02x/%02x/%02x", palette[entry].red, palette[entry].green,
                  palette[entry].blue);
    bytes += "\x1b]4;" + std::to_string(entry) + ";" + colour + std::string(kStringTerminator);
  }
  return bytes;
}

std::optional<Palette16> ColourAnswers::WholePalette() const {
  Palette16 whole{};
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    // A palette with any entry missing counts as unknown as a whole.
    if (!palette[entry]) return std::nullopt;
    whole[entry] = *palette[entry];
  }
  return whole;
}

std::optional<Rgb> ParseXColour(std::string_view text) {
  if (!text.starts_with("rgb:")) return std::nullopt;
  text.remove_prefix(4);
  std::array<int, 3> components{};
  for (std::size_t i = 0; i < components.size(); ++i) {
    // The first two components end at a slash and the last takes the rest, so "rgb:ff/00/00/11"
    // fails on "00/11".
    const std::size_t end = i + 1 < components.size() ? text.find('/') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const auto value = HexComponent(text.substr(0, end));
    if (!value) return std::nullopt;
    components[i] = *value;
    // min keeps the last component from removing past the end.
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return Rgb{components[0], components[1], components[2]};
}

void AnswerReader::Feed(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t position = 0;
  while (position < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(position);
    if (rest.front() != kEsc) {
      typed_ += rest.front();
      ++position;
      continue;
    }
    // Too short to tell an answer cut in two from a key: wait for more.
    if (rest.size() < 3) break;
    const TerminalReport report = ReportAt(rest);
    if (report.kind == TerminalReport::Kind::Unfinished) break;
    if (report.kind == TerminalReport::Kind::None) {
      // A key that starts with ESC: typed, and read by the keyboard.
      typed_ += rest.front();
      ++position;
      continue;
    }
    Take(report.body, report.kind == TerminalReport::Kind::DeviceAttributes,
         report.kind == TerminalReport::Kind::ControlString);
    position += report.length;
  }
  // Only the consumed prefix is dropped; an unfinished report stays for the next call.
  pending_.erase(0, position);
}

void AnswerReader::Finish() {
  // Whatever never became a whole answer is given back as typed, after the bytes already typed.
  typed_ += pending_;
  pending_.clear();
}

std::string AnswerReader::TakeTyped() {
  std::string typed;
  typed.swap(typed_);
  return typed;
}

void AnswerReader::Take(std::string_view body, bool attributes, bool controlString) {
  if (attributes) {
    // The primary answer starts with '?' and the secondary with '>', so only the primary ends the
    // wait.
    if (body.starts_with('?')) answers_.finished = true;
    if (body.starts_with(kXtermMaker)) answers_.maker = KnownPalette::Xterm;
    if (body.starts_with(kPuttyMaker)) answers_.maker = KnownPalette::Putty;
  } else if (controlString) {
    TakeAttributesReadBack(body, answers_);
  } else {
    TakePaletteEntry(body, answers_);
  }
}

}  // namespace zorblin::platform
