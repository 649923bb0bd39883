/*
 * Gathers the notices the start-up raises into one list in the context and later shows them all
 * together in a single passing window.
 */
#include "browser/start_notices.h"

#include <utility>

#include "browser/browser_context.h"
#include "common/screen/notice_window.h"

namespace zorblin {

void KeepStartNotice(BrowserContext& context, std::vector<std::string> lines) {
  // Notices are kept in the order given, with an empty line between one notice and the next.
  if (!context.startNotices.empty()) context.startNotices.emplace_back();
  for (std::string& line : lines) context.startNotices.push_back(std::move(line));
}

void ShowStartNotices(BrowserContext& context) {
  if (context.startNotices.empty()) return;
  // A moved-from vector is only valid, not surely empty; the clear makes a second call show
  // nothing.
  const std::vector<std::string> lines = std::move(context.startNotices);
  context.startNotices.clear();
  ShowPassingNotice(context.session, lines);
}

std::vector<std::string> MissingConfigNotice(const std::string& directory) {
  return {"No ZORBLIN.CFG in " + directory + ":", "built-in settings are used (address 1:1/1, no hub).",
          "Run zrbsetup in that directory to write one."};
}

}  // namespace zorblin
