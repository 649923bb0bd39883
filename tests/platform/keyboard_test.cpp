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

bool IsFunctionKey(PcKey key) { return key.Extended() && key.scan >= keys::F(1).scan && key.scan <= keys::F(10).scan; }

TEST(Keyboard, ChosenDiscardDropsOnlyThePickedKeysAndAPickedHalfReadKey) {
  ScriptedKeyboard keyboard;
  keyboard.TypeAhead(keys::F(2)).TypeAhead(keys::F(1)).TypeAhead(CharacterKey('q')).TypeAhead(keys::Up).Type("z");
  EXPECT_EQ(keyboard.ReadKey(), 0);  // F2 half read: its scan code is picked too
  keyboard.DiscardWaitingIf(IsFunctionKey);
  EXPECT_EQ(keyboard.ReadKey(), 'q');
  EXPECT_EQ(keyboard.ReadKey(), 0);  // Up half read: kept
  keyboard.DiscardWaitingIf(IsFunctionKey);
  EXPECT_EQ(keyboard.ReadKey(), 72);
  EXPECT_EQ(keyboard.ReadKey(), 'z');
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
