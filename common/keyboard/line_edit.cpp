#include "common/keyboard/line_edit.h"

#include <algorithm>
#include <string>

#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "common/text/carried_text.h"
#include "platform/console/code_page_437.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

namespace keys = platform::keys;

constexpr int kLastUsableColumn = 79;
constexpr int kRefusedHertz = 450;
constexpr int kRefusedMilliseconds = 15;
constexpr char32_t kMaskGlyph = U'*';
// A stored secret shows as this many mask glyphs, whatever its length.
constexpr int kStoredSecretGlyphs = 8;

bool InSet(const KeyboardUnitState& unit, int setNumber, std::uint8_t character) {
  if (setNumber < 1 || setNumber > static_cast<int>(unit.editCharSets.size())) return false;
  return unit.editCharSets[static_cast<std::size_t>(setNumber - 1)].test(character);
}

// The field edits characters; it is given and gives back text in its form.
// Every byte of code page 437 text is the glyph it shows, the control
// bytes' pictures too, as a character typed with Ctrl is.
std::u32string CharactersOf(std::string_view text, FieldCharacters kind) {
  if (kind == FieldCharacters::Any && IsCarriedUtf8(text)) return CarriedCharacters(text);
  std::u32string characters;
  for (const char c : text) characters += platform::Cp437ToUnicode(static_cast<std::uint8_t>(c));
  return characters;
}

std::string TextOf(std::u32string_view characters, FieldCharacters kind) {
  if (kind == FieldCharacters::Any) return CarriedTextOfCharacters(characters);
  std::string bytes;
  for (const char32_t c : characters) bytes += static_cast<char>(platform::UnicodeToCp437(c).value_or('?'));
  return bytes;
}

// One call of the editor: the field at (x, y) of the output area, the buffer
// and the position p (1-based) in it.
class FieldEditor {
 public:
  FieldEditor(Session& session, int width, std::string_view defaultText, int setNumber, FieldEcho echo,
              FieldCharacters characters)
      : session_(session),
        console_(session.console),
        width_(width),
        setNumber_(setNumber),
        echo_(echo),
        characters_(characters),
        defaultText_(CharactersOf(defaultText, characters)),
        blanks_(static_cast<std::size_t>(std::max(width, 0)), ' '),
        buffer_(defaultText_),
        storedSecret_(echo == FieldEcho::Masked && !defaultText.empty()) {
    x_ = console_.WhereX();
    y_ = console_.WhereY();
    console_.WriteAt(x_, y_, blanks_);
  }

  // Returns true when the key ends the editing.
  bool Act(platform::FieldKey key) {
    if (key.beyondCodePage != 0) return TypeBeyondCodePage(key.beyondCodePage);
    const std::uint16_t code = key.key.Code();
    if (storedSecret_ && ReplacesStoredSecret(code)) return false;
    const bool firstKey = firstKey_;
    firstKey_ = false;
    switch (code) {
      case keys::Insert.Code():
        session_.keyboardUnit.insertMode = !session_.keyboardUnit.insertMode;
        return false;
      case keys::Delete.Code():
        if (!buffer_.empty()) RemoveAt(p_);
        return false;
      case keys::Backspace.Code():
        if (p_ > 1) {
          --p_;
          RemoveAt(p_);
        } else {
          Refuse();
        }
        return false;
      case keys::Escape.Code():
        buffer_ = defaultText_;
        // A stored secret given back shows as stored, never by its length.
        storedSecret_ = echo_ == FieldEcho::Masked && !defaultText_.empty();
        escaped_ = true;
        return true;
      case keys::Left.Code():
        if (p_ > 1) --p_;
        return false;
      case keys::Right.Code():
        if (p_ <= Length()) ++p_;
        return false;
      case keys::Home.Code():
        p_ = 1;
        return false;
      case keys::End.Code():
        p_ = Length() + 1;
        return false;
      case keys::Enter.Code():
      case keys::Tab.Code():
        return true;
      default:
        break;
    }
    const auto character = static_cast<std::uint8_t>(code & 0xFF);
    if (character == 0) return true;  // any other extended key ends, keeping the text
    if (!InSet(session_.keyboardUnit, setNumber_, character)) {
      Refuse();
      return false;
    }
    Put(platform::Cp437ToUnicode(character), firstKey);
    return false;
  }

  void ShowBufferAndCursor() {
    const std::u32string shown = Shown(buffer_);
    WriteField(shown);
    // A stored secret has no positions to show: the cursor waits after it.
    const int position = storedSecret_ ? static_cast<int>(shown.size()) + 1 : p_;
    console_.GotoXY(x_ + position - 1, y_);
    // Past the last cell of the field there is nothing to point at.
    if (position > width_) {
      SetCursor(session_, 0);
    } else {
      SetCursor(session_, session_.keyboardUnit.insertMode ? 3 : 2);
    }
  }

  // The final text in the ordinary colour, the cursor after it.
  void ShowFinal(std::uint8_t attr) {
    console_.SetTextAttr(attr);
    console_.WriteAt(x_, y_, blanks_);
    const std::u32string shown = Shown(buffer_);
    WriteField(shown);
    console_.GotoXY(x_ + static_cast<int>(shown.size()), y_);
  }

  std::string Text() const { return TextOf(buffer_, characters_); }
  bool Escaped() const { return escaped_; }

 private:
  int Length() const { return static_cast<int>(buffer_.size()); }

  // What the cells show of a text: itself, or one mask glyph per character
  // of a secret being typed; a stored secret shows a fixed row of them, so
  // its length never reaches the screen.
  std::u32string Shown(const std::u32string& text) const {
    if (storedSecret_) return std::u32string(static_cast<std::size_t>(std::min(kStoredSecretGlyphs, width_)), kMaskGlyph);
    if (echo_ == FieldEcho::Masked) return std::u32string(text.size(), kMaskGlyph);
    return text;
  }

  // Every character a cell: a code page 437 glyph, or the character itself.
  void WriteField(const std::u32string& shown) { console_.WriteTextAt(x_, y_, platform::Utf8Of(shown)); }

  // A character the code page lacks goes in like any typed character, where
  // the field holds any character (the keyboard passes on only those that
  // take one column); other fields refuse it.
  bool TypeBeyondCodePage(char32_t character) {
    if (characters_ != FieldCharacters::Any) {
      Refuse();
      return false;
    }
    const bool firstKey = firstKey_;
    firstKey_ = false;
    Put(character, firstKey);
    return false;
  }

  // A stored secret is replaced, never edited in place (its characters have
  // no cells to show where the cursor is): a typed character starts the new
  // secret, Backspace and Delete empty the field, the cursor keys do
  // nothing. True when the key was taken here; ENTER, Tab, ESC, Insert and
  // the keys that end the field go on as in any field.
  bool ReplacesStoredSecret(std::uint16_t code) {
    switch (code) {
      case keys::Delete.Code():
      case keys::Backspace.Code():
        buffer_.clear();
        p_ = 1;
        storedSecret_ = false;
        firstKey_ = false;
        console_.WriteAt(x_, y_, blanks_);
        return true;
      case keys::Left.Code():
      case keys::Right.Code():
      case keys::Home.Code():
      case keys::End.Code():
        return true;
      case keys::Enter.Code():
      case keys::Tab.Code():
      case keys::Escape.Code():
      case keys::Insert.Code():
        return false;
      default:
        break;
    }
    const auto character = static_cast<std::uint8_t>(code & 0xFF);
    if (character == 0 || !InSet(session_.keyboardUnit, setNumber_, character)) return false;
    // A character of the field's set: the first of the new secret.
    storedSecret_ = false;
    firstKey_ = true;
    return false;
  }

  void Refuse() { Beep(session_, kRefusedHertz, kRefusedMilliseconds); }

  // The freed last cell is cleared by the blank written after the buffer.
  void RemoveAt(int position) {
    if (position <= Length()) buffer_.erase(static_cast<std::size_t>(position - 1), 1);
    WriteField(Shown(buffer_) + U' ');
  }

  // A character typed as the first key replaces the default text.
  void Put(char32_t c, bool firstKey) {
    if (firstKey) {
      buffer_.clear();
      p_ = 1;
      console_.WriteAt(x_, y_, blanks_);
    }
    const bool fits = session_.keyboardUnit.insertMode ? Length() < width_ : p_ <= width_;
    if (!fits) {
      Refuse();
      return;
    }
    if (session_.keyboardUnit.insertMode) {
      buffer_.insert(static_cast<std::size_t>(p_ - 1), 1, c);
    } else {
      if (p_ <= Length()) {
        buffer_[static_cast<std::size_t>(p_ - 1)] = c;
      } else {
        buffer_.push_back(c);
      }
    }
    ++p_;
  }

  Session& session_;
  platform::TextConsole& console_;
  int width_;
  int setNumber_;
  FieldEcho echo_;
  FieldCharacters characters_;
  std::u32string defaultText_;
  std::string blanks_;
  std::u32string buffer_;
  int x_ = 1;
  int y_ = 1;
  int p_ = 1;
  bool firstKey_ = true;
  bool escaped_ = false;
  bool storedSecret_;  // the masked field still holds the secret it was given
};

}  // namespace

std::string LineEdit(Session& session, int width, std::string_view prompt, std::string_view defaultText,
                     int setNumber, FieldEcho echo, bool* escaped, FieldCharacters characters) {
  auto& console = session.console;
  const std::uint8_t ordinaryAttr = console.TextAttr();
  console.Write(prompt);
  console.Write(" ");
  if (console.WhereX() + width > kLastUsableColumn) console.WriteLine();
  console.SetTextAttr(session.keyboardUnit.fieldAttribute);

  FieldEditor editor(session, width, defaultText, setNumber, echo, characters);
  for (;;) {
    editor.ShowBufferAndCursor();
    if (editor.Act(ReadFieldKey(session))) break;
  }
  editor.ShowFinal(ordinaryAttr);
  if (escaped != nullptr) *escaped = editor.Escaped();
  return editor.Text();
}

}  // namespace zorblin
