#include "setup/prompt_edit.h"

#include "common/session.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {
constexpr int kFieldWidth = 55;
// The box is 6 rows high: the field goes on its fifth row, the last one
// inside the frame, below a prompt of up to two lines.
constexpr int kFieldRow = 4;
}  // namespace

std::string PromptEdit(SetupContext& context, std::string_view prompt, std::string_view value, FieldEcho echo) {
  context.configModified = true;
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open({.top = 18, .left = 10, .height = 6, .width = 60, .attr = 3, .frameAttr = 1,
                        .frameStyle = 3, .shadowAttr = 0, .shadowKind = 0, .explode = true});
  console.WriteLine(prompt);
  console.SetTextColor(11);
  console.GotoXY(1, kFieldRow);
  std::string result = LineEdit(session, kFieldWidth, "->", value, 1, echo);
  session.windows.Close();
  return result;
}

}  // namespace zorblin
