#include "platform/keyboard/keyboard.h"

#include <gtest/gtest.h>

#include "platform/doubles/scripted_keyboard.h"

namespace zorblin::platform {
namespace {

TEST(Keyboard, ExtendedKeysReadAsZeroThenTheirScanCode) {
  ScriptedKeyboard keyboard;
  keyboard.Type(keys::Up).Type("a").Type(keys::Escape);
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), 72);
  EXPECT_EQ(keyboard.ReadKeyCode(), 0x1E61);
  EXPECT_EQ(keyboard.ReadKeyCode(), 0x011B);
  EXPECT_THROW(keyboard.ReadKey(), KeyScriptExhausted);
}

TEST(Keyboard, OnlyTypedAheadKeysAreSeenWithoutWaiting) {
  ScriptedKeyboard keyboard;
  keyboard.Type("x").TypeAhead(keys::Escape);
  EXPECT_FALSE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 'x');
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 27);
}

TEST(Keyboard, DiscardDropsWaitingKeysAndAHalfReadExtendedKey) {
  ScriptedKeyboard keyboard;
  keyboard.TypeAhead(keys::F(1)).TypeAhead(CharacterKey('q')).Type("z");
  EXPECT_EQ(keyboard.ReadKey(), 0);
  keyboard.DiscardWaiting();
  EXPECT_EQ(keyboard.ReadKey(), 'z');
}

// A key with two readings (xterm's 8-bit meta form): a command read takes the
// Alt key, a text read the character; one the code page lacks is no key in
// text, and the text read goes on to the next key.
TEST(Keyboard, AKeyWithTwoReadingsGivesTheAltKeyToCommandsAndTheCharacterToText) {
  const KeyPress eAcute{CharacterKey(130), PcKey{0, 23}};  // U+00E9: Alt-I
  const KeyPress oSlash{std::nullopt, keys::AltX};         // U+00F8
  ScriptedKeyboard keyboard;
  keyboard.Type(eAcute).Type(eAcute).Type(oSlash).Type(oSlash).Type("k");
  EXPECT_EQ(keyboard.ReadKey(KeyUse::Command), 0);
  EXPECT_EQ(keyboard.ReadKey(), 23);
  EXPECT_EQ(keyboard.ReadKeyCode(KeyUse::Text), 130);
  EXPECT_EQ(keyboard.ReadKeyCode(KeyUse::Command), keys::AltX.Code());
  EXPECT_EQ(keyboard.ReadKey(KeyUse::Text), 'k');  // the second U+00F8 is skipped
  EXPECT_TRUE(keyboard.Exhausted());
}

// A character the code page lacks is a key only to a field that holds any
// character; every other read passes over it. An extended key read whole or
// half-read by character code stays one key.
TEST(Keyboard, AFieldThatHoldsAnyCharacterReadsTheCharacterBeyondTheCodePage) {
  const KeyPress zhe = CharacterBeyondCodePage(U'\u0436');
  const KeyPress oSlash = CharacterBeyondCodePage(U'\u00F8', keys::AltX);
  ScriptedKeyboard keyboard;
  keyboard.Type(zhe).Type("a").Type(zhe).Type(keys::Up).Type(oSlash).Type(oSlash).Type(keys::Down).Type(zhe);
  EXPECT_EQ(keyboard.ReadFieldKey(), (FieldKey{PcKey{}, U'\u0436'}));
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 0);  // ж passed over; Up's first half
  EXPECT_EQ(keyboard.ReadFieldKey(), (FieldKey{PcKey{0, 72}}));  // its second half
  EXPECT_EQ(keyboard.ReadKeyCode(KeyUse::Command), keys::AltX.Code());
  EXPECT_EQ(keyboard.ReadFieldKey(), (FieldKey{PcKey{}, U'\u00F8'}));
  EXPECT_EQ(keyboard.ReadFieldKey(), (FieldKey{keys::Down}));
  EXPECT_EQ(keyboard.ReadFieldKey(), (FieldKey{PcKey{}, U'\u0436'}));
  EXPECT_TRUE(keyboard.Exhausted());
}

TEST(Keyboard, ScriptActionsRunWhenTheProgramLooksForAKey) {
  ScriptedKeyboard keyboard;
  int ran = 0;
  keyboard.Then([&] { ++ran; }).Type("k");
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(keyboard.ReadKey(), 'k');
  EXPECT_EQ(ran, 1);
}

TEST(PcKey, CodesOfTheNamedKeys) {
  EXPECT_EQ(keys::Enter.Code(), 0x1C0D);
  EXPECT_EQ(keys::Backspace.Code(), 0x0E08);
  EXPECT_EQ(keys::Tab.Code(), 0x0F09);
  EXPECT_EQ(keys::Insert.Code(), 0x5200);
  EXPECT_EQ(keys::AltF(1).scan, 104);
  EXPECT_EQ(keys::AltF(10).scan, 113);
  EXPECT_EQ(keys::F(10).scan, 68);
  EXPECT_EQ(CharacterKey('Z').Code(), 0x2C5A);
}

}  // namespace
}  // namespace zorblin::platform
