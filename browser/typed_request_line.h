#pragma once

namespace zorblin {

struct BrowserContext;

// Insert, in the echo list and in the tagged echos window: a line of the
// request typed by hand, under a prompt that says what it takes. An echo tag
// is stored in capitals with one blank after it, the form of a FIDONET.NA
// tag ("+" is written when the request is); "-TAG" unlinks and "%COMMAND"
// (%LIST, %QUERY, %RESCAN TAG) goes to the robot as typed, in capitals. A
// command alone is a request of its own: no echo need be tagged. An empty
// line or ESC adds nothing; no duplicate test is made. Where the list shows
// file echos, the line (a file echo, or a command such as %AVAIL) goes to
// the hub's FileFix robot, and the prompt says so.
void AddTypedRequestLine(BrowserContext& context);

}  // namespace zorblin
