#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyboard/input_bytes.h"
#include "platform/keyboard/pc_key.h"
#include "platform/keyboard/terminal_key.h"
#include "platform/tty/terminal_dialect.h"

namespace zorblin::platform {

struct KeyDecoderSettings {
  // How long a lone ESC waits for the rest of a sequence before it counts
  // as the Esc key, in milliseconds.
  int escapeDelayMs = 25;
  TerminalDialect dialect = TerminalDialect::Xterm;
  // How long a sequence that has begun (ESC [ or ESC O came) waits for its
  // final byte: over ssh the rest of a key may come much later than a lone
  // ESC is allowed to wait.
  int sequenceDelayMs = 400;
  friend bool operator==(const KeyDecoderSettings&, const KeyDecoderSettings&) = default;
};

// The settings for a TERM value and an ESCDELAY value (milliseconds; unset or
// not a number keeps 25).
KeyDecoderSettings KeyDecoderSettingsFor(std::string_view term, std::optional<std::string_view> escapeDelay);

// Turns the bytes a terminal sends into PC keys. It does no I/O: bytes are
// fed with the clock value (milliseconds, any steady origin) at which they
// were read, and keys are taken out at a given clock value, so that a lone
// ESC becomes the Esc key only once the escape delay has passed without more
// bytes.
//
// - CSI (ESC [) and SS3 (ESC O) sequences in their xterm forms, with the
//   modifier parameter (ESC [ 1 ; 5 F is Ctrl-End, ESC [ 5 ; 5 ~ Ctrl-PgUp),
//   the vt220 tilde keys (ESC [ n ~), the Linux console's ESC [ [ A..E
//   for F1..F5 and rxvt's modifier finals (ESC [ 5 ^, ESC [ 2 $, ESC [ a).
// - Alt+key is ESC followed at once by the key (ESC x is Alt-X).
// - A sequence that names no key is dropped whole, up to its final byte; it
//   is never typed as characters.
// - UTF-8 becomes code page 437; a character the code page lacks is no PC
//   key (see KeyPress): it may be xterm's 8-bit meta form of an Alt key, and
//   one that takes a column is kept for fields that hold any character.
// - ESC [ 23 ~ and ESC [ 24 ~ (F11, F12) are Shift-F1 and Shift-F2: the PC
//   programs know no F11 or F12, and several terminals (the Linux console,
//   rxvt, PuTTY) send these for Shift-F1 and Shift-F2.
// - Terminals that send another encoding are read by their InputBytes.
class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderSettings settings = {});

  // Adds a sequence that names a key (e.g. from the terminal's terminfo
  // entry); such sequences are recognised before the built-in forms.
  // Sequences that do not start with ESC are ignored.
  void AddSequence(std::string sequence, TerminalKey key);
  // How typed bytes that are not UTF-8 are read (code page 437 terminals, a
  // locale of another codeset).
  void SetInputBytes(InputBytes input) { input_ = std::move(input); }

  // Bytes read from the terminal at clock value `nowMs`.
  void Feed(std::string_view bytes, std::int64_t nowMs);
  // The keys that are complete at clock value `nowMs`, oldest first.
  std::vector<KeyPress> TakeKeys(std::int64_t nowMs);

  // The terminal's answers that came among the keys (after the question at
  // start had stopped waiting for them), whole, in order, taken out. They
  // are never keys.
  std::string TakeReports();

  // True while bytes wait for the rest of a sequence.
  bool Waiting() const { return !pending_.empty(); }
  // While Waiting(): the clock value from which TakeKeys settles them even
  // if nothing more arrives.
  // A lone ESC settles after the escape delay, a begun sequence after the
  // longer of the escape and sequence delays.
  std::int64_t SettleTime() const;

 private:
  struct Step {
    // NoGlyph: a character the code page lacks. It is no key in code page
    // text; it may stand for an Alt key where keys are commands, and a field
    // that holds any character takes it.
    // Report: a terminal's answer, kept for TakeReports.
    enum class Kind : std::uint8_t { Key, NoGlyph, Skip, Report, NeedMore };
    Step() = default;
    Step(Kind k, std::size_t n, TerminalKey typed = {}, std::optional<TerminalKey> meta = std::nullopt)
        : kind(k), length(n), key(typed), eightBitMeta(meta) {}
    Kind kind = Kind::NeedMore;
    std::size_t length = 0;
    TerminalKey key{};
    std::optional<TerminalKey> eightBitMeta;
    char32_t beyondCodePage = 0;  // NoGlyph's character, when a field can hold it
  };

  Step Parse(std::string_view bytes) const;
  Step ParseEscape(std::string_view bytes) const;
  Step ParseSequence(std::string_view bytes) const;
  Step ParseText(std::string_view bytes) const;
  Step ParseUtf8(std::string_view bytes) const;
  // A byte of 128..255 by the InputBytes table.
  Step ParseHighByte(std::string_view bytes) const;
  std::optional<TerminalKey> CsiKey(char final, const std::vector<int>& parameters) const;
  // ESC [ number ~ (or an rxvt modifier final) with the modifiers held.
  std::optional<TerminalKey> TildeKeyOf(int number, KeyModifiers modifiers) const;
  std::optional<TerminalKey> Ss3Key(char final, const std::vector<int>& parameters) const;
  Step Settle(std::string_view bytes) const;
  // A typed character of `length` bytes: its glyph's key, or NoGlyph.
  static Step CharacterStep(char32_t character, std::size_t length, std::optional<TerminalKey> meta);

  KeyDecoderSettings settings_;
  InputBytes input_;
  std::vector<std::pair<std::string, TerminalKey>> sequences_;
  std::string pending_;
  std::string reports_;
  std::int64_t lastInputMs_ = 0;
};

}  // namespace zorblin::platform
