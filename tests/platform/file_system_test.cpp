/*
 * Tests FileSystem over a scratch directory. DOS names with backslashes are resolved against the
 * entries on disk regardless of letter case, drive letters are mapped through ZORBLIN_DRIVE_
 * variables in the environment, and failures are thrown as DosError with DOS error numbers.
 * Wildcard searches (FindNames, FindFiles, FindNewest) are covered, as are the host-path calls,
 * which report failure by value. The tests also cover File's append mode, locks, truncation,
 * identity and permission calls. Each TEST_F gets its own fixture, with FileSystem rooted at that
 * directory and reading that environment.
 */
#include "platform/files/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/doubles/map_environment.h"
#include "platform/doubles/test_machine.h"
#include "platform/exit/program_exit.h"

namespace zorblin::platform {
namespace {

// Members are built in declaration order, so files must stay after directory and environment, the
// two it is constructed from.
class FileSystemTest : public ::testing::Test {
 protected:
  ScratchDirectory directory;
  MapEnvironment environment;
  FileSystem files{directory.Path(), environment};
};

TEST_F(FileSystemTest, DosNamesFindFilesInAnyLetterCase) {
  directory.Write("fidonet.na", "x");
  directory.Write("Fido/NetMail/2.msg", "m");
  // The upper-case DOS name finds the lower-case file on disk; the "." component is kept as it is.
  EXPECT_EQ(files.ToHost(".\\FIDONET.NA"), directory.Path() / "." / "fidonet.na");
  // Each component takes the spelling found on disk.
  EXPECT_EQ(files.ToHost("FIDO\\NETMAIL\\2.MSG"), directory.Path() / "Fido" / "NetMail" / "2.msg");
  EXPECT_TRUE(files.FileExists("FIDONET.NA"));
}

TEST_F(FileSystemTest, NewNamesKeepTheSpellingOfTheProgram) {
  directory.Write("Fido/x", "");
  // The existing directory keeps its disk spelling, while the new file, matching nothing yet,
  // keeps the name as the program wrote it.
  EXPECT_EQ(files.ToHost("FIDO\\13.msg"), directory.Path() / "Fido" / "13.msg");
}

TEST_F(FileSystemTest, DriveLettersMapThroughTheEnvironment) {
  directory.Write("drive-c/FD/NETMAIL/1.msg", "");
  environment.Set("ZORBLIN_DRIVE_C", (directory.Path() / "drive-c").string());
  // The drive letter is accepted in lower case, and a trailing backslash gives a trailing empty
  // component.
  EXPECT_EQ(files.ToHost("c:\\fd\\netmail\\"), directory.Path() / "drive-c" / "FD" / "NETMAIL" / "");
  try {
    // A drive with no variable makes ToHost throw with DOS error 3.
    files.ToHost("D:\\ELIST\\");
    FAIL() << "an unmapped drive must fail";
  } catch (const DosError& error) {
    EXPECT_EQ(error.Number(), 3);
  }
  // FileExists answers false for the same unmapped drive instead of throwing.
  EXPECT_FALSE(files.FileExists("D:\\FIDONET.NA"));
}

TEST_F(FileSystemTest, HostPathsWithTheBackslashOfTheSetupProgram) {
  directory.Write("netmail/5.msg", "");
  // An absolute host path typed with a trailing backslash still resolves, and the file part is
  // matched regardless of case.
  const std::string typed = (directory.Path() / "netmail").string() + "\\";
  EXPECT_EQ(files.ToHost(typed + "5.MSG"), directory.Path() / "netmail" / "5.msg");
}

TEST_F(FileSystemTest, FileExistsRefusesEmptyNamesDirectoriesAndWildcards) {
  directory.Write("sub/file", "");
  EXPECT_FALSE(files.FileExists(""));
  // A directory is not a file, and a wildcard name is refused rather than matched.
  EXPECT_FALSE(files.FileExists("SUB"));
  EXPECT_FALSE(files.FileExists("SUB\\*"));
  EXPECT_FALSE(files.FileExists("MISSING"));
  EXPECT_TRUE(files.FileExists("sub\\FILE"));
}

TEST_F(FileSystemTest, OnlyRegularFilesOpenAndNothingBlocks) {
  // Opening a FIFO that has no writer could block, so Open must refuse it without waiting.
  ASSERT_EQ(::mkfifo((directory.Path() / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(directory.Path() / "dir");
  EXPECT_FALSE(files.FileExists("PIPE"));
  for (const char* name : {"PIPE", "DIR"}) {
    for (const File::Mode mode : {File::Mode::Read, File::Mode::ReadWrite, File::Mode::CreateTruncate}) {
      try {
        files.Open(name, mode);
        ADD_FAILURE() << name << " opened";
      } catch (const DosError& error) {
        // The FIFO and the directory are refused in every mode with DOS error 5.
        EXPECT_EQ(error.Number(), 5) << name;
      }
    }
  }
  directory.Write("plain", "text");
  File plain = files.Open("PLAIN", File::Mode::Read);
  char bytes[8] = {};
  // Only the four bytes of "text" are read into the eight-byte buffer.
  EXPECT_EQ(plain.Read(bytes, sizeof bytes), 4u) << "a regular file reads as before";
}

TEST_F(FileSystemTest, FindNamesListsEveryEntryWhateverItIs) {
  directory.Write("mail/1.msg", "");
  std::filesystem::create_directory(directory.Path() / "mail" / "2.MSG");
  std::filesystem::create_symlink("gone", directory.Path() / "mail" / "3.msg");
  ASSERT_EQ(::mkfifo((directory.Path() / "mail" / "4.msg").c_str(), 0600), 0);
  directory.Write("mail/notes.txt", "");
  // FindNames also returns the directory, the dangling link and the FIFO, with their names spelled
  // as on disk.
  EXPECT_EQ(files.FindNames("MAIL\\*.MSG"), (std::vector<std::string>{"1.msg", "2.MSG", "3.msg", "4.msg"}));
  // A directory that does not exist gives an empty list, not an exception.
  EXPECT_EQ(files.FindNames("NOWHERE\\*.MSG"), std::vector<std::string>{});
}

TEST_F(FileSystemTest, FindListsOrdinaryMatchingFilesAndTheNewest) {
  directory.Write("elist/ELIST401.SUM", "old");
  directory.Write("elist/elist412.sum", "new");
  directory.Write("elist/ELIST4123.SUM", "too long a name");
  directory.Write("elist/ELIST999.TXT", "other");
  std::filesystem::create_directory(directory.Path() / "elist" / "ELIST000.SUM");
  // ELIST401.SUM is made 48 hours older, so FindNewest must choose elist412.sum.
  std::filesystem::last_write_time(directory.Path() / "elist/ELIST401.SUM",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  const auto found = files.FindFiles("ELIST\\ELIST???.SUM");
  // Left out: the directory ELIST000.SUM, ELIST4123.SUM with its nine-character name part, and the
  // .TXT file.
  ASSERT_EQ(found.size(), 2U);
  EXPECT_EQ(found[0].name, "ELIST401.SUM");
  EXPECT_EQ(found[1].name, "elist412.sum");
  EXPECT_EQ(files.FindNewest("ELIST\\ELIST???.SUM")->name, "elist412.sum");
  EXPECT_TRUE(files.FindFiles("MISSING\\*.SUM").empty());
}

TEST_F(FileSystemTest, FindNewestBreaksTiesByTheGreatestName) {
  const auto a = directory.Write("ELIST100.SUM", "");
  const auto b = directory.Write("ELIST200.SUM", "");
  const auto when = std::filesystem::last_write_time(a);
  // Both files get the same time, so only the name can decide.
  std::filesystem::last_write_time(b, when);
  EXPECT_EQ(files.FindNewest("ELIST???.SUM")->name, "ELIST200.SUM");
}

TEST_F(FileSystemTest, OpenErrorsCarryTheirDosNumbers) {
  struct Case {
    const char* name;
    int number;
  };
  directory.Write("present", "");
  // A missing file gives DOS error 2; a missing directory on the way gives 3.
  const Case cases[] = {{"ABSENT.TXT", 2}, {"NODIR\\ABSENT.TXT", 3}};
  for (const auto& c : cases) {
    try {
      files.Open(c.name, File::Mode::Read);
      ADD_FAILURE() << c.name;
    } catch (const DosError& error) {
      EXPECT_EQ(error.Number(), c.number) << c.name;
      // The error keeps the DOS name exactly as it was passed.
      EXPECT_EQ(error.FileName(), c.name);
    }
  }
}

TEST_F(FileSystemTest, HostPathsAreAskedAboutAndRemovedHere) {
  using Entry = FileSystem::HostEntry;
  const auto file = directory.Write("areas/fidoconfig", "EchoArea X");
  EXPECT_EQ(FileSystem::EntryAt(file), Entry::RegularFile);
  // A directory is reported as Other, not as a regular file.
  EXPECT_EQ(FileSystem::EntryAt(directory.Path() / "areas"), Entry::Other);
  EXPECT_EQ(FileSystem::EntryAt(directory.Path() / "missing"), Entry::Missing);
  // A path through a regular file is Missing rather than an error.
  EXPECT_EQ(FileSystem::EntryAt(file / "below-a-file"), Entry::Missing);

  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  EXPECT_EQ(FileSystem::PermissionsAt(file), std::filesystem::perms(0640));
  EXPECT_FALSE(FileSystem::PermissionsAt(directory.Path() / "missing"));

  // The same file by another way of naming it, not a copy of it.
  const auto copy = directory.Write("copy", "EchoArea X");
  // SameFile compares the file each path reaches, so a path through ".." counts while an identical
  // copy does not.
  EXPECT_TRUE(FileSystem::SameFile(file, directory.Path() / "areas" / ".." / "areas" / "fidoconfig"));
  EXPECT_FALSE(FileSystem::SameFile(file, copy));
  EXPECT_FALSE(FileSystem::SameFile(file, directory.Path() / "missing"));

  // RemoveHostPath returns true only when it removed something.
  EXPECT_TRUE(FileSystem::RemoveHostPath(copy));
  EXPECT_FALSE(directory.Exists("copy"));
  EXPECT_FALSE(FileSystem::RemoveHostPath(copy));
}

TEST(FileSystemWorkingDirectory, IsTheProcesssOwn) {
  const auto here = FileSystem::WorkingDirectory();
  ASSERT_TRUE(here);
  EXPECT_EQ(*here, std::filesystem::current_path());
}

TEST_F(FileSystemTest, RenameNoReplaceNeverOverwrites) {
  const auto work = directory.Write("work.tmp", "new message");
  const auto taken = directory.Write("2.msg", "someone else's");
  // The rename fails because the target exists, and the target keeps its contents.
  EXPECT_FALSE(RenameNoReplace(work, taken));
  EXPECT_EQ(directory.Read("2.msg"), "someone else's");
  EXPECT_TRUE(RenameNoReplace(work, directory.Path() / "3.msg"));
  EXPECT_EQ(directory.Read("3.msg"), "new message");
  // On success the source name is gone.
  EXPECT_FALSE(directory.Exists("work.tmp"));
}

// The calls by host path, for a file kept beside the configuration that is
// locked, replaced in one step or set aside (the request journal).
TEST_F(FileSystemTest, HostPathCallsFindOpenReplaceAndRemove) {
  const auto present = directory.Write("JOURNAL", "one\n");
  const auto dangling = directory.Path() / "dangling";
  std::filesystem::create_symlink(directory.Path() / "nowhere", dangling);
  EXPECT_TRUE(files.Exists(present));
  EXPECT_TRUE(files.Exists(directory.Path()));
  EXPECT_FALSE(files.Exists(directory.Path() / "absent"));
  EXPECT_FALSE(files.Exists(dangling)) << "a dangling link is nothing";

  // "one\n" is four bytes.
  EXPECT_EQ(files.OpenHost(present, File::Mode::Read, "J").Size(), 4u);
  try {
    // The third argument is the name DosError reports, not the host path.
    files.OpenHost(directory.Path() / "absent", File::Mode::Read, "ABSENT.JNL");
    ADD_FAILURE() << "opened a file that is not there";
  } catch (const DosError& error) {
    EXPECT_EQ(error.Number(), 2);
    EXPECT_EQ(error.FileName(), "ABSENT.JNL");
  }

  File copy = files.CreateUniqueIn(directory.Path(), "zj", ".tmp", 0600);
  const std::filesystem::path work = copy.Path();
  // The created file's name begins with the given prefix.
  EXPECT_TRUE(work.filename().string().starts_with("zj"));
  copy.Write("two\n");
  copy.Close();
  EXPECT_FALSE(files.RenameNoReplace(work, present)) << "never over a file that is there";
  EXPECT_EQ(directory.Read("JOURNAL"), "one\n");
  // RenameReplacing overwrites the existing target.
  files.RenameReplacing(work, present);
  EXPECT_EQ(directory.Read("JOURNAL"), "two\n");
  EXPECT_TRUE(files.RenameNoReplace(present, directory.Path() / "JOURNAL.bad"));
  // With no source left to move, RenameReplacing throws instead of returning false.
  EXPECT_THROW(files.RenameReplacing(present, directory.Path() / "JOURNAL"), DosError) << "nothing to rename";

  EXPECT_TRUE(files.RemoveHost(directory.Path() / "JOURNAL.bad"));
  EXPECT_FALSE(files.RemoveHost(directory.Path() / "JOURNAL.bad")) << "not there any more";
}

TEST_F(FileSystemTest, UniqueFilesAreCreatedExclusivelyWithTheirPermissions) {
  File first = File::CreateUnique(directory.Path(), "ZB", ".tmp", 0600);
  File second = File::CreateUnique(directory.Path(), "ZB", ".tmp", 0600);
  // Two calls with the same prefix and suffix still produce different files.
  EXPECT_NE(first.Path(), second.Path());
  const auto permissions = std::filesystem::status(first.Path()).permissions();
  // The file is created with exactly owner read and write, as 0600 asks.
  EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
}

// What the request journal is written with: appends at the end whoever
// wrote last, a lock between open files, a cut back, and the file a name
// leads to now.
TEST_F(FileSystemTest, AppendsLocksCutBacksAndTheFileANameLeadsTo) {
  const std::filesystem::path path = directory.Path() / "shared.txt";
  // Both handles open the same file in append mode.
  File first = File::Open(path, File::Mode::Append);
  File second = File::Open(path, File::Mode::Append);
  first.Write("one\n");
  // Seeking to 0 does not move an append write, so "two\n" still lands after "one\n".
  second.Seek(0);
  second.Write("two\n");
  EXPECT_EQ(directory.Read("shared.txt"), "one\ntwo\n") << "each write lands at the end";

  first.Lock(File::LockKind::Exclusive);
  // While first holds an exclusive lock, second can take neither kind, and TryLock returns false
  // rather than waiting.
  EXPECT_FALSE(second.TryLock(File::LockKind::Exclusive));
  EXPECT_FALSE(second.TryLock(File::LockKind::Shared));
  first.Unlock();
  EXPECT_TRUE(second.TryLock(File::LockKind::Shared));
  EXPECT_TRUE(first.TryLock(File::LockKind::Shared)) << "readers share";
  // Both handles hold shared locks here, so they cannot both get an exclusive lock.
  EXPECT_FALSE(first.TryLock(File::LockKind::Exclusive) && second.TryLock(File::LockKind::Exclusive));
  first.Unlock();
  second.Unlock();

  // Truncating to 4 keeps "one\n" and drops "two\n".
  second.Truncate(4);
  EXPECT_EQ(directory.Read("shared.txt"), "one\n");
  // Two opens of the same file report the same identity.
  EXPECT_EQ(first.Identity(), second.Identity());
  EXPECT_TRUE(first.IsAt(path));
  directory.Write("other.txt", "new\n");
  // The rename puts a different file under the path while first stays open on the old one.
  std::filesystem::rename(directory.Path() / "other.txt", path);
  EXPECT_FALSE(first.IsAt(path)) << "another file has its name now";

  File work = File::CreateUnique(directory.Path(), "ZB", ".tmp", 0600);
  // The umask is set to 022 around SetPermissions and restored straight after.
  const mode_t before = ::umask(022);
  work.SetPermissions(0660);
  ::umask(before);
  // 0660 less the 022 umask leaves 0640: owner read and write plus group read.
  EXPECT_EQ(std::filesystem::status(work.Path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read)
      << "less the umask";
}

// The host-path calls of the netmail bases and the outbound: every failure
// reads as false, none or a reason, never as an exception.
TEST_F(FileSystemTest, HostPathsAreToldMadeListedAndRemovedWithoutThrowing) {
  const std::filesystem::path root = directory.Path();
  directory.Write("out/00010002.cut", "12345");
  directory.Write("out/1.pnt/x.tmp", "");
  EXPECT_TRUE(files.IsDirectory(root / "out"));
  EXPECT_FALSE(files.IsDirectory(root / "out" / "00010002.cut"));
  EXPECT_TRUE(files.Exists(root / "out" / "00010002.cut"));
  EXPECT_FALSE(files.Exists(root / "none"));
  // "12345" is five bytes; a missing path gives nullopt rather than an exception.
  EXPECT_EQ(files.FileSize(root / "out" / "00010002.cut"), std::optional<std::uint64_t>(5));
  EXPECT_EQ(files.FileSize(root / "none"), std::nullopt);
  EXPECT_TRUE(files.ChangedAt(root / "out" / "00010002.cut").has_value());
  EXPECT_FALSE(files.ChangedAt(root / "none").has_value());

  std::vector<std::pair<std::string, bool>> listed;
  for (const DirectoryEntry& entry : files.ListDirectory(root / "out")) {
    listed.emplace_back(entry.path.filename().string(), entry.directory);
  }
  // Sorted before the comparison, so the order of the listing does not matter.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{{"00010002.cut", false}, {"1.pnt", true}}));
  EXPECT_TRUE(files.ListDirectory(root / "none").empty());

  // An empty string means success.
  EXPECT_EQ(files.MakeDirectory(root / "out" / "2.pnt"), "");
  EXPECT_TRUE(files.IsDirectory(root / "out" / "2.pnt"));
  EXPECT_EQ(files.MakeDirectory(root / "out" / "2.pnt"), "") << "one already there is no failure";
  // A missing parent gives a non-empty reason, and nothing is created on the way.
  EXPECT_NE(files.MakeDirectory(root / "none" / "deeper"), "");

  EXPECT_TRUE(files.RemoveHost(root / "out" / "00010002.cut"));
  EXPECT_FALSE(files.Exists(root / "out" / "00010002.cut"));
  EXPECT_FALSE(files.RemoveHost(root / "out" / "00010002.cut"));
  EXPECT_FALSE(files.RemoveHost(root / "out" / "1.pnt")) << "a directory that holds files stays";
}

}  // namespace
}  // namespace zorblin::platform
