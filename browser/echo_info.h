#pragma once

namespace zorblin {

struct BrowserContext;

// The echo information windows. Each clears the context's elistViewed, shows
// what the index knows about echo `index` and asks whether to view its EList
// entry; "Y" shows it (and sets elistViewed), ENTER or "N" just close the
// window. A vanished or shortened index file is a run-time error.

// FIDONET.NA Information: the tag and the description of line `index`.
void ShowFidonetNaInfo(BrowserContext& context, int index);

// ELIST*.SUM Information: tag, description, moderator and address of record
// `index` of ZORBLIN.SDB; ALT-M (or "2") writes the moderator a netmail.
void ShowSummaryInfo(BrowserContext& context, int index);

// An echo only a hub offers: the tag, "offered by HUB" and the description
// of the hub's list; "Y" looks the tag up in the EList.
void ShowOfferedInfo(BrowserContext& context, int index);

// An echo of an othernet's list: the tag and the list's description, under
// the list's name ("FSXNET.NA Information").
void ShowNetworkListInfo(BrowserContext& context, int index);

// The window of the configured index format, of an othernet's list, or of
// an offered echo.
void ShowEchoInfo(BrowserContext& context, int index);

}  // namespace zorblin
