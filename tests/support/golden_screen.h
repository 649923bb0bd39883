#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/text_console.h"

namespace zorblin::testing {

// Golden screens: whole 80 x 25 screens as a program shows them, kept as
// files under tests/golden/screens/ (text as UTF-8, colours as hex, the
// cursor), one file per screen, named by subsystem: "browser/echo_list".
// Checks that look at every screen of the project (which ones use row 25)
// read them all from that folder, so a screen is registered simply by
// checking it against its golden file.
//
// A missing file is written and the check fails, asking for a review; with
// ZORBLIN_UPDATE_GOLDEN=1 in the environment differing files are rewritten.

// Compares the console with the golden screen `name` (a gtest failure with
// the first differing rows when they differ).
void ExpectGoldenScreen(const platform::TextConsole& console, const std::string& name);

// Every golden screen file of the project, sorted.
std::vector<std::filesystem::path> GoldenScreenFiles();

// A golden screen file read back into a console (cells and cursor);
// nothing when the file is not a golden screen.
std::optional<platform::TextConsole> ReadGoldenScreen(const std::filesystem::path& file);

// The golden screen name of a file ("browser/echo_list").
std::string GoldenScreenName(const std::filesystem::path& file);

}  // namespace zorblin::testing
