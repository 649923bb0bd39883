#include "platform/keyboard/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/console/code_page_437.h"
#include "platform/keyboard/terminal_reports.h"
#include "platform/text/utf8_text.h"

namespace zorblin::platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kLongestEscapeDelayMs = 10000;
// Code page 437's no-break space: no Alt key of a letter (U+00FF is Alt-Backspace).
constexpr std::uint8_t kLastHighByte = 0xFF;

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
KeyModifiers ModifiersOfParameter(int parameter) {
  if (parameter < 2) return {};
  const int bits = parameter - 1;
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0 || (bits & 8) != 0};
}

KeyModifiers Merge(KeyModifiers a, KeyModifiers b) {
  return {a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt};
}

// Keys named by the final letter of ESC [ ... X and ESC O X.
struct LetterKey {
  char final;
  BaseKey key;
};
constexpr std::array<LetterKey, 10> kLetterKeys = {{
    {'A', BaseKey::Up},   {'B', BaseKey::Down}, {'C', BaseKey::Right}, {'D', BaseKey::Left},
    {'H', BaseKey::Home}, {'F', BaseKey::End},  {'P', BaseKey::F1},    {'Q', BaseKey::F2},
    {'R', BaseKey::F3},   {'S', BaseKey::F4},
}};

// Keys named by the number of ESC [ n ~ (vt220 and its descendants; 7 and 8
// are rxvt's Home and End; 23 and 24, F11 and F12 elsewhere, are what the
// Linux console, rxvt and PuTTY send for Shift-F1 and Shift-F2, and 25 and up
// are the vt220's F13.., which terminals of that family send for Shift-F3..).
struct TildeKey {
  int number;
  BaseKey key;
  bool shift;
};
constexpr std::array<TildeKey, 28> kTildeKeys = {{
    {1, BaseKey::Home, false},    {2, BaseKey::Insert, false}, {3, BaseKey::Delete, false},
    {4, BaseKey::End, false},     {5, BaseKey::PageUp, false}, {6, BaseKey::PageDown, false},
    {7, BaseKey::Home, false},    {8, BaseKey::End, false},    {11, BaseKey::F1, false},
    {12, BaseKey::F2, false},     {13, BaseKey::F3, false},    {14, BaseKey::F4, false},
    {15, BaseKey::F5, false},     {17, BaseKey::F6, false},    {18, BaseKey::F7, false},
    {19, BaseKey::F8, false},     {20, BaseKey::F9, false},    {21, BaseKey::F10, false},
    {23, BaseKey::F1, true},      {24, BaseKey::F2, true},     {25, BaseKey::F3, true},
    {26, BaseKey::F4, true},      {28, BaseKey::F5, true},     {29, BaseKey::F6, true},
    {31, BaseKey::F7, true},      {32, BaseKey::F8, true},     {33, BaseKey::F9, true},
    {34, BaseKey::F10, true},
}};

// The keypad in application mode: ESC O and a letter.
struct KeypadKey {
  char final;
  char character;
};
constexpr std::array<KeypadKey, 17> kKeypadKeys = {{
    {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'},
    {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
}};

std::optional<BaseKey> LetterKeyOf(char final) {
  for (const auto& entry : kLetterKeys) {
    if (entry.final == final) return entry.key;
  }
  return std::nullopt;
}

// Parameters "1;5" as numbers; an empty parameter is 0. No value for private
// forms ("<", "=", ">", "?", ":"), which name no key.
std::optional<std::vector<int>> ParseParameters(std::string_view text) {
  std::vector<int> parameters;
  if (text.empty()) return parameters;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(';', start);
    const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int value = 0;
    if (!part.empty()) {
      const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (error != std::errc{} || rest != part.data() + part.size()) return std::nullopt;
    }
    parameters.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parameters;
}

int ParameterAt(const std::vector<int>& parameters, std::size_t index) {
  return index < parameters.size() ? parameters[index] : 0;
}

// rxvt tells the modifiers of ESC [ n ~ keys by the final byte instead.
std::optional<KeyModifiers> RxvtFinalModifiers(char final) {
  switch (final) {
    case '^': return KeyModifiers{false, true, false};
    case '$': return KeyModifiers{true, false, false};
    case '@': return KeyModifiers{true, true, false};
    default: return std::nullopt;
  }
}

bool IsParameterByte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsContinuationByte(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

KeyDecoderSettings KeyDecoderSettingsFor(std::string_view term, std::optional<std::string_view> escapeDelay) {
  KeyDecoderSettings settings;
  settings.escapeDelayMs = kDefaultEscapeDelayMs;
  if (escapeDelay) {
    int value = 0;
    const auto* end = escapeDelay->data() + escapeDelay->size();
    const auto [rest, error] = std::from_chars(escapeDelay->data(), end, value);
    if (error == std::errc{} && rest == end && value >= 0 && value <= kLongestEscapeDelayMs) {
      settings.escapeDelayMs = value;
    }
  }
  settings.dialect = DialectOfTerm(term);
  return settings;
}

KeyDecoder::KeyDecoder(KeyDecoderSettings settings) : settings_(settings) {}

void KeyDecoder::AddSequence(std::string sequence, TerminalKey key) {
  if (sequence.size() < 2 || sequence.front() != kEsc) return;
  sequences_.emplace_back(std::move(sequence), key);
}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastInputMs_ = nowMs;
}

std::string KeyDecoder::TakeReports() {
  std::string reports;
  reports.swap(reports_);
  return reports;
}

std::int64_t KeyDecoder::SettleTime() const {
  const std::string_view bytes = pending_;
  // ESC ESC [ is the Alt form of a sequence.
  const std::string_view rest = bytes.starts_with("\x1b\x1b") ? bytes.substr(1) : bytes;
  // A report has begun once a byte follows its ESC P or ESC ].
  const bool reportBegun = rest.size() > 2 && ReportAt(rest).kind == TerminalReport::Kind::Unfinished;
  const bool sequenceBegun =
      reportBegun || (rest.size() >= 2 && rest[0] == kEsc && (rest[1] == '[' || rest[1] == 'O'));
  const int delay = sequenceBegun ? std::max(settings_.escapeDelayMs, settings_.sequenceDelayMs) : settings_.escapeDelayMs;
  return lastInputMs_ + delay;
}

std::vector<KeyPress> KeyDecoder::TakeKeys(std::int64_t nowMs) {
  std::vector<KeyPress> keys;
  const bool delayOver = nowMs >= SettleTime();
  const std::string_view bytes = pending_;
  std::size_t position = 0;
  while (position < bytes.size()) {
    Step step = Parse(bytes.substr(position));
    if (step.kind == Step::Kind::NeedMore) {
      if (!delayOver) break;
      step = Settle(bytes.substr(position));
    }
    const std::optional<PcKey> meta = step.eightBitMeta ? std::optional(ToPcKey(*step.eightBitMeta)) : std::nullopt;
    if (step.kind == Step::Kind::Key) keys.emplace_back(ToPcKey(step.key), meta);
    if (step.kind == Step::Kind::NoGlyph) keys.emplace_back(std::nullopt, meta, step.beyondCodePage);
    if (step.kind == Step::Kind::Report) reports_.append(bytes.substr(position, step.length));
    position += step.length;
  }
  pending_.erase(0, position);
  return keys;
}

KeyDecoder::Step KeyDecoder::Parse(std::string_view bytes) const {
  bool prefixOfKnown = false;
  for (const auto& [sequence, key] : sequences_) {
    if (bytes.starts_with(sequence)) return {Step::Kind::Key, sequence.size(), key};
    if (std::string_view(sequence).starts_with(bytes)) prefixOfKnown = true;
  }
  if (prefixOfKnown) return {};
  if (bytes.front() == kEsc) return ParseEscape(bytes);
  return ParseText(bytes);
}

// bytes[0] is ESC.
KeyDecoder::Step KeyDecoder::ParseEscape(std::string_view bytes) const {
  if (bytes.size() < 2) return {};
  const char second = bytes[1];
  if (second == '[' || second == 'O') return ParseSequence(bytes);
  if (second == 'P' || second == ']') {
    // An answer of the terminal that came after the question had stopped
    // waiting for it: taken whole, never typed.
    const TerminalReport report = ReportAt(bytes);
    if (report.kind == TerminalReport::Kind::Unfinished) return {};
    if (report.kind != TerminalReport::Kind::None) return {Step::Kind::Report, report.length, {}};
  }
  if (second == kEsc) {
    // ESC ESC [ A is Alt-Up from terminals that prefix the whole sequence;
    // any other second ESC starts a key of its own.
    if (bytes.size() < 3) return {};
    if (bytes[2] != '[' && bytes[2] != 'O') return {Step::Kind::Key, 1, NamedKey(BaseKey::Escape)};
    Step step = ParseSequence(bytes.substr(1));
    if (step.kind == Step::Kind::NeedMore) return step;
    step.key.modifiers.alt = true;
    step.length += 1;
    return step;
  }
  Step step = ParseText(bytes.substr(1));
  if (step.kind == Step::Kind::NeedMore) return step;
  step.length += 1;
  // The Alt came as ESC: bit 7 of what follows is the character's own.
  step.eightBitMeta.reset();
  if (step.kind == Step::Kind::NoGlyph) step.kind = Step::Kind::Skip;
  if (step.kind != Step::Kind::Key) return step;
  if (settings_.dialect == TerminalDialect::LinuxConsole && step.key.base == BaseKey::Tab) {
    step.key.modifiers.shift = true;  // the console's Shift-Tab
  } else {
    step.key.modifiers.alt = true;
  }
  return step;
}

// bytes[0] is ESC, bytes[1] is '[' (CSI) or 'O' (SS3).
KeyDecoder::Step KeyDecoder::ParseSequence(std::string_view bytes) const {
  const bool csi = bytes[1] == '[';
  if (csi && bytes.size() > 2 && (bytes[2] == '?' || bytes[2] == '>')) {
    // Device attributes, the end of a late answer (no key starts so).
    const TerminalReport report = ReportAt(bytes);
    if (report.kind == TerminalReport::Kind::Unfinished) return {};
    if (report.kind == TerminalReport::Kind::DeviceAttributes) return {Step::Kind::Report, report.length, {}};
  }
  if (csi && bytes.size() > 2 && bytes[2] == '[') {
    // The Linux console's F1..F5: ESC [ [ A..E.
    if (bytes.size() < 4) return {};
    const char final = bytes[3];
    if (final >= 'A' && final <= 'E') {
      return {Step::Kind::Key, 4, NamedKey(FunctionKey(final - 'A' + 1))};
    }
    // Any other final byte names no key; a byte that cannot end it starts
    // the next key.
    return {Step::Kind::Skip, IsFinalByte(Byte(final)) ? 4U : 3U, {}};
  }
  std::size_t i = 2;
  while (i < bytes.size() && IsParameterByte(Byte(bytes[i]))) ++i;
  const std::size_t parametersEnd = i;
  // rxvt ends Shift+key with '$', which elsewhere is an intermediate byte.
  if (csi && settings_.dialect == TerminalDialect::Rxvt && i < bytes.size() && bytes[i] == '$') {
    const auto parameters = ParseParameters(bytes.substr(2, parametersEnd - 2));
    const auto key = parameters ? CsiKey('$', *parameters) : std::nullopt;
    if (!key) return {Step::Kind::Skip, i + 1, {}};
    return {Step::Kind::Key, i + 1, *key};
  }
  while (i < bytes.size() && IsIntermediateByte(Byte(bytes[i]))) ++i;
  if (i == bytes.size()) return {};
  if (!IsFinalByte(Byte(bytes[i]))) {
    // Broken off by a byte that cannot be part of it: drop what came so far
    // and let that byte start the next key.
    return {Step::Kind::Skip, i, {}};
  }
  const std::size_t length = i + 1;
  const auto parameters = ParseParameters(bytes.substr(2, parametersEnd - 2));
  if (parametersEnd != i || !parameters) return {Step::Kind::Skip, length, {}};
  const auto key = csi ? CsiKey(bytes[i], *parameters) : Ss3Key(bytes[i], *parameters);
  if (!key) return {Step::Kind::Skip, length, {}};
  return {Step::Kind::Key, length, *key};
}

std::optional<TerminalKey> KeyDecoder::CsiKey(char final, const std::vector<int>& parameters) const {
  const bool rxvt = settings_.dialect == TerminalDialect::Rxvt;
  if (const auto modifiers = rxvt ? RxvtFinalModifiers(final) : std::nullopt) {
    if (parameters.size() != 1) return std::nullopt;
    return TildeKeyOf(parameters[0], *modifiers);
  }
  if (rxvt && final >= 'a' && final <= 'd' && parameters.empty()) {
    // rxvt's Shift+arrow: ESC [ a..d.
    return NamedKey(*LetterKeyOf(static_cast<char>(final - 'a' + 'A')), {true, false, false});
  }
  if (final == '~') {
    return TildeKeyOf(ParameterAt(parameters, 0), ModifiersOfParameter(ParameterAt(parameters, 1)));
  }
  const KeyModifiers modifiers = ModifiersOfParameter(ParameterAt(parameters, 1));
  if (final == 'Z') return NamedKey(BaseKey::Tab, Merge(modifiers, {true, false, false}));
  if (const auto key = LetterKeyOf(final)) return NamedKey(*key, modifiers);
  return std::nullopt;
}

std::optional<TerminalKey> KeyDecoder::TildeKeyOf(int number, KeyModifiers modifiers) const {
  for (const auto& entry : kTildeKeys) {
    if (entry.number == number) return NamedKey(entry.key, Merge(modifiers, {entry.shift, false, false}));
  }
  return std::nullopt;
}

std::optional<TerminalKey> KeyDecoder::Ss3Key(char final, const std::vector<int>& parameters) const {
  if (settings_.dialect == TerminalDialect::Rxvt && final >= 'a' && final <= 'd' && parameters.empty()) {
    // rxvt's Ctrl+arrow: ESC O a..d.
    return NamedKey(*LetterKeyOf(static_cast<char>(final - 'a' + 'A')), {false, true, false});
  }
  // Some terminals put the modifier alone after ESC O (ESC O 5 P).
  const int modifierParameter = parameters.size() == 1 ? parameters[0] : ParameterAt(parameters, 1);
  const KeyModifiers modifiers = ModifiersOfParameter(modifierParameter);
  if (const auto key = LetterKeyOf(final)) return NamedKey(*key, modifiers);
  if (final == 'M') return NamedKey(BaseKey::Enter, modifiers);
  for (const auto& entry : kKeypadKeys) {
    if (entry.final == final) return CharacterOf(Byte(entry.character), modifiers);
  }
  return std::nullopt;
}

// One key that is not an escape sequence: a control byte, an ASCII character
// or a UTF-8 character. bytes[0] is not ESC.
KeyDecoder::Step KeyDecoder::ParseText(std::string_view bytes) const {
  const std::uint8_t first = Byte(bytes.front());
  if (first == 0x7F && input_.deleteIsDel) return {Step::Kind::Key, 1, NamedKey(BaseKey::Delete)};
  switch (first) {
    case '\r': return {Step::Kind::Key, 1, NamedKey(BaseKey::Enter)};
    case '\t': return {Step::Kind::Key, 1, NamedKey(BaseKey::Tab)};
    case 0x08:
    case 0x7F: return {Step::Kind::Key, 1, NamedKey(BaseKey::Backspace)};
    case 0x1B: return {Step::Kind::Key, 1, NamedKey(BaseKey::Escape)};
    default: break;
  }
  if (first < 0x80) return {Step::Kind::Key, 1, CharacterOf(first)};
  if (input_.highBytes) return ParseHighByte(bytes);
  return ParseUtf8(bytes);
}

KeyDecoder::Step KeyDecoder::ParseHighByte(std::string_view bytes) const {
  if (input_.utf8First) {
    // Well-formed UTF-8 (a key or a character cut short) is taken as UTF-8;
    // a byte that cannot start it is the codeset's own.
    const Step step = ParseUtf8(bytes);
    if (step.kind != Step::Kind::Skip || step.length > 1) return step;
  }
  const std::uint8_t byte = Byte(bytes.front());
  const char32_t character = (*input_.highBytes)[byte - 0x80u];
  if (character == 0) return {Step::Kind::Skip, 1, {}};
  std::optional<TerminalKey> meta;
  if (input_.eightBitMetaLetters && byte != kLastHighByte) meta = EightBitMetaKey(byte);
  return CharacterStep(character, 1, meta);
}

KeyDecoder::Step KeyDecoder::CharacterStep(char32_t character, std::size_t length, std::optional<TerminalKey> meta) {
  if (const auto glyph = UnicodeToCp437(character)) {
    return {Step::Kind::Key, length, TerminalKey{BaseKey::Glyph, *glyph, {}}, meta};
  }
  // A control or a character of two columns (or none) has no place in a
  // field's cell.
  const char32_t beyond = TakesOneColumn(character) ? character : 0;
  if (!meta && beyond == 0) return {Step::Kind::Skip, length, {}};
  Step step(Step::Kind::NoGlyph, length, {}, meta);
  step.beyondCodePage = beyond;
  return step;
}

// bytes[0] is 128 or above.
KeyDecoder::Step KeyDecoder::ParseUtf8(std::string_view bytes) const {
  const std::uint8_t first = Byte(bytes.front());
  std::size_t length = 0;
  char32_t code = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    code = first & 0x1Fu;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    code = first & 0x0Fu;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    code = first & 0x07u;
  } else {
    return {Step::Kind::Skip, 1, {}};  // not a UTF-8 lead byte
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {};
    const std::uint8_t next = Byte(bytes[i]);
    if (!IsContinuationByte(next)) return {Step::Kind::Skip, i, {}};
    code = (code << 6) | (next & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool invalid = overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
  if (invalid) return {Step::Kind::Skip, length, {}};
  return CharacterStep(code, length, EightBitMetaKey(code));
}

// What an unfinished key means once nothing more came within the delay.
KeyDecoder::Step KeyDecoder::Settle(std::string_view bytes) const {
  if (input_.highBytes && input_.utf8First && Byte(bytes.front()) >= 0x80) {
    // No UTF-8 after all: a byte of the codeset, typed alone.
    const char32_t character = (*input_.highBytes)[Byte(bytes.front()) - 0x80u];
    if (character == 0) return {Step::Kind::Skip, 1, {}};
    return CharacterStep(character, 1, std::nullopt);
  }
  if (bytes.front() == kEsc) {
    const bool altSequence = bytes.size() > 2 && bytes[1] == kEsc && (bytes[2] == '[' || bytes[2] == 'O');
    if (bytes.size() == 1 || (bytes[1] == kEsc && !altSequence)) return {Step::Kind::Key, 1, NamedKey(BaseKey::Escape)};
    if (bytes.size() == 2 && (bytes[1] == '[' || bytes[1] == 'O' || bytes[1] == 'P' || bytes[1] == ']')) {
      return {Step::Kind::Key, 2, CharacterOf(Byte(bytes[1]), {false, false, true})};  // Alt-[, O, P or ]
    }
  }
  // A sequence or UTF-8 character cut short: nothing can be made of it.
  return {Step::Kind::Skip, bytes.size(), {}};
}

}  // namespace zorblin::platform
