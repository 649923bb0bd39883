#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/text_reader.h"

namespace zorblin {

struct Session;

// Opens the newest ELIST???.TXT (by modification time) in the configured
// EList path. Without one, nothing, and `missing` names the path and the
// pattern searched; a found file that cannot be read is named itself.
std::optional<platform::TextReader> TryOpenEListText(Session& session, std::string& missing);

// The same for the command line: without an EList, FatalNotFound names what
// is missing (exit code 2).
platform::TextReader OpenEListText(Session& session);

enum class ScanResult { Found, NotFound, Aborted };

// Reads the EList from where it stands to the first header line of `tag`.
// Before every line a waiting key is read (ESC aborts the scan); after every
// line the progress mark left of the cursor turns one step. On Found the
// header line is left in `headerLine`; the reader then stands on the entry's
// first line.
ScanResult ScanForHeader(Session& session, platform::TextReader& elist, std::string_view tag,
                         std::string& headerLine);

}  // namespace zorblin
