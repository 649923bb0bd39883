#pragma once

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

}  // namespace zorblin
