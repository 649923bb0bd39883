#pragma once

#include <string>
#include <string_view>

namespace zorblin {

struct Session;

// How the field shows its text. A masked field keeps the real text; only the
// drawing puts one "*" in each cell, so a secret never reaches the screen. A
// secret it is given to start with (a stored password) shows as eight "*"
// whatever its length, and is replaced rather than edited: ENTER keeps it,
// a typed character begins the new one, Backspace or Delete empties the
// field, the cursor keys do nothing. A new secret edits like a plain text.
enum class FieldEcho { Plain, Masked };

// What a field holds. Code page 437 is the text of the configuration and of
// the files the programs write; a field that holds any character (a search
// of descriptions, a subject that goes out in ASCII) takes every character a
// terminal shows in one column, in whatever script a list brings, as carried
// text (common/text/carried_text.h): code page 437 bytes while every
// character has a glyph there, else UTF-8.
enum class FieldCharacters { CodePage437, Any };

// The one-line field editor at the cursor: prompt, a field of `width` cells
// holding the default text, insert or overwrite typing. Returns the edited
// text (ENTER, Tab or an extended key) or the default (ESC); `escaped`, when
// given, says which. The default text is in the form the field returns.
std::string LineEdit(Session& session, int width, std::string_view prompt, std::string_view defaultText,
                     int setNumber, FieldEcho echo = FieldEcho::Plain, bool* escaped = nullptr,
                     FieldCharacters characters = FieldCharacters::CodePage437);

}  // namespace zorblin
