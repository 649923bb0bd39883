#include "common/config/ticket_inbound.h"

#include <algorithm>

#include "common/config/binkd_outbound.h"
#include "common/config/hub_keys.h"
#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

std::filesystem::path HostPath(const platform::FileSystem& files, std::string_view path) {
  std::filesystem::path given(WithoutOuterWhiteSpace(path));
  if (!given.is_absolute()) given = files.CurrentDirectory() / given;
  given = given.lexically_normal();
  // "/fido/in/" and "/fido/in" are one directory.
  if (!given.has_filename() && given.has_parent_path() && given != given.root_path()) given = given.parent_path();
  return given;
}

void AddOnce(TicketInbounds& inbounds, std::filesystem::path directory) {
  if (std::find(inbounds.directories.begin(), inbounds.directories.end(), directory) == inbounds.directories.end()) {
    inbounds.directories.push_back(std::move(directory));
  }
}

// The inbounds one binkd configuration names.
void AddBinkdInbounds(const platform::FileSystem& files, const std::filesystem::path& file, TicketInbounds& inbounds) {
  const BinkdText read = ReadBinkdText(files, file.string());
  if (!read.problem.empty()) {
    inbounds.notices.push_back(read.problem + "; its inbound is not looked at for tickets");
    return;
  }
  const BinkdOutbounds binkd = ParseBinkdOutbounds(read.text);
  for (const std::string& inbound : {binkd.inbound, binkd.inboundNonsecure}) {
    if (inbound.empty()) continue;
    if (!std::filesystem::path(inbound).is_absolute()) {
      inbounds.notices.push_back("binkd's configuration " + file.string() + " gives the relative inbound " + inbound +
                                 ", which depends on where binkd runs; give inbound = DIR in [files] of " +
                                 std::string(kIniFileName) + " instead");
      continue;
    }
    AddOnce(inbounds, HostPath(files, inbound));
  }
}

}  // namespace

TicketInbounds ChooseTicketInbounds(const platform::FileSystem& files, const IniFile& ini, int hubCount) {
  TicketInbounds inbounds;
  if (const auto given = ini.Find(kFilesSection, kFilesInboundKey);
      given && !WithoutOuterWhiteSpace(given->value).empty()) {
    AddOnce(inbounds, HostPath(files, given->value));
    return inbounds;
  }
  std::vector<std::filesystem::path> configurations;
  for (int hub = 1; hub <= hubCount; ++hub) {
    const auto binkd = ini.Find(HubSection(hub), kHubBinkdKey);
    if (!binkd || WithoutOuterWhiteSpace(binkd->value).empty()) continue;
    const std::filesystem::path file = HostPath(files, binkd->value);
    if (std::find(configurations.begin(), configurations.end(), file) != configurations.end()) continue;
    configurations.push_back(file);
    AddBinkdInbounds(files, file, inbounds);
  }
  return inbounds;
}

}  // namespace zorblin
