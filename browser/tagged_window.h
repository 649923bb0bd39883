#pragma once

#include <string_view>

namespace zorblin {

struct BrowserContext;
struct Session;
class EchoTagList;

// The Tagged Echos window: review, delete (with undo), add by hand. Expects
// at least one tag. Returns with the list compacted, the last key set to 81
// (so the echo list goes on), and its window still open: the caller closes
// it. ALT-X inside it ends the program.
void EditTaggedList(BrowserContext& context);

// The notice for "?" when nothing is tagged.
void ShowNoTaggedEchos(Session& session);

// The first index from 1 on whose tag equals `text` exactly; 0 when none.
int FindEchoIndex(const EchoTagList& echos, std::string_view text);

}  // namespace zorblin
