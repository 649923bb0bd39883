#include "browser/tag_list_option.h"

#include <iostream>
#include <system_error>

#include "common/config/config_record.h"
#include "index/table/index_tags.h"
#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr int kIndexMissingCode = 2;
constexpr int kCorruptDatabaseCode = 13;
constexpr int kOutputFailedCode = 1;

int ListTags(std::string_view prefix, const platform::Environment& environment,
             const std::filesystem::path& currentDirectory, std::ostream& out) {
  const platform::FileSystem files(currentDirectory, environment);
  // FileExists never blocks: a FIFO or a directory of that name is no
  // configuration.
  if (!files.FileExists(kConfigFileName)) return 0;
  IndexTags tags;
  try {
    ConfigRecord config;
    ReadConfig(files, config);
    tags = ListIndexTags(files, config, prefix);
  } catch (const platform::DosError& error) {
    return error.Number();
  }
  switch (tags.outcome) {
    case IndexTags::Outcome::IndexMissing:
      return kIndexMissingCode;
    case IndexTags::Outcome::CorruptDatabase:
      return kCorruptDatabaseCode;
    case IndexTags::Outcome::Listed:
      break;
  }
  out.write(tags.lines.data(), static_cast<std::streamsize>(tags.lines.size()));
  out.flush();
  return out ? 0 : kOutputFailedCode;
}

}  // namespace

std::optional<int> AnswerTagListRequest(std::span<char* const> arguments, const platform::Environment& environment,
                                        const std::filesystem::path& currentDirectory, std::ostream& out) {
  if (arguments.size() < 2 || arguments[1] == nullptr || arguments[1] != kListTagsOption) return std::nullopt;
  const std::string_view prefix = arguments.size() > 2 && arguments[2] != nullptr ? arguments[2] : "";
  return ListTags(prefix, environment, currentDirectory, out);
}

std::optional<int> AnswerTagListRequest(int argc, char** argv) {
  if (argc < 2 || argv == nullptr) return std::nullopt;
  const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments[1] == nullptr || arguments[1] != kListTagsOption) return std::nullopt;
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return platform::kDosPathNotFound;  // the current directory is gone
  const platform::ProcessEnvironment environment;
  return AnswerTagListRequest(arguments, environment, here, std::cout);
}

}  // namespace zorblin
