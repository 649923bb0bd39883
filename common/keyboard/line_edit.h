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

// The one-line field editor at the cursor: prompt, a field of `width` cells
// holding the default text, insert or overwrite typing. Returns the edited
// text (ENTER, Tab or an extended key) or the default (ESC); `escaped`, when
// given, says which.
std::string LineEdit(Session& session, int width, std::string_view prompt, std::string_view defaultText,
                     int setNumber, FieldEcho echo = FieldEcho::Plain, bool* escaped = nullptr);

}  // namespace zorblin
