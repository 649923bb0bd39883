/*
 * Checks BufferedFile, which reads and writes through one 4000-byte window anchored at a file
 * position. Writes stay in the window and mark it dirty. The window is written back in one write
 * when the position leaves it, on Flush or on Close. Reads that run past the window's end load the
 * next window. FileSize counts bytes held only in the window. CountingFile counts the write-backs
 * that actually carry bytes.
 */
#include "netmail/buffered_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

// Counts the window write-backs that carry bytes to the disk.
class CountingFile final : public BufferedFile {
 public:
  // Dirty is read before the base Flush, because a write-back leaves the window clean and so would
  // never be counted.
  bool Flush() override {
    if (Dirty()) ++writeBacks;
    return BufferedFile::Flush();
  }
  int writeBacks = 0;
};

// Byte i is i*7 mod 251, so byte 3 is 21. Because 251 is prime, the pattern repeats only every 251
// bytes, and a shifted or misplaced byte shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

class BufferedFileTest : public ::testing::Test {
 protected:
  std::filesystem::path PathOf(const std::string& name) const { return scratch.Path() / name; }
  platform::ScratchDirectory scratch;
};

// After Open no window is loaded: the start is -10, the fill is 0 and the window is clean. A
// read-write open of a missing file creates it empty.
TEST_F(BufferedFileTest, OpenStartsWithAnEmptyWindowAndTheFileLength) {
  scratch.Write("old.bin", Pattern(123));
  BufferedFile file;
  ASSERT_TRUE(file.Open(PathOf("old.bin"), kOpenReadWriteDenyNone));
  EXPECT_EQ(file.WindowStart(), -10);
  EXPECT_EQ(file.WindowFill(), 0);
  EXPECT_EQ(file.Position(), 0u);
  EXPECT_FALSE(file.Dirty());
  EXPECT_EQ(file.FileSize(), 123u);

  BufferedFile created;
  ASSERT_TRUE(created.Open(PathOf("new.bin"), kOpenReadWriteDenyNone));
  EXPECT_TRUE(scratch.Exists("new.bin"));
  EXPECT_EQ(created.FileSize(), 0u);
}

// Every write lands in the first 196 bytes, inside one window, so the disk sees them only at
// Close, in a single write-back.
TEST_F(BufferedFileTest, HeaderWritesAreGatheredAndReachTheDiskInOneWriteOnClose) {
  CountingFile file;
  ASSERT_TRUE(file.Open(PathOf("work.tmp"), kOpenReadWriteDenyNone));
  ASSERT_TRUE(file.Write(std::string(190, '\0').data(), 190));
  ASSERT_TRUE(file.Seek(0));
  ASSERT_TRUE(file.Write("Sysop", 5));
  ASSERT_TRUE(file.Seek(186));
  ASSERT_TRUE(file.Write("\x83\x01", 2));
  ASSERT_TRUE(file.Seek(190));
  ASSERT_TRUE(file.Write("+ECHO\r", 6));

  EXPECT_EQ(scratch.Read("work.tmp"), "") << "nothing may reach the disk while the position stays in the window";
  EXPECT_TRUE(file.Dirty());
  EXPECT_EQ(file.WindowStart(), 0);
  EXPECT_EQ(file.WindowFill(), 196);
  EXPECT_EQ(file.FileSize(), 196u);

  ASSERT_TRUE(file.Close());
  EXPECT_EQ(file.writeBacks, 1);
  std::string expected(190, '\0');
  expected.replace(0, 5, "Sysop");
  expected.replace(186, 2, "\x83\x01");
  expected += "+ECHO\r";
  EXPECT_EQ(scratch.Read("work.tmp"), expected);
  EXPECT_FALSE(file.IsOpen());
}

// Writing 4000 bytes fills the window exactly. It is written back, and a new empty window starts
// at 4000.
TEST_F(BufferedFileTest, LeavingTheWindowWritesItBack) {
  const std::string bytes = Pattern(4010);
  CountingFile file;
  ASSERT_TRUE(file.Open(PathOf("big.tmp"), kOpenReadWriteDenyNone));

  ASSERT_TRUE(file.Write(bytes.data(), 4000));
  EXPECT_EQ(file.writeBacks, 1) << "the write ran to the window's end";
  EXPECT_EQ(scratch.Read("big.tmp"), bytes.substr(0, 4000));
  EXPECT_EQ(file.WindowStart(), 4000);
  EXPECT_EQ(file.WindowFill(), 0);
  EXPECT_FALSE(file.Dirty());

  // These 10 bytes are held only in the new window, so the disk still has 4000 bytes while
  // FileSize already says 4010.
  ASSERT_TRUE(file.Write(bytes.data() + 4000, 10));
  EXPECT_EQ(scratch.Read("big.tmp").size(), 4000u);
  EXPECT_EQ(file.FileSize(), 4010u);

  // Seeking back into the first window writes the second one back first.
  ASSERT_TRUE(file.Seek(5));
  EXPECT_EQ(file.writeBacks, 2);
  EXPECT_EQ(scratch.Read("big.tmp"), bytes);
  EXPECT_EQ(file.WindowStart(), 5);
  // Seeking reloads a window at 5. The file has 4005 bytes from there, but the fill is capped at
  // the 4000-byte window.
  EXPECT_EQ(file.WindowFill(), 4000);
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(file.writeBacks, 2) << "a clean window is not written again";
}

// 3990 bytes fit in the window at 0. The 20-byte read takes 10 from it, moves the window to 4000
// and takes 10 more, ending at 4010.
TEST_F(BufferedFileTest, ReadsCrossTheWindowEdgeAndStopAtTheEnd) {
  const std::string bytes = Pattern(10000);
  scratch.Write("data.bin", bytes);
  BufferedFile file;
  ASSERT_TRUE(file.Open(PathOf("data.bin"), kOpenReadDenyNone));

  std::string part(3990, '\0');
  std::size_t got = 0;
  ASSERT_TRUE(file.Read(part.data(), part.size(), got));
  EXPECT_EQ(got, 3990u);
  EXPECT_EQ(file.WindowStart(), 0);

  std::string across(20, '\0');
  ASSERT_TRUE(file.Read(across.data(), across.size(), got));
  EXPECT_EQ(got, 20u);
  EXPECT_EQ(across, bytes.substr(3990, 20));
  EXPECT_EQ(file.WindowStart(), 4000);
  EXPECT_EQ(file.Position(), 4010u);

  // From 9995 only 5 bytes are left. The next read returns true with 0 bytes, so reaching the end
  // is not a failure.
  ASSERT_TRUE(file.Seek(9995));
  ASSERT_TRUE(file.Read(across.data(), across.size(), got));
  EXPECT_EQ(got, 5u);
  EXPECT_EQ(across.substr(0, 5), bytes.substr(9995));
  ASSERT_TRUE(file.Read(across.data(), across.size(), got));
  EXPECT_EQ(got, 0u);
}

// The bytes loaded into the window around the change go back to disk unchanged, so only 3998 to
// 4001 differ.
TEST_F(BufferedFileTest, WritesOverExistingBytesKeepTheRestOfTheWindow) {
  const std::string bytes = Pattern(5000);
  scratch.Write("data.bin", bytes);
  BufferedFile file;
  ASSERT_TRUE(file.Open(PathOf("data.bin"), kOpenReadWriteDenyNone));
  ASSERT_TRUE(file.Seek(3998));
  ASSERT_TRUE(file.Write("ABCD", 4));  // stays inside the window loaded at 3998
  ASSERT_TRUE(file.Close());
  std::string expected = bytes;
  expected.replace(3998, 4, "ABCD");
  EXPECT_EQ(scratch.Read("data.bin"), expected);
}

// Seeking past the end of an empty file and writing fills the 10-byte gap with zero bytes.
TEST_F(BufferedFileTest, WritingPastTheEndExtendsTheFile) {
  BufferedFile file;
  ASSERT_TRUE(file.Open(PathOf("gap.bin"), kOpenReadWriteDenyNone));
  ASSERT_TRUE(file.Seek(10));
  ASSERT_TRUE(file.Write("x", 1));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(scratch.Read("gap.bin"), std::string(10, '\0') + "x");
}

// On a closed file every call fails, `got` is reset to 0, and LastError is the invalid-handle
// code.
TEST_F(BufferedFileTest, OperationsOnAFileThatIsNotOpenFail) {
  BufferedFile file;
  std::size_t got = 7;
  char byte = 0;
  EXPECT_FALSE(file.Seek(0));
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_FALSE(file.Read(&byte, 1, got));
  EXPECT_EQ(got, 0u);
  EXPECT_FALSE(file.Flush());
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(file.LastError(), kDosInvalidHandle);

  // A missing directory gives error 3, the DOS path-not-found code.
  EXPECT_FALSE(file.Open(scratch.Path() / "missing" / "x.bin", kOpenReadWriteDenyNone));
  EXPECT_EQ(file.LastError(), 3);
}

// The file is opened for reading only. The write is accepted because it stays in the window, but
// the refused write-back makes Close fail with a nonzero error, and the disk keeps "abc".
TEST_F(BufferedFileTest, AWriteBackThatTheDiskRefusesIsReported) {
  scratch.Write("ro.bin", "abc");
  BufferedFile file;
  ASSERT_TRUE(file.Open(PathOf("ro.bin"), kOpenReadDenyNone));
  ASSERT_TRUE(file.Write("z", 1));  // only in the window so far
  EXPECT_FALSE(file.Close());
  EXPECT_NE(file.LastError(), 0);
  EXPECT_EQ(scratch.Read("ro.bin"), "abc");
}

}  // namespace
}  // namespace zorblin
