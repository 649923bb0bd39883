#pragma once

#include "common/fido/fido_address.h"

namespace zorblin {

struct BrowserContext;

// True when a request may go to `hub`: at once where its nodelist has it
// reachable or no list is found, else once the sysop says so to "2:5020/100
// is Down in NODELIST.341. Send anyway?" (ENTER and ESC say no). A yes holds
// for the rest of the run.
bool MaySendToHub(BrowserContext& context, const FidoAddress& hub);

}  // namespace zorblin
