/*
 * Checks LineEdit, the one-line field editor, on a TestSession whose scripted keyboard can run an
 * action between keys, so a test can read the screen and cursor while an edit is under way.
 * EditorSession prepares the colours and the cursor position. EditCases lists keys with the text,
 * beeps and masked result they should give, and the same cases drive both a plain field and a
 * masked one. Other tests check colours, the move to the next row near column 79, cursor shapes,
 * insert mode kept between edits, and fields that give code page 437 bytes or UTF-8.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "common/keyboard/key_input.h"
#include "common/keyboard/line_edit.h"
#include "platform/text/utf8_text.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using platform::CursorShape;
using platform::PcKey;
using testing::RowBytes;
using testing::RowColours;
using testing::ScreenText;
using Tone = platform::RecordingSpeaker::Tone;
namespace keys = platform::keys;

// Keys builds one key list from a mix of keys and strings, in the order given. Each string
// character becomes a character key, and the fold expression calls the matching Append for every
// part.
void Append(std::vector<PcKey>& out, PcKey key) { out.push_back(key); }
void Append(std::vector<PcKey>& out, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) out.push_back(platform::CharacterKey(static_cast<std::uint8_t>(*c)));
}
template <typename... Parts>
std::vector<PcKey> Keys(Parts... parts) {
  std::vector<PcKey> out;
  (Append(out, parts), ...);
  return out;
}

constexpr std::uint8_t kOrdinary = 0x07;
constexpr std::uint8_t kField = 0x70;
constexpr int kRow = 5;

// A session whose field colour is black on grey and whose ordinary colour is
// grey on black, the cursor at column 1 of row 5: with the prompt "->" the
// field starts in column 4.
struct EditorSession {
  // The field colour must be in force when StartKeyboardUnit records it. The ordinary colour is
  // set afterwards, so the prompt and the finished field are drawn in it.
  EditorSession() {
    t.session.console.SetTextAttr(kField);
    StartKeyboardUnit(t.session);
    t.session.console.SetTextAttr(kOrdinary);
    t.session.console.GotoXY(1, kRow);
  }
  std::string Edit(int width, std::string_view defaultText, int setNumber = 1) {
    // The prompt "->" and a blank take three columns, so from column 1 the field starts in column
    // 4.
    return LineEdit(t.session, width, "->", defaultText, setNumber);
  }
  testing::TestSession t;
};

struct EditCase {
  const char* what;
  const char* defaultText;
  bool insertMode;
  std::vector<PcKey> keys;
  const char* result;
  // Every beep these cases count is the same tone; setNumber 2 uses a set that the test fills with
  // 'd' alone.
  int beeps = 0;
  int setNumber = 1;
  // A masked field given the default as a stored secret replaces it rather
  // than editing it: its result where that differs (none: the same).
  const char* maskedResult = nullptr;
  int maskedBeeps = -1;  // -1: as `beeps`
};

std::vector<EditCase> EditCases() {
  // A character typed first replaces the default, while a movement key first keeps the default for
  // editing. Every test using these cases gives a width of 10. In a masked field any edit drops
  // the stored secret: End then "de" gives "de", and Backspace at the start clears it without a
  // beep.
  return {
      {"enter at once keeps the default", "abc", false, Keys(keys::Enter), "abc"},
      {"a first letter replaces the default", "abc", false, Keys("x", keys::Enter), "x"},
      {"end first, then typing appends", "abc", false, Keys(keys::End, "de", keys::Enter), "abcde", 0, 1, "de"},
      {"home first, then overwriting", "abc", false, Keys(keys::Home, "X", keys::Enter), "Xbc", 0, 1, "X"},
      {"home first, then inserting", "abc", true, Keys(keys::Home, "X", keys::Enter), "Xabc", 0, 1, "X"},
      {"left steps back", "abc", false, Keys(keys::End, keys::Left, keys::Left, "X", keys::Enter), "aXc", 0, 1, "X"},
      {"left stops at the start", "abc", false, Keys(keys::Left, keys::Left, "X", keys::Enter), "Xbc", 0, 1, "X"},
      {"right stops after the end", "abc", false, Keys(keys::Right, keys::Right, keys::Right, keys::Right, keys::Right,
                                                       "X", keys::Enter), "abcX", 0, 1, "X"},
      {"escape after editing gives the default", "abc", false, Keys(keys::End, "zz", keys::Escape), "abc"},
      {"backspace at the first position beeps", "abc", false, Keys(keys::Backspace, keys::Enter), "abc", 1, 1, "", 0},
      {"backspace at the end removes the last", "abc", false, Keys(keys::End, keys::Backspace, keys::Enter), "ab", 0, 1,
       ""},
      {"backspace in the middle", "abc", false, Keys(keys::End, keys::Left, keys::Backspace, keys::Enter), "ac", 0, 1,
       ""},
      {"delete first keeps the rest of the default", "abc", false, Keys(keys::Delete, keys::Enter), "bc", 0, 1, ""},
      {"delete past the end does nothing", "abc", false, Keys(keys::End, keys::Delete, keys::Enter), "abc", 0, 1, ""},
      {"delete on an empty field does nothing", "", false, Keys(keys::Delete, keys::Enter), ""},
      {"overwrite stops at a full field", "", false, Keys("0123456789A", keys::Enter), "0123456789", 1},
      {"insert refuses a full field in the middle", "0123456789", true,
       Keys(keys::Home, keys::Right, "X", keys::Enter), "0123456789", 1, 1, "X", 0},
      {"insert mode pushes the rest right", "abc", true, Keys(keys::End, keys::Left, "XY", keys::Enter), "abXYc", 0, 1,
       "XY"},
      {"tab ends keeping the text", "abc", false, Keys(keys::End, "d", keys::Tab), "abcd", 0, 1, "d"},
      {"up ends keeping the text", "abc", false, Keys("new", keys::Up), "new"},
      {"a function key ends keeping the text", "abc", false, Keys(keys::Home, "A", keys::F(1)), "Abc", 0, 1, "A"},
      {"page down ends keeping the text", "abc", false, Keys(keys::PageDown), "abc"},
      {"a character outside the set beeps", "abc", false, Keys("x", keys::Enter), "abc", 1, 2},
      {"a refused first key keeps the default", "abc", false, Keys("x", keys::End, "d", keys::Enter), "abcd", 1, 2, "d"},
  };
}

TEST(LineEdit, KeysEditTheField) {
  for (const auto& c : EditCases()) {
    EditorSession editor;
    // Only 'd' is admitted to set 2, so 'x' is refused with a beep in those cases.
    if (c.setNumber == 2) editor.t.session.keyboardUnit.editCharSets[1].set('d');
    editor.t.session.keyboardUnit.insertMode = c.insertMode;
    for (PcKey key : c.keys) editor.t.test.keyboard.Type(key);
    EXPECT_EQ(editor.Edit(10, c.defaultText, c.setNumber), c.result) << c.what;
    EXPECT_TRUE(editor.t.test.keyboard.Exhausted()) << c.what << ": keys left unread";
    const std::vector<Tone> beeps(static_cast<std::size_t>(c.beeps), Tone{450, 15});
    EXPECT_EQ(editor.t.test.speaker.Tones(), beeps) << c.what;
    // The field shows the final text, blanks after it, in the ordinary colour.
    std::string shown = c.result;
    shown.resize(10, ' ');
    // Columns 4 to 13 are the ten cells of the field.
    EXPECT_EQ(RowBytes(editor.t.session.console, kRow, 4, 13), shown) << c.what;
    std::string ordinaryColours;
    for (int i = 0; i < 10; ++i) ordinaryColours += "07";
    EXPECT_EQ(RowColours(editor.t.session.console, kRow, 4, 13), ordinaryColours) << c.what;
  }
}

// The same keys give the same text, except that a stored secret (the
// default) is replaced, not edited; between the keys and at the end the
// field shows "*" and blanks, never a character typed, and a stored secret
// shows eight "*" whatever its length.
TEST(LineEdit, AMaskedFieldEditsLikeAPlainOneButShowsOnlyStars) {
  for (const auto& c : EditCases()) {
    EditorSession editor;
    auto& console = editor.t.session.console;
    if (c.setNumber == 2) editor.t.session.keyboardUnit.editCharSets[1].set('d');
    editor.t.session.keyboardUnit.insertMode = c.insertMode;
    std::vector<std::string> fields;
    // look reads columns 1 to 16 (prompt, blank and field) before the first key, after each key,
    // and once more after the edit.
    const auto look = [&] { fields.push_back(RowBytes(console, kRow, 1, 16)); };
    editor.t.test.keyboard.Then(look);
    for (PcKey key : c.keys) editor.t.test.keyboard.Type(key).Then(look);
    const std::string result = c.maskedResult != nullptr ? c.maskedResult : c.result;
    EXPECT_EQ(LineEdit(editor.t.session, 10, "->", c.defaultText, c.setNumber, FieldEcho::Masked), result)
        << c.what;
    const std::vector<Tone> beeps(static_cast<std::size_t>(c.maskedBeeps >= 0 ? c.maskedBeeps : c.beeps),
                                  Tone{450, 15});
    EXPECT_EQ(editor.t.test.speaker.Tones(), beeps) << c.what;
    look();
    for (const auto& field : fields) {
      EXPECT_EQ(field.substr(0, 3), "-> ") << c.what;
      EXPECT_EQ(field.find_first_not_of("* ", 3), std::string::npos) << c.what << ": " << field;
    }
    if (*c.defaultText != '\0') {
      // Columns 4 to 12 hold eight stars for any non-empty secret, then a blank, even though the
      // field is 10 wide.
      EXPECT_EQ(fields.front().substr(3, 9), "******** ") << c.what << ": the stored secret, whatever its length";
    }
    // The secret kept as it was still shows as the stored one.
    const bool kept = *c.defaultText != '\0' && result == c.defaultText;
    // A typed result shows one star per character, and an empty result shows only blanks.
    std::string shown(kept ? 8 : result.size(), '*');
    shown.resize(10, ' ');
    EXPECT_EQ(RowBytes(console, kRow, 4, 13), shown) << c.what;
  }
}

TEST(LineEdit, PromptInTheColourInForceFieldInTheFieldColour) {
  EditorSession editor;
  auto& console = editor.t.session.console;
  std::string promptColours;
  std::string fieldColours;
  std::string fieldText;
  // This runs before the first key, after the prompt and the default are drawn. Width 5 puts the
  // field in columns 4 to 8, and column 9 keeps the ordinary colour.
  editor.t.test.keyboard.Then([&] {
    promptColours = RowColours(console, kRow, 1, 3);
    fieldColours = RowColours(console, kRow, 4, 9);
    fieldText = RowBytes(console, kRow, 1, 9);
  });
  editor.t.test.keyboard.Type(keys::Enter);
  EXPECT_EQ(editor.Edit(5, "ab"), "ab");
  EXPECT_EQ(fieldText, "-> ab    ");
  EXPECT_EQ(promptColours, "070707");
  // Five field cells in 70, then column 9 in 07.
  EXPECT_EQ(fieldColours, "707070707007");
  // After the edit the colour in force is back to the ordinary one.
  EXPECT_EQ(console.TextAttr(), kOrdinary);
}

TEST(LineEdit, AFieldThatWouldPassColumn79StartsOnTheNextLine) {
  struct Case {
    int startColumn;
    int width;
    int fieldX;
    int fieldY;
  };
  // The field begins three columns after the start column. It stays on the row while its first
  // column plus the width is at most 79, as with 43 + 30 = 73. Otherwise it starts at column 1 of
  // the next row, as with 43 + 40 = 83.
  const Case cases[] = {
      {1, 75, 4, kRow},       // 4 + 75 = 79
      {1, 76, 1, kRow + 1},   // 4 + 76 = 80
      {40, 30, 43, kRow},
      {40, 40, 1, kRow + 1},
  };
  for (const auto& c : cases) {
    EditorSession editor;
    auto& console = editor.t.session.console;
    console.GotoXY(c.startColumn, kRow);
    int x = 0;
    int y = 0;
    editor.t.test.keyboard.Then([&] {
      x = console.WhereX();
      y = console.WhereY();
    });
    editor.t.test.keyboard.Type(keys::Enter);
    editor.Edit(c.width, "");
    EXPECT_EQ(x, c.fieldX) << c.startColumn << " + " << c.width;
    EXPECT_EQ(y, c.fieldY) << c.startColumn << " + " << c.width;
    // After Enter, the field's first cell is drawn in the ordinary colour.
    EXPECT_EQ(console.At(c.fieldY, c.fieldX).attr, kOrdinary);
  }
}

// The cursor as a test sees it between two keys.
struct Seen {
  CursorShape shape;
  int x;
  friend bool operator==(const Seen&, const Seen&) = default;
  // This lets a failed comparison print each Seen as its shape number and column.
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{shape " << static_cast<int>(seen.shape) << ", x " << seen.x << "}";
  }
};

TEST(LineEdit, TheCursorShowsTheModeAndHidesPastAFullField) {
  EditorSession editor;
  auto& console = editor.t.session.console;
  std::vector<Seen> seen;
  const auto look = [&] { seen.push_back({console.Cursor().shape, console.WhereX()}); };
  auto& keyboard = editor.t.test.keyboard;
  keyboard.Then(look);
  for (PcKey key : Keys("abcd", keys::Insert, keys::Left, keys::Insert)) keyboard.Type(key).Then(look);
  keyboard.Type(keys::Enter);

  EXPECT_EQ(editor.Edit(3, ""), "abc");
  // Width 3 in overwrite mode shows an underline at columns 4, 5 and 6; once c fills the field,
  // the cursor hides at 7. The d beeps and changes nothing, and Insert alone keeps the cursor
  // hidden past the end. Left brings it back to 6 as the large insert cursor, and the second
  // Insert returns it to an underline.
  const std::vector<Seen> expected = {
      {CursorShape::Underline, 4}, {CursorShape::Underline, 5}, {CursorShape::Underline, 6},
      {CursorShape::Hidden, 7},    {CursorShape::Hidden, 7},    {CursorShape::Hidden, 7},
      {CursorShape::Large, 6},     {CursorShape::Underline, 6},
  };
  EXPECT_EQ(seen, expected);
  // The single beep is the refused d.
  EXPECT_EQ(editor.t.test.speaker.Tones(), (std::vector<Tone>{{450, 15}}));
}

TEST(LineEdit, InsertModeCarriesOverToTheNextEdit) {
  EditorSession editor;
  auto& console = editor.t.session.console;
  CursorShape secondStart = CursorShape::Hidden;
  // Insert then Enter keeps the default, since only a character typed first replaces it, and it
  // leaves insert mode on.
  editor.t.test.keyboard.Type(keys::Insert).Type(keys::Enter);
  // This is queued after the first edit's keys, so it runs at the start of the second edit, before
  // Home is read.
  editor.t.test.keyboard.Then([&] { secondStart = console.Cursor().shape; });
  editor.t.test.keyboard.Type(keys::Home).Type("X").Type(keys::Enter);
  EXPECT_EQ(editor.Edit(10, "first"), "first");
  EXPECT_TRUE(editor.t.session.keyboardUnit.insertMode);
  console.GotoXY(1, kRow + 2);
  // Home then X inserts in front of the default, because insert mode carried over.
  EXPECT_EQ(editor.Edit(10, "abc"), "Xabc");
  EXPECT_EQ(secondStart, CursorShape::Large);
}

TEST(LineEdit, RemovingACharacterClearsTheFreedCellWhileEditing) {
  EditorSession editor;
  auto& console = editor.t.session.console;
  std::vector<std::string> fields;
  std::vector<std::string> colours;
  const auto look = [&] {
    fields.push_back(RowBytes(console, kRow, 4, 9));
    colours.push_back(RowColours(console, kRow, 4, 9));
  };
  // Each look follows a removal: all six cells keep the field colour, and the freed cell becomes a
  // blank.
  editor.t.test.keyboard.Type(keys::End).Type(keys::Backspace).Then(look);
  editor.t.test.keyboard.Type(keys::Home).Type(keys::Delete).Then(look);
  editor.t.test.keyboard.Type(keys::Enter);
  EXPECT_EQ(editor.Edit(6, "abcd"), "bc");
  EXPECT_EQ(fields, (std::vector<std::string>{"abc   ", "bc    "}));
  EXPECT_EQ(colours, (std::vector<std::string>(2, "707070707070")));
}

TEST(LineEdit, EscapeRedrawsTheDefaultOverWhatWasTyped) {
  EditorSession editor;
  auto& console = editor.t.session.console;
  std::string whileTyping;
  editor.t.test.keyboard.Type("longer text").Then([&] { whileTyping = RowBytes(console, kRow, 4, 15); });
  editor.t.test.keyboard.Type(keys::Escape);
  EXPECT_EQ(editor.Edit(12, "old"), "old");
  // The eleven typed characters replaced the default while typing. After Escape, the default is
  // redrawn and the longer text is blanked out to column 16.
  EXPECT_EQ(whileTyping, "longer text ");
  EXPECT_EQ(RowBytes(console, kRow, 1, 16), "-> old          ");
}

// What a field that holds any character is given, typed and gives back:
// carried text, code page 437 bytes while every character has a glyph
// there, else UTF-8. Keys are typed characters (U"...": each character the
// code page has as its key, any other as the character beyond it) and keys.
struct AnyCharacterCase {
  const char* what;
  std::string defaultText;
  std::vector<std::variant<std::u32string, PcKey>> keys;
  std::string result;
  std::string shown;  // the field's cells as UTF-8 at the end, before the blanks
  int beeps = 0;
};

TEST(LineEdit, AFieldThatHoldsAnyCharacterTakesCyrillicAndGivesCarriedText) {
  // Width counts characters, not bytes: ten Cyrillic letters fill the field and the eleventh
  // beeps. The result is code page 437 bytes whenever every character has a glyph there, so
  // removing the only character outside it turns a UTF-8 default back into bytes.
  const AnyCharacterCase cases[] = {
      {"Cyrillic typed gives UTF-8", "", {U"разговор", keys::Enter}, "разговор", "разговор"},
      {"code page 437 text stays its bytes", "", {U"café", keys::Enter}, "caf\x82", "café"},
      {"a mix is UTF-8 whole", "", {U"éхо", keys::Enter}, "éхо", "éхо"},
      {"a UTF-8 default is edited a character at a time", "Эхо", {keys::End, keys::Backspace, U"a", keys::Enter},
       "Эхa", "Эхa"},
      {"a code page 437 default, a Cyrillic letter inserted", "ab",
       {keys::Insert, keys::End, keys::Left, U"ж", keys::Enter}, "aжb", "aжb"},
      {"removing the last Cyrillic letter gives code page 437 again", "caf\xC3\xA9\xD0\xB6",
       {keys::End, keys::Backspace, keys::Enter}, "caf\x82", "café"},
      {"a full field refuses a Cyrillic letter too", "", {U"АБВГДЕЖЗИЙК", keys::Enter}, "АБВГДЕЖЗИЙ", "АБВГДЕЖЗИЙ", 1},
      {"ESC gives the UTF-8 default back", "Эхо", {U"x", keys::Escape}, "Эхо", "Эхо"},
  };
  for (const auto& c : cases) {
    EditorSession editor;
    auto& keyboard = editor.t.test.keyboard;
    // A PcKey is typed as it is, and a u32string character by character.
    for (const auto& step : c.keys) {
      if (const auto* key = std::get_if<PcKey>(&step)) {
        keyboard.Type(*key);
        continue;
      }
      keyboard.Type(std::get<std::u32string>(step));
    }
    EXPECT_EQ(LineEdit(editor.t.session, 10, "->", c.defaultText, 1, FieldEcho::Plain, nullptr,
                       FieldCharacters::Any),
              c.result)
        << c.what;
    EXPECT_TRUE(keyboard.Exhausted()) << c.what;
    EXPECT_EQ(ScreenText(editor.t.session.console, kRow, 4, kRow, 13), c.shown) << c.what;
    // The cursor stands after the last character: column 4 plus the number of characters shown,
    // not the number of bytes.
    EXPECT_EQ(editor.t.session.console.WhereX(), 4 + static_cast<int>(platform::Utf8Length(c.shown))) << c.what;
    EXPECT_EQ(editor.t.test.speaker.Tones(), std::vector<Tone>(static_cast<std::size_t>(c.beeps), Tone{450, 15}))
        << c.what;
  }
}

TEST(LineEdit, AFieldOfCodePage437RefusesACharacterBeyondIt) {
  EditorSession editor;
  // A plain field refuses the character beyond the code page with one beep and keeps what was
  // typed around it.
  editor.t.test.keyboard.Type("ab").Type(platform::CharacterBeyondCodePage(U'ж')).Type("c").Type(keys::Enter);
  EXPECT_EQ(editor.Edit(10, ""), "abc");
  EXPECT_EQ(editor.t.test.speaker.Tones(), (std::vector<Tone>{{450, 15}}));
  // Code page 437 bytes that happen to read as UTF-8 stay bytes in such a
  // field: the configuration holds code page 437.
  EditorSession bytes;
  bytes.t.test.keyboard.Type(keys::Enter);
  EXPECT_EQ(bytes.Edit(10, "\xC3\xA9"), "\xC3\xA9");
  // Each of the two bytes fills its own cell.
  EXPECT_EQ(RowBytes(bytes.t.session.console, kRow, 4, 5), "\xC3\xA9");
}

}  // namespace
}  // namespace zorblin
