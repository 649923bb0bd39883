#pragma once

#include <string>

#include "browser/browser_context.h"
#include "common/fido/fido_address.h"

namespace zorblin {

// Writes a netmail to an echo's moderator: the window with the From and To
// lines, the subject, the crash question, the sysop's editor on ZORBLIN.TMF,
// then the message stored with that file's text. Sets the context's
// restartList, as the editor took the terminal.
void NetmailModerator(BrowserContext& context, const std::string& moderatorName, const std::string& echoTag,
                      const FidoAddress& moderatorAddress);

}  // namespace zorblin
