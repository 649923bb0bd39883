#include "platform/keyboard/input_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keyboard/key_decoder.h"

namespace zorblin::platform {
namespace {

std::string Codes(const std::vector<PcKey>& keys) {
  std::string out;
  for (const auto& key : keys) {
    if (!out.empty()) out += ' ';
    out += std::to_string(key.character) + "/" + std::to_string(key.scan);
  }
  return out.empty() ? "(no key)" : out;
}

// A decoder set up as the program sets it up for a code page 437 terminal.
KeyDecoder BbsDecoder() {
  KeyDecoder decoder(KeyDecoderSettingsFor("syncterm", std::nullopt));
  decoder.SetInputBytes(CodePage437InputBytes());
  for (auto& [sequence, key] : BbsKeySequences()) decoder.AddSequence(sequence, key);
  return decoder;
}

// The keys as text reads them (a character the code page lacks is none).
std::vector<PcKey> Decode(KeyDecoder decoder, std::string_view bytes, std::int64_t settleAfterMs = 0) {
  decoder.Feed(bytes, 1000);
  std::vector<PcKey> keys;
  for (const KeyPress& press : decoder.TakeKeys(1000 + settleAfterMs)) {
    if (press.typed) keys.push_back(*press.typed);
  }
  return keys;
}

std::string GlyphKey(std::uint8_t glyph) { return std::to_string(glyph) + "/0"; }

// What SyncTERM sends for the keys the programs use (its key switch in
// src/syncterm/term.c), and what they must arrive as.
struct BbsKey {
  const char* bytes;
  PcKey expected;
};
const std::vector<BbsKey> kSyncTermKeys = {
    {"\x1b[A", keys::Up},           {"\x1b[B", keys::Down},          {"\x1b[D", keys::Left},
    {"\x1b[C", keys::Right},        {"\x1b[H", keys::Home},          {"\x1b[K", keys::End},
    {"\x1b[V", keys::PageUp},       {"\x1b[U", keys::PageDown},      {"\x1b[@", keys::Insert},
    {"\x7f", keys::Delete},         {"\x08", keys::Backspace},       {"\r", keys::Enter},
    {"\t", keys::Tab},              {"\x1b[Z", keys::ShiftTab},      {"\x1bOP", keys::F(1)},
    {"\x1bOQ", keys::F(2)},         {"\x1bOt", keys::F(5)},          {"\x1b[11~", keys::F(1)},
    {"\x1b[12~", keys::F(2)},       {"\x1b[21~", keys::F(10)},       {"\x1b[11;2~", keys::ShiftF(1)},
    {"\x1b[12;2~", keys::ShiftF2},  {"\x1b[11;3~", keys::AltF(1)},   {"\x1b[21;3~", keys::AltF(10)},
    {"\x1bx", keys::AltX},          {"\x1bs", keys::AltS},           {"\x16", keys::CtrlV},
};

TEST(BbsInput, EveryKeySyncTermSendsGivesItsPcCode) {
  for (const auto& key : kSyncTermKeys) {
    EXPECT_EQ(Codes(Decode(BbsDecoder(), key.bytes)), Codes({key.expected})) << key.bytes + 1;
  }
  // One after another in one read, as a fast typist or a paste sends them.
  std::string all;
  std::vector<PcKey> expected;
  for (const auto& key : kSyncTermKeys) {
    all += key.bytes;
    expected.push_back(key.expected);
  }
  EXPECT_EQ(Codes(Decode(BbsDecoder(), all)), Codes(expected));
}

TEST(BbsInput, BytesAbove127AreCodePage437Glyphs) {
  // é, Ç, ü as code page bytes, and bytes that would be broken UTF-8.
  EXPECT_EQ(Codes(Decode(BbsDecoder(), "\x82\x80\x81")), GlyphKey(0x82) + " " + GlyphKey(0x80) + " " + GlyphKey(0x81));
  EXPECT_EQ(Codes(Decode(BbsDecoder(), "\xE9")), GlyphKey(0xE9));  // Θ, not a UTF-8 lead byte waiting
  const std::string a = Codes(Decode(KeyDecoder(), "a"));
  const std::string b = Codes(Decode(KeyDecoder(), "b"));
  EXPECT_EQ(Codes(Decode(BbsDecoder(), "a\xFF" "b")), a + " " + GlyphKey(0xFF) + " " + b);
}

TEST(LocaleInput, ASingleByteCodesetIsReadThroughItsTable) {
  KeyDecoder latin1;
  latin1.SetInputBytes(LocaleInputBytes("ISO-8859-1"));
  EXPECT_EQ(Codes(Decode(latin1, "\xE9\xC7\xFC")), GlyphKey(130) + " " + GlyphKey(128) + " " + GlyphKey(129));
  // ISO-8859-15 has the euro sign at 0xA4, which code page 437 lacks: no key.
  KeyDecoder latin9;
  latin9.SetInputBytes(LocaleInputBytes("ISO-8859-15"));
  EXPECT_EQ(Codes(Decode(latin9, "\xA4\xE9")), GlyphKey(130));
  // DEL stays Backspace outside the BBS terminals.
  EXPECT_EQ(Codes(Decode(latin1, "\x7f")), Codes({keys::Backspace}));
}

TEST(LocaleInput, TheCLocaleTakesUtf8WhereWellFormedAndLatin1Otherwise) {
  KeyDecoder c;
  c.SetInputBytes(LocaleInputBytes("ANSI_X3.4-1968"));
  EXPECT_EQ(Codes(Decode(c, "\xC3\xA9")), GlyphKey(130));     // é from a UTF-8 terminal
  EXPECT_EQ(Codes(Decode(c, "\xE9x")), GlyphKey(130) + " " + Codes(Decode(KeyDecoder(), "x")));  // from Latin-1
  // Typed alone, the Latin-1 byte looks like the start of UTF-8: it is a key
  // once nothing more comes.
  EXPECT_EQ(Codes(Decode(c, "\xE9")), "(no key)");
  EXPECT_EQ(Codes(Decode(c, "\xE9", 1000)), GlyphKey(130));
  // A UTF-8 locale changes nothing.
  EXPECT_FALSE(LocaleInputBytes("UTF-8").highBytes);
}

// What a field that holds any character reads of the bytes: a key as
// "character/scan", a character beyond code page 437 as U+XXXX.
std::string FieldKeys(KeyDecoder decoder, std::string_view bytes, std::int64_t settleAfterMs = 0) {
  decoder.Feed(bytes, 1000);
  std::string out;
  for (const KeyPress& press : decoder.TakeKeys(1000 + settleAfterMs)) {
    if (!out.empty()) out += ' ';
    if (press.typed) {
      out += Codes({*press.typed});
    } else if (press.beyondCodePage != 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(press.beyondCodePage));
      out += code;
    } else {
      out += "(none)";
    }
  }
  return out.empty() ? "(no key)" : out;
}

KeyDecoder LocaleDecoder(std::string_view codeset) {
  KeyDecoder decoder;
  decoder.SetInputBytes(LocaleInputBytes(codeset));
  return decoder;
}

TEST(FieldInput, ACharacterBeyondCodePage437ComesAsItselfWhereItTakesOneColumn) {
  struct Case {
    const char* what;
    KeyDecoder decoder;
    std::string bytes;
    std::string keys;
  };
  const Case cases[] = {
      {"Cyrillic from a UTF-8 terminal", KeyDecoder(), "\xD0\x96\xD1\x8F", "U+0416 U+044F"},
      {"a letter code page 437 has stays its glyph", KeyDecoder(), "\xC3\xA9", GlyphKey(130)},
      {"a wide character and a combining mark take no cell", KeyDecoder(), "\xE4\xB8\xAD\xCC\x81x",
       Codes({CharacterKey('x')})},
      {"a control of the upper half is none", KeyDecoder(), "\xC2\x85", "(no key)"},
      {"U+00F8 is a character too, beside its Alt key", KeyDecoder(), "\xC3\xB8", "U+00F8"},
      {"Alt with a Cyrillic letter is no key", KeyDecoder(), "\x1b\xD0\x96", "(no key)"},
      {"a KOI8-R terminal", LocaleDecoder("KOI8-R"), "\xF6\xC1", "U+0416 U+0430"},
      {"a CP1251 terminal", LocaleDecoder("CP1251"), "\xC6\xE0", "U+0416 U+0430"},
      {"an ISO-8859-15 terminal's euro sign", LocaleDecoder("ISO-8859-15"), "\xA4", "U+20AC"},
      {"the C locale takes UTF-8 Cyrillic", LocaleDecoder("ANSI_X3.4-1968"), "\xD0\x96", "U+0416"},
      {"a code page 437 terminal's bytes are all glyphs", BbsDecoder(), "\xE9\xFF", GlyphKey(0xE9) + " " + GlyphKey(0xFF)},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldKeys(c.decoder, c.bytes), c.keys) << c.what;
}

}  // namespace
}  // namespace zorblin::platform
