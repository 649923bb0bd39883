#pragma once

// The sysop's directory the start-up is timed in, as a system that has used
// the browser for a while: FIDONET.NA, ZORBLIN.CFG with one hub, the request
// journal holding 50 requests to that hub, and the netmail directory holding
// the hub's 50 answers. One of the requests is a %LIST; its answer offers
// echos of the index and echos the index does not hold.

#include <filesystem>
#include <string>
#include <string_view>

namespace zorblin::bench {

inline constexpr int kStartupRequests = 50;
// Areas in the hub's list: half of them in the index, half only at the hub.
inline constexpr int kStartupListedAreas = 1000;

// The tag of entry `index` of a list of `echoCount` echos.
std::string StartupTag(int index, int echoCount);

// FidoNet's list: FIDONET.NA; FIDONET.NA with its descriptions in Russian,
// code page 866, and ZORBLIN.INI naming the charset; or the R50 list
// echo5020.lst (six comma fields, code page 866) that ZORBLIN.INI names as
// FidoNet's list, without a FIDONET.NA.
enum class StartupList { FidonetNa, FidonetNaCp866, R50 };

// The list's file name in the directory.
std::string StartupListName(StartupList kind);

// Writes everything but the journal's answers: those the browser reads from
// the netmail directory at its first start, as it would.
void WriteStartupSystem(const std::filesystem::path& directory, int echoCount,
                        StartupList kind = StartupList::FidonetNa);

// How many records of the kind `word` ("answer", "offered") the journal holds.
int JournalRecordCount(const std::filesystem::path& directory, std::string_view word);

}  // namespace zorblin::bench
