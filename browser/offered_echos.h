#pragma once

namespace zorblin {

struct BrowserContext;

// Echos only a hub offers: the tags of each hub's latest %LIST answer that
// the index does not hold are added to the echo list after the index's own
// entries (so an entry's number stays its line or record number). Called
// again after every reading of the answers: earlier additions are dropped
// first. The index's own entries stay as they are.
void AddOfferedEchos(BrowserContext& context);

// The last entry of the index itself (without offered echos).
int IndexLastIndex(const BrowserContext& context);

// True when the entry is an echo only a hub offers.
bool IsOfferedEntry(const BrowserContext& context, int index);

}  // namespace zorblin
