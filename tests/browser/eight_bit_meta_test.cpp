// xterm's 8-bit meta form in each place that reads keys. Behind tmux, screen
// and mosh xterm sends Alt+x as x with bit 7 set (Alt-X as U+00F8, Alt-S as
// U+00F3): where a key is a command it counts as the Alt key, in a text field
// it is the character typed.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/answer_key.h"
#include "browser/echo_list.h"
#include "browser/tagged_window.h"
#include "common/keyboard/line_edit.h"
#include "common/screen/pick_menu.h"
#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

using platform::KeyPress;
using platform::PcKey;
namespace keys = platform::keys;

// The keys as the decoder gives them for these characters (the decoder's
// own tests check that): the code page 437 character, if any, and the Alt key.
struct LatinKey {
  const char* name;
  KeyPress key;
};
const LatinKey kLatinKeys[] = {
    {"U+00F8 (Alt-X)", KeyPress{std::nullopt, keys::AltX}},
    {"U+00F3 (Alt-S)", KeyPress{PcKey{162, 0}, keys::AltS}},
    {"U+00EA (Alt-J)", KeyPress{PcKey{136, 0}, keys::AltJ}},
    {"U+00ED (Alt-M)", KeyPress{PcKey{161, 0}, keys::AltM}},
    {"e acute (Alt-I)", KeyPress{PcKey{130, 0}, PcKey{0, 23}}},
    {"u umlaut (Alt-|)", KeyPress{PcKey{129, 0}, PcKey{0, 43}}},
};

std::vector<std::string> Outcomes(const std::function<std::string(const KeyPress&)>& outcomeOf) {
  std::vector<std::string> outcomes;
  for (const auto& latin : kLatinKeys) outcomes.push_back(outcomeOf(latin.key));
  return outcomes;
}

std::string Named(const std::vector<std::string>& outcomes) {
  std::string text;
  for (std::size_t i = 0; i < outcomes.size(); ++i) text += std::string(kLatinKeys[i].name) + ": " + outcomes[i] + "\n";
  return text;
}

// What the key does in the echo list; with "ze" as `speedSearch`, typed
// first, once the speed search holds that text.
std::string InTheList(const KeyPress& key, const std::string& speedSearch) {
  testing::BrowserFixture f;
  f.SetNumberedEchos(40);
  std::string outcome = "nothing";
  int row = 0;
  f.Keys().Type(speedSearch);
  f.Check([&] {
    for (int r = 1; r <= 17; ++r) {
      if (f.Console().At(3 + r, 6).attr == 0x1F) row = r;
    }
  });
  f.Keys().Type(key);
  f.Check([&] {
    if (testing::ScreenText(f.Console(), 19, 30, 22, 69).find("Search Mode") != std::string::npos) {
      outcome = "search";
    } else if (f.Console().At(3 + row, 6).attr != 0x1F) {
      outcome = "moved";
    } else if (!speedSearch.empty() && testing::RowBytes(f.Console(), 21, 7, 8) != "ZE") {
      outcome = "search text lost";
    }
  });
  f.Keys().Type(keys::Escape).Type(keys::Escape);
  if (testing::BrowserFixture::ExitCodeOf([&] { RunEchoList(f.context); }) == 0) return "quit";
  if (!f.t.test.children.Calls().empty()) return "shell";
  return outcome;
}

TEST(EightBitMeta, InTheListItIsTheAltKey) {
  const std::vector<std::string> expected = {"quit", "search", "shell", "nothing", "nothing", "nothing"};
  EXPECT_EQ(Named(Outcomes([](const KeyPress& key) { return InTheList(key, ""); })), Named(expected));
}

TEST(EightBitMeta, InTheSpeedSearchTextItIsTheCharacterTyped) {
  // None of them is a speed search character: the text stays, nothing else happens.
  const std::vector<std::string> expected(6, "nothing");
  EXPECT_EQ(Named(Outcomes([](const KeyPress& key) { return InTheList(key, "ze"); })), Named(expected));
}

TEST(EightBitMeta, InTheTaggedWindowItIsTheAltKey) {
  const auto outcomeOf = [](const KeyPress& key) -> std::string {
    testing::BrowserFixture f;
    f.Tag({"T1 ", "T2 ", "T3 "});
    f.Keys().Type(key).Type(keys::Escape);
    if (testing::BrowserFixture::ExitCodeOf([&] { EditTaggedList(f.context); }) == 0) return "quit";
    const bool unchanged = f.context.Shown().tagged.Count() == 3 && f.context.Shown().tagged.Slot(3) == "T3 ";
    return unchanged && f.t.test.speaker.Tones().empty() ? "nothing" : "changed the list";
  };
  const std::vector<std::string> expected = {"quit", "nothing", "nothing", "nothing", "nothing", "nothing"};
  EXPECT_EQ(Named(Outcomes(outcomeOf)), Named(expected));
}

TEST(EightBitMeta, InAPickMenuAnAltKeyPicksNoItem) {
  // Items whose first letters are those of the Alt keys, and of the
  // characters typed (code page 437 162, 136, 161, 130, 129 are no letters).
  const auto outcomeOf = [](const KeyPress& key) {
    testing::BrowserFixture f;
    MenuRecord menu;
    menu.items = {"Ivory", "Jade", "Moss", "Sand", "Xenon", "Quit"};
    menu.count = 6;
    menu.hotLetters = true;
    f.t.session.windows.Open({.top = 5, .left = 5, .height = 8, .width = 20, .attr = 7, .frameAttr = 7,
                              .frameStyle = FrameStyle::Single, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                              .explode = false});
    f.Keys().Type(key).Type(keys::Enter);
    PickMenu(f.t.session, menu);
    return "item " + std::to_string(menu.selection);
  };
  const std::vector<std::string> expected(6, "item 1");
  EXPECT_EQ(Named(Outcomes(outcomeOf)), Named(expected));
}

TEST(EightBitMeta, AQuestionTakesItAsAnAltKeyThatAnswersNothing) {
  const auto outcomeOf = [](const KeyPress& key) {
    testing::BrowserFixture f;
    f.Keys().Type(key).Type("n");
    return std::string("answer ") + WaitForAnswer(f.t.session, "\rNY", 'N');
  };
  const std::vector<std::string> expected(6, "answer N");
  EXPECT_EQ(Named(Outcomes(outcomeOf)), Named(expected));
}

TEST(EightBitMeta, TheLineEditorTakesTheCharacterTyped) {
  // U+00F8 has no place in code page 437: in text it is no key at all.
  const auto outcomeOf = [](const KeyPress& key) {
    testing::BrowserFixture f;
    f.Keys().Type(key).Type(keys::Enter);
    const std::string text = LineEdit(f.t.session, 20, "->", "", 1);
    std::string codes;
    for (const char c : text) codes += std::to_string(static_cast<unsigned char>(c)) + " ";
    return "typed " + codes;
  };
  const std::vector<std::string> expected = {"typed ", "typed 162 ", "typed 136 ", "typed 161 ", "typed 130 ",
                                             "typed 129 "};
  EXPECT_EQ(Named(Outcomes(outcomeOf)), Named(expected));
}

}  // namespace
}  // namespace zorblin
