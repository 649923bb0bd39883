#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

namespace platform {
class FileSystem;
}

// Whether a list is of echos or of file echos is told by its lines, never by
// its name alone: a file-echo list read as an echo list would list file
// areas as echos to link (and the reverse), so a list of the other kind is
// refused, named in a notice.
//
// Sound evidence only: a RAID list's "Area TAG 0 ..." lines are never an
// echo list's, and a comma list (ECHOLIST.TXT, ECHO5020.LST) is always one.
// A plain "TAG Description" list looks the same for either kind; it is read
// as what the configuration calls it, save that a file list named as the
// network's echo list is that echo list.

// The first lines of the list at `path` that are no remark (at most 32, out
// of its first 512), enough to judge it past a header.
std::vector<std::string> OpeningListLines(const platform::FileSystem& files, std::string_view path);

// True when the opening lines are a RAID file-echo list's.
bool HoldsFileEchoList(const std::vector<std::string>& openingLines);

// True when the opening lines are a comma echo list's.
bool HoldsCommaEchoList(const std::vector<std::string>& openingLines);

// The notices of a list refused: given as an echo list and holding file
// echos, given as a file list and holding echos.
std::string FileListAsEchoListNotice(std::string_view fileName);
std::string EchoListAsFileListNotice(std::string_view fileName);

}  // namespace zorblin
