#pragma once

#include <string>
#include <vector>

namespace zorblin {

struct Session;

// A notice that asks for nothing: its lines in a framed window low on the
// screen, closed after about three seconds or as soon as a key is
// pressed. The key stays waiting, so it then acts as it would have without
// the notice. Lines wider than the screen are broken.
void ShowPassingNotice(Session& session, const std::vector<std::string>& lines);

// A notice of something that failed: its lines in a red-framed window in the
// middle of the screen under
// `title`, with a beep, until the sysop presses a key (taken, it does
// nothing else). Lines wider than the screen are broken.
void ShowErrorNotice(Session& session, const std::string& title, const std::vector<std::string>& lines);

}  // namespace zorblin
