#include "browser/tag_list_option.h"

#include <algorithm>
#include <iostream>

#include "browser/list_charset.h"
#include "common/config/config_record.h"
#include "common/config/hub_origin.h"
#include "common/config/networks.h"
#include "common/runtime/exit_codes.h"
#include "common/text/text_helpers.h"
#include "index/lists/network_list_tags.h"
#include "index/table/index_tags.h"
#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"
#include "platform/files/file_system.h"
#include "platform/console/locale_text.h"

namespace zorblin {

namespace {

constexpr std::string_view kNetworkOption = "--network";

// What the option asks for: the prefix, and the network when one is named.
struct TagListRequest {
  std::string_view prefix;
  std::optional<std::string_view> network;
};

TagListRequest ReadTagListRequest(std::span<char* const> arguments) {
  TagListRequest request;
  for (std::size_t n = 2; n < arguments.size() && arguments[n] != nullptr; ++n) {
    const std::string_view word = arguments[n];
    if (word == kNetworkOption && n + 1 < arguments.size() && arguments[n + 1] != nullptr) {
      request.network = arguments[++n];
    } else {
      request.prefix = word;
    }
  }
  return request;
}

bool IsFidonet(std::string_view name) { return UpperText(name) == UpperText(kFidonetName); }

bool BeyondAscii(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A network's tag lines as the reader's locale spells them: ASCII as it
// stands (the common case, and the completion's speed), anything beyond it
// read in the list's charset and written in the locale's.
std::string TagsForLocale(std::string_view lines, const Network* network, const platform::LocaleTextEncoder* text) {
  if (!text || !BeyondAscii(lines)) return std::string(lines);
  // Line by line: the decoder reads a line feed as the PC's picture of it.
  const platform::TextDecoder decoder(ListCharsetOf(network, lines));
  std::string shown;
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    shown += text->FromUtf8(decoder.ToUtf8(lines.substr(0, end)));
    if (end < lines.size()) shown += '\n';
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
  return shown;
}

// FidoNet's network as ZORBLIN.INI describes it (its charset).
Network FidonetNetwork(const platform::FileSystem& files, const ConfigRecord& config) {
  const HubOriginsRead read = ReadHubOrigins(files, config, {});
  const Network* fidonet = read.networks.Named(kFidonetName);
  if (fidonet) return *fidonet;
  Network unnamed;
  unnamed.name = kFidonetName;
  return unnamed;
}

// The othernets' tags after FidoNet's index, or the one network's alone, to
// `lines` as listed and to `shown` for the locale. False when the network
// named has no list here.
bool AddNetworkTags(const platform::FileSystem& files, const ConfigRecord& config, const TagListRequest& request,
                    std::string& lines, std::string& shown, const platform::LocaleTextEncoder* text) {
  if (request.network && IsFidonet(*request.network)) return true;
  bool named = false;
  for (const NetworkListFile& list : ConfiguredNetworkLists(files, config)) {
    if (request.network && UpperText(list.network.name) != UpperText(*request.network)) continue;
    named = true;
    const std::string added = NetworkListTags(files, list, request.prefix, lines);
    lines += added;
    shown += TagsForLocale(added, &list.network, text);
  }
  return named || !request.network;
}

int ListTags(const TagListRequest& request, const platform::Environment& environment,
             const std::filesystem::path& currentDirectory, std::ostream& out, const platform::LocaleTextEncoder* text) {
  const platform::FileSystem files(currentDirectory, environment);
  // FileExists never blocks: a FIFO or a directory of that name is no
  // configuration.
  if (!files.FileExists(kConfigFileName)) return 0;
  IndexTags tags;
  std::string shown;
  try {
    ConfigRecord config;
    ReadConfig(files, config);
    const bool fidonet = !request.network || IsFidonet(*request.network);
    if (fidonet) tags = FidonetIndexTags(files, config, request.prefix);
    if (text && BeyondAscii(tags.lines)) {
      const Network network = FidonetNetwork(files, config);
      shown = TagsForLocale(tags.lines, &network, text);
    } else {
      shown = tags.lines;
    }
    if (tags.outcome == IndexTags::Outcome::Listed &&
        !AddNetworkTags(files, config, request, tags.lines, shown, text)) {
      return kExitFileNotFound;
    }
  } catch (const platform::DosError& error) {
    return error.Number();
  }
  switch (tags.outcome) {
    case IndexTags::Outcome::IndexMissing:
      return kExitFileNotFound;
    case IndexTags::Outcome::CorruptDatabase:
      return kExitCorruptDatabase;
    case IndexTags::Outcome::Listed:
      break;
  }
  out.write(shown.data(), static_cast<std::streamsize>(shown.size()));
  out.flush();
  return out ? 0 : kExitOutputFailed;
}

}  // namespace

std::optional<int> AnswerTagListRequest(std::span<char* const> arguments, const platform::Environment& environment,
                                        const std::filesystem::path& currentDirectory, std::ostream& out,
                                        const platform::LocaleTextEncoder* localeText) {
  if (arguments.size() < 2 || arguments[1] == nullptr || arguments[1] != kListTagsOption) return std::nullopt;
  return ListTags(ReadTagListRequest(arguments), environment, currentDirectory, out, localeText);
}

std::optional<int> AnswerTagListRequest(int argc, char** argv) {
  if (argc < 2 || argv == nullptr) return std::nullopt;
  const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments[1] == nullptr || arguments[1] != kListTagsOption) return std::nullopt;
  const std::optional<std::filesystem::path> here = platform::FileSystem::WorkingDirectory();
  if (!here) return platform::kDosPathNotFound;  // the current directory is gone
  const platform::ProcessEnvironment environment;
  const platform::LocaleTextEncoder localeText(platform::LocaleCodeset());
  return AnswerTagListRequest(arguments, environment, *here, std::cout, &localeText);
}

}  // namespace zorblin
