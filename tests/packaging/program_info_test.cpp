#include "common/runtime/program_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zorblin {
namespace {

struct InfoCase {
  std::vector<std::string> arguments;  // after the program name
  std::optional<int> code;
  std::string output;
};

std::optional<int> Answer(ProgramKind program, std::vector<std::string> arguments, std::ostream& out) {
  std::vector<char*> argv{const_cast<char*>("zorblin")};
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return AnswerInfoRequest(program, std::span<char* const>(argv.data(), argv.size() - 1), out);
}

TEST(ProgramInfo, OnlyAFirstArgumentOfHelpOrVersionIsAnswered) {
  const std::string usage(UsageText(ProgramKind::Browser));
  const InfoCase cases[] = {
      {{}, std::nullopt, ""},
      {{"--version"}, 0, "Zorblin 1.0\n"},
      {{"--help"}, 0, usage},
      {{"--version", "-DISPLAY"}, 0, "Zorblin 1.0\n"},
      {{"ZEC"}, std::nullopt, ""},
      {{"ZEC", "--help"}, std::nullopt, ""},
      {{"--HELP"}, std::nullopt, ""},
      {{"-h"}, 0, usage},
      {{"-V"}, 0, "Zorblin 1.0\n"},
      {{"-V", "ZEC"}, 0, "Zorblin 1.0\n"},
      {{"-H"}, std::nullopt, ""},
      {{"-v"}, std::nullopt, ""},
      {{"-help"}, std::nullopt, ""},
      {{"ZEC", "-h"}, std::nullopt, ""},
      {{""}, std::nullopt, ""},
  };
  for (const InfoCase& c : cases) {
    std::ostringstream out;
    std::string shown;
    for (const auto& argument : c.arguments) shown += " '" + argument + "'";
    EXPECT_EQ(Answer(ProgramKind::Browser, c.arguments, out), c.code) << "arguments:" << shown;
    EXPECT_EQ(out.str(), c.output) << "arguments:" << shown;
  }
}

TEST(ProgramInfo, EachProgramShowsItsOwnUsage) {
  const std::pair<ProgramKind, std::string> programs[] = {
      {ProgramKind::Browser, "Usage: zorblin "},
      {ProgramKind::Setup, "Usage: zrbsetup\n"},
      {ProgramKind::Compiler, "Usage: zrbcomp\n"},
  };
  for (const auto& [program, firstLine] : programs) {
    std::ostringstream out;
    EXPECT_EQ(Answer(program, {"--help"}, out), 0);
    EXPECT_EQ(out.str().rfind(firstLine, 0), 0u) << out.str();
    EXPECT_EQ(out.str().back(), '\n');
  }
}

TEST(ProgramInfo, AnOutputThatCannotBeWrittenGivesExitCodeOne) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(Answer(ProgramKind::Compiler, {"--version"}, out), 1);
}

}  // namespace
}  // namespace zorblin
