#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/keyboard/line_edit.h"

namespace zorblin {

struct SetupContext;

// The prompt window through which every value is edited: the prompt (wrapped
// by the window), then a 55-cell field holding the current value. Returns the
// edited text, or the current value when the sysop presses ESC. Opening it
// counts as an edit even when the value stays the same.
std::string PromptEdit(SetupContext& context, std::string_view prompt, std::string_view value,
                       FieldEcho echo = FieldEcho::Plain);

// The same for a path whose field in the configuration holds `maxLength`
// characters. A longer path is refused rather than cut (a cut path names a
// directory that does not exist): a beep, a line under the prompt naming the
// field's length, and the typed text stays in the field for correction. ESC
// keeps the value as it was before the prompt opened.
std::string PromptEditPath(SetupContext& context, std::string_view prompt, std::string_view value,
                           std::size_t maxLength);

// The same for a value that must pass `problem` (which says what is wrong
// with a text, or returns empty when it is right): a wrong value is refused
// as a long path is, its reason under the prompt.
std::string PromptEditChecked(SetupContext& context, std::string_view prompt, std::string_view value,
                              const std::function<std::string(std::string_view)>& problem,
                              FieldEcho echo = FieldEcho::Plain);

}  // namespace zorblin
