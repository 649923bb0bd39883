#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

struct Session;

// A notice in the line output (before the list, after the closing banner):
// written in lines broken between words.
void WriteNoticeText(Session& session, std::string_view notice);

// A notice that asks for nothing: its lines in a framed window low on the
// screen, closed after about three seconds or as soon as a key is
// pressed. The key stays waiting, so it then acts as it would have without
// the notice. Lines wider than the screen are broken between words.
void ShowPassingNotice(Session& session, const std::vector<std::string>& lines);

// A notice of something that failed: its lines in a red-framed window in the
// middle of the screen under
// `title`, with a beep, until the sysop presses a key (taken, it does
// nothing else). Lines wider than the screen are broken between words.
void ShowErrorNotice(Session& session, const std::string& title, const std::vector<std::string>& lines);

}  // namespace zorblin
