#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zorblin::fuzz {

// One outside input of the programs, fed with arbitrary bytes. A target runs
// the same functions the programs run on that input and checks the rules
// they promise; a broken rule is reported on standard error and aborts, so
// that the fuzzer keeps the input and the replay fails on it.
using Target = void (*)(std::span<const std::uint8_t> input);

struct NamedTarget {
  std::string_view name;  // also the folder of its corpus: fuzz/corpus/<name>/
  Target run;
};

void FuzzConfig(std::span<const std::uint8_t> input);           // ZORBLIN.CFG
void FuzzFidonetNa(std::span<const std::uint8_t> input);        // FIDONET.NA
void FuzzSummaryDatabase(std::span<const std::uint8_t> input);  // ZORBLIN.SDB
void FuzzSummaryCompiler(std::span<const std::uint8_t> input);  // ELIST???.SUM
void FuzzEListCommandLine(std::span<const std::uint8_t> input); // tag line + ELIST???.TXT
void FuzzNetmailStore(std::span<const std::uint8_t> input);     // netmail directory with 1.msg
void FuzzAreaConfig(std::span<const std::uint8_t> input);       // the tosser's area configuration
void FuzzReplyReader(std::span<const std::uint8_t> input);      // ZORBLIN.JNL and a hub's answer
void FuzzIni(std::span<const std::uint8_t> input);              // ZORBLIN.INI
void FuzzJamBase(std::span<const std::uint8_t> input);          // a JAM netmail base
void FuzzNetworkList(std::span<const std::uint8_t> input);      // an othernet's *.NA or comma list
void FuzzFileList(std::span<const std::uint8_t> input);         // a network's file-echo list
void FuzzOutboundPacket(std::span<const std::uint8_t> input);   // a netmail packet in the outbound
void FuzzNodelist(std::span<const std::uint8_t> input);         // NODELIST.nnn and NODEDIFF.nnn
void FuzzTicTicket(std::span<const std::uint8_t> input);        // a *.TIC ticket in the inbound

inline constexpr NamedTarget kTargets[] = {
    {"config", FuzzConfig},
    {"fidonet_na", FuzzFidonetNa},
    {"summary_database", FuzzSummaryDatabase},
    {"summary_compiler", FuzzSummaryCompiler},
    {"elist_command_line", FuzzEListCommandLine},
    {"netmail_store", FuzzNetmailStore},
    {"area_config", FuzzAreaConfig},
    {"reply_reader", FuzzReplyReader},
    {"ini", FuzzIni},
    {"jam_base", FuzzJamBase},
    {"network_list", FuzzNetworkList},
    {"file_list", FuzzFileList},
    {"outbound_packet", FuzzOutboundPacket},
    {"nodelist", FuzzNodelist},
    {"tic_ticket", FuzzTicTicket},
};

// Reports the broken rule with the target's name and aborts.
[[noreturn]] void RuleBroken(std::string_view target, std::string_view rule);
inline void Require(bool holds, std::string_view target, std::string_view rule) {
  if (!holds) RuleBroken(target, rule);
}

}  // namespace zorblin::fuzz
