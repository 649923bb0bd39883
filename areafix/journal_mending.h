#pragma once

#include <memory>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

class NetmailSender;
class NetmailStore;
class RequestJournal;

namespace platform {
class FileSystem;
}

// Settles what a crash left between a netmail and the journal, at the start
// of the next run. Work files nobody writes any more are removed (they may
// hold a password), and the sysop is told. Each sending the journal still
// waits for is settled under the journal's lock:
//   - its message, found by the MSGID's serial (written from `own`, or from
//     the request's own address), got its name: Stored with its number;
//   - its work file was still there (removed by ClearLeftovers, or made
//     harmless by ClearHalfKept), so it never got a name and was never
//     sent: Unsent, and the sysop is told;
//   - neither: it got its name and has left the netmail since (sent and
//     killed by the mailer): Stored without a number; what its sender still
//     holds for a mailer to take (FindQueued) is named in it.
// When the netmail cannot be read, the sendings wait for a later start.
// `outbounds` are the senders that write apart from every netmail base
// (OpenOutboundStores), whose work files are cleared as well, like those of
// the sender of each noted work file (SenderOfWork); `networkPlaces` the
// netmail bases of networks with their own, looked in as the netmail is.
void MendSendings(RequestJournal& journal, const platform::FileSystem& files, const NetmailStore& netmail,
                  const FidoAddress& own, const std::vector<std::unique_ptr<NetmailSender>>& outbounds = {},
                  const std::vector<std::unique_ptr<NetmailStore>>& networkPlaces = {});

}  // namespace zorblin
