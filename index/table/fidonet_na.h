#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/text_reader.h"

namespace zorblin {

struct Session;
struct ConfigRecord;
class EchoTagList;

namespace platform {
class FileSystem;
}

inline constexpr std::string_view kFidonetNaName = "FIDONET.NA";

// The tag of a FIDONET.NA line: its text up to and including the first
// blank, cut to 24 characters. The blank is kept so that an EList lookup
// does not also match longer tags; a line without a blank has no tag.
std::string FidonetNaTag(std::string_view line);
// The same as a view into the line, for a reader that keeps no copy.
std::string_view FidonetNaTagView(std::string_view line);

// The description of a line: the text from its first blank on without the
// leading blanks; the whole line when it has no blank.
std::string FidonetNaDescription(std::string_view line);

// Where the configuration says FIDONET.NA is, as a DOS path.
std::string FidonetNaPath(const ConfigRecord& config);

// What a load of FIDONET.NA came to.
enum class FidonetNaLoad : std::uint8_t { Loaded, NotFound };
struct FidonetNaLoaded {
  FidonetNaLoad load = FidonetNaLoad::NotFound;
  // Lines after the Ctrl-Z that ended the list, which were not read.
  std::uint64_t linesAfterEndMark = 0;
  friend bool operator==(const FidonetNaLoaded& loaded, FidonetNaLoad wanted) { return loaded.load == wanted; }
};

// "FIDONET.NA: 50 lines after an end-of-file mark were not read"; empty for 0.
std::string LinesAfterEndMarkNotice(std::string_view fileName, std::uint64_t lines);

// Told the number of a line as it is read (0 and up, wrapping at 65536), for
// a progress mark: every 64th line, and the last.
using FidonetNaProgress = std::function<void(std::uint16_t line)>;

// LoadFidonetNa: every line of the list at `path` becomes one entry, in file
// order. The table takes every line, however many. A missing file is
// NotFound with the table untouched. A Ctrl-Z ends the list, as DOS text
// does; what follows it is only counted. Says nothing on the screen: the browser
// shows the progress and what a missing list means
// (browser/fidonet_na_loading.h).
FidonetNaLoaded LoadFidonetNa(const platform::FileSystem& files, const std::string& path, EchoTagList& echos,
                              const FidonetNaProgress& progress);

// A line of FIDONET.NA fetched again by its number; the file stays open as
// long as this object lives (while the echo's information window is shown).
class FetchedFidonetNaLine {
 public:
  FetchedFidonetNaLine(platform::TextReader reader, std::string line)
      : reader_(std::move(reader)), line_(std::move(line)) {}
  const std::string& Line() const { return line_; }

 private:
  platform::TextReader reader_;
  std::string line_;
};

// FetchFidonetNaLine: reads lines 0 .. index of FIDONET.NA (no existence
// test; a vanished file is a run-time error).
FetchedFidonetNaLine FetchFidonetNaLine(Session& session, int index);

}  // namespace zorblin
