#pragma once

#include <string>

namespace zorblin {

struct BrowserContext;

// Once the networks' echo lists are in: the file-echo list of each network
// the list window shows (FidoNet's FILEBONE.NA beside FIDONET.NA, an
// othernet's only when its "file list" names one) becomes that network's
// file-echo pane. A list that is an echo list, or cannot be read, is named
// in a start notice and left out.
void LoadFileEchoLists(BrowserContext& context);

// What ALT-F tells when the network shown has no file-echo list.
std::string NoFileEchoListNotice(const BrowserContext& context);

}  // namespace zorblin
