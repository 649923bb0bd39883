/*
 * Reads keys until one, folded to capitals, is among the given answers, reading an extended key's
 * scan code in place of its zero; ESC can give a fixed answer.
 */
#include "browser/answer_key.h"

#include <cstdint>
#include <string>

#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

char WaitForAnswer(Session& session, std::string_view answers, char escapeAnswer) {
  auto& keyboard = session.machine.keyboard;
  for (;;) {
    std::uint8_t key = ReadCommandKey(session);
    // The escape answer is returned as given, even when it is not among `answers`.
    if (key == platform::keys::Escape.character && escapeAnswer != 0) return escapeAnswer;
    if (key == 0) key = keyboard.ReadKey();  // the scan code, tested like a character
    const char upper = UpperCharacter(static_cast<char>(key));
    // Example: 'y' folds to 'Y', which "\rNY" holds, so 'Y' is returned.
    if (answers.find(upper) != std::string_view::npos) return upper;
  }
}

}  // namespace zorblin
