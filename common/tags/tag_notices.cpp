#include "common/tags/tag_notices.h"

#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

void ShowTaggedListFull(Session& session) {
  session.windows.Open({.top = 14, .left = 18, .height = 3, .width = 44, .attr = platform::kWhite,
                        .frameAttr = platform::kRed, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                        .shadowKind = ShadowKind::None, .explode = false});
  session.console.Write("No more than 50 echos can be tagged!");
  Beep(session, 500, 30);
  session.machine.clock.Delay(1000);
  session.windows.Close();
}

}  // namespace zorblin
