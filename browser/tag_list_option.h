#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace zorblin {

namespace platform {
class Environment;
class LocaleTextEncoder;
}

// The hidden option behind the shell's completion of echo tags:
//
//   zorblin --list-tags [--network NAME] [PREFIX]
//
// lists the tags that begin with PREFIX (any letter case), one a line, on
// `out`: those of the echo index configured in the current directory, then
// those of each othernet's list the browser shows (a network of a hub whose
// list lies beside FIDONET.NA), each tag once. With --network only that
// network's ("fidonet": the index alone). It runs on every
// Tab, so it never touches the terminal, reads no key and writes nothing but
// the tags: no banner, no message on standard error.
//
// Without ZORBLIN.CFG nothing is listed (exit code 0): there is no index to
// complete from. Otherwise the exit code is 0 when the index was read, 2 when
// the configured index file is missing or the network named has no list, 13 when ZORBLIN.SDB is corrupt, the
// DOS error number of a failed read (3 when the current directory is gone),
// and 1 when `out` could not be written. With `localeText` a tag beyond
// ASCII is written in the locale's charset, read in its list's.
inline constexpr std::string_view kListTagsOption = "--list-tags";

// No result unless the first argument is the option.
std::optional<int> AnswerTagListRequest(std::span<char* const> arguments, const platform::Environment& environment,
                                        const std::filesystem::path& currentDirectory, std::ostream& out,
                                        const platform::LocaleTextEncoder* localeText = nullptr);
// The same for main's own arguments, in the process's environment and
// current directory, answering on standard output.
std::optional<int> AnswerTagListRequest(int argc, char** argv);

}  // namespace zorblin
