/*
 * Checks the keyboard unit's helpers on a TestSession with a scripted keyboard and a recording
 * speaker. StartKeyboardUnit records the colour in force as the field colour and sets up the two
 * character sets and insert mode. SetCursor, ShowCursor and HideCursor choose a cursor shape and
 * scan lines for colour or monochrome screens. Beep records tones. The key readers are checked
 * against keys typed ahead of a question and keys typed after it.
 */
#include "common/keyboard/key_input.h"

#include <gtest/gtest.h>

#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using platform::CursorShape;
using platform::CursorStyle;
using platform::PcKey;
using Tone = platform::RecordingSpeaker::Tone;
namespace keys = platform::keys;

TEST(KeyboardUnit, StartRecordsTheFieldColourAndAdmitsEveryCodeInSetOne) {
  testing::TestSession t;
  t.session.console.SetTextAttr(0x1E);
  // The colour must be set before StartKeyboardUnit, which records the colour in force at the
  // call.
  StartKeyboardUnit(t.session);
  const auto& unit = t.session.keyboardUnit;
  EXPECT_EQ(unit.fieldAttribute, 0x1E);
  // Set 1 admits all 256 codes and set 2 starts empty; a test adds to set 2 the characters it
  // needs.
  EXPECT_EQ(unit.editCharSets[0].count(), 256U);
  EXPECT_TRUE(unit.editCharSets[1].none());
  EXPECT_FALSE(unit.insertMode);
}

TEST(KeyboardUnit, CursorKindsUseTheScanLinesOfTheScreen) {
  struct Case {
    bool monochrome;
    int kind;
    CursorShape shape;
    int first;
    int last;
  };
  const Case cases[] = {
      {false, 1, CursorShape::Thin, 6, 6},       {false, 2, CursorShape::Underline, 6, 7},
      {false, 3, CursorShape::Large, 2, 7},      {true, 1, CursorShape::Thin, 12, 12},
      {true, 2, CursorShape::Underline, 11, 12}, {true, 3, CursorShape::Large, 2, 12},
  };
  for (const auto& c : cases) {
    testing::TestSession t;
    t.session.console.SetMonochrome(c.monochrome);
    SetCursor(t.session, c.kind);
    const CursorStyle style = t.session.console.Cursor();
    EXPECT_EQ(style.shape, c.shape) << "kind " << c.kind << " monochrome " << c.monochrome;
    EXPECT_EQ(style.firstScanLine, c.first) << "kind " << c.kind << " monochrome " << c.monochrome;
    EXPECT_EQ(style.lastScanLine, c.last) << "kind " << c.kind << " monochrome " << c.monochrome;
    SetCursor(t.session, 0);
    EXPECT_EQ(t.session.console.Cursor().shape, CursorShape::Hidden);
  }
}

TEST(KeyboardUnit, ShowAndHideAreTheThinAndTheHiddenCursor) {
  testing::TestSession t;
  ShowCursor(t.session);
  // ShowCursor gives the same style as kind 1 on a colour screen.
  EXPECT_EQ(t.session.console.Cursor(), (CursorStyle{CursorShape::Thin, 6, 6}));
  HideCursor(t.session);
  EXPECT_EQ(t.session.console.Cursor().shape, CursorShape::Hidden);
  SetCursor(t.session, 7);  // no such kind: the cursor stays as it is
  EXPECT_EQ(t.session.console.Cursor().shape, CursorShape::Hidden);
}

TEST(KeyboardUnit, BeepSoundsTheSpeaker) {
  testing::TestSession t;
  Beep(t.session, 1600, 20);
  Beep(t.session, 450, 15);
  // Each Beep is recorded in order as its two numbers.
  EXPECT_EQ(t.test.speaker.Tones(), (std::vector<Tone>{{1600, 20}, {450, 15}}));
}

TEST(KeyboardUnit, ReadKeyCodeGivesScanCodeHighAndCharacterLow) {
  struct Case {
    PcKey key;
    std::uint16_t code;
  };
  const Case cases[] = {
      {platform::CharacterKey('a'), 0x1E61}, {keys::Enter, 0x1C0D}, {keys::Escape, 0x011B},
      {keys::F(1), 0x3B00},                  {keys::Up, 0x4800},    {keys::AltF(10), 0x7100},
  };
  for (const auto& c : cases) {
    testing::TestSession t;
    t.test.keyboard.Type(c.key);
    EXPECT_EQ(ReadKeyCode(t.session), c.code) << std::hex << c.code;
  }
}

TEST(KeyboardUnit, TheQuestionDiscardDropsKeysTypedAheadButNotThoseTypedAfter) {
  testing::TestSession t;
  // TypeAhead keys are waiting before the question is asked, and Type keys come as if pressed
  // after it. So after the discard, 'n' is the only key left to read.
  t.test.keyboard.TypeAhead(platform::CharacterKey('y')).TypeAhead(keys::Down).Type("n");
  DiscardKeysBeforeQuestion(t.session);
  EXPECT_EQ(ReadCommandKey(t.session), 'n');
  EXPECT_TRUE(t.test.keyboard.Exhausted());
}

TEST(WaitForKeyPress, ReturnsWithTheKeyStillWaiting) {
  testing::TestSession t;
  int actionsRun = 0;
  // The action runs while WaitForKeyPress waits, before the key arrives. The key then stays unread
  // for the next reader.
  t.test.keyboard.Then([&] { ++actionsRun; }).Type("k");
  WaitForKeyPress(t.session);
  EXPECT_EQ(actionsRun, 1);
  EXPECT_TRUE(t.test.machine.keyboard.KeyPressed());
  EXPECT_EQ(t.test.machine.keyboard.ReadKey(), 'k');

  t.test.keyboard.TypeAhead(platform::keys::F(2));
  WaitForKeyPress(t.session);
  // A key typed ahead also ends the wait; it is still unread, with its full code.
  EXPECT_EQ(t.test.machine.keyboard.ReadKeyCode(), 0x3C00);
}

TEST(WaitForKeyPress, KeepsWaitingWhileNoKeyComes) {
  testing::TestSession t;
  // The scripted keyboard reports a wait that no key would ever end.
  EXPECT_THROW(WaitForKeyPress(t.session), platform::KeyScriptExhausted);
  EXPECT_THROW(ReleaseTimeSlice(t.session), platform::KeyScriptExhausted);
}

}  // namespace
}  // namespace zorblin
