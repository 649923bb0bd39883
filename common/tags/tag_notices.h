#pragma once

namespace zorblin {

struct Session;

// The refusal of a 51st tag: the duplicate beep and a notice that closes
// itself after a second.
void ShowTaggedListFull(Session& session);

}  // namespace zorblin
