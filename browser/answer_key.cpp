#include "browser/answer_key.h"

#include <string>

#include "common/banner/banner.h"
#include "common/session.h"
#include "common/text/text_helpers.h"

namespace zorblin {

char WaitForAnswer(Session& session, std::string_view answers) {
  auto& keyboard = session.machine.keyboard;
  for (;;) {
    WaitForKeyPress(session);
    const char key = static_cast<char>(keyboard.ReadKey());
    if (key == 0) continue;
    const char upper = UpperText(std::string(1, key))[0];
    if (answers.find(upper) != std::string_view::npos) return upper;
  }
}

}  // namespace zorblin
