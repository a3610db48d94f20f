/*
 * Checks the file, text and clock functions of the platform layer against real files in a
 * temporary folder. Slurp and Spit use the standard library, so what the streams write and read is
 * compared with bytes they did not handle themselves. A stream is null when it could not be opened
 * and otherwise has to be closed; running past its end sets a failure flag instead of stopping the
 * test. Embedded files live in a registry outside the fixture and are reached by a prefixed name
 * through the same calls as files on disk.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <fstream>

#include "fixtures.h"
#include "platform/platform.h"

namespace {

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces its contents. The unnamed stream is destroyed at the end of the
// statement, so the bytes are written out before the function returns.
void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Files : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running; with an empty folder name its paths
  // would start at the root.
  void SetUp() override { dir_ = MakeTempDir(); ASSERT_FALSE(dir_.empty()); }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

TEST_F(Files, LinesEndAtLineFeedNulOrEndAndDropCarriageReturns) {
  const std::string path = dir_ + "/lines.txt";
  // The length is given because the text holds a NUL, where a conversion from a plain literal
  // would stop.
  Spit(path, std::string("one\r\ntw\ro\0three\n\nlast", 22));
  Stream* s = OpenReadFile(path);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ReadLine(s), "one");
  // The carriage return is dropped in the middle of a line as well, so the bytes t, w, CR, o read
  // as "two".
  EXPECT_EQ(ReadLine(s), "two");
  EXPECT_EQ(ReadLine(s), "three");
  // Two line feeds in a row make an empty line. An empty result therefore does not mean the end;
  // Eof tells that.
  EXPECT_EQ(ReadLine(s), "");
  EXPECT_FALSE(Eof(s));
  EXPECT_EQ(ReadLine(s), "last");
  EXPECT_TRUE(Eof(s));
  EXPECT_FALSE(ReadFailed(s));
  Close(s);
}

TEST_F(Files, IntegersAreLittleEndianAndShortReadsAreReported) {
  const std::string path = dir_ + "/data.bin";
  Stream* w = OpenWriteFile(path);
  ASSERT_NE(w, nullptr);
  WriteInt(w, 0x11223344);
  WriteInt(w, -2);
  WriteByte(w, 0x1FF);   // low 8 bits
  WriteLine(w, "ab");
  EXPECT_FALSE(WriteFailed(w));
  Close(w);
  // Lowest byte first, and -2 is FE FF FF FF. The literal is split before "ab" because a hex
  // escape would take those letters as further digits. The length is 4 + 4 + 1 + 3 = 12.
  EXPECT_EQ(Slurp(path), std::string("\x44\x33\x22\x11\xFE\xFF\xFF\xFF\xFF" "ab\n", 12));

  Stream* r = OpenReadFile(path);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(ReadInt(r), 0x11223344);
  EXPECT_EQ(ReadInt(r), -2);
  EXPECT_EQ(ReadByte(r), 255);
  EXPECT_FALSE(ReadFailed(r));
  EXPECT_EQ(ReadInt(r), 0);   // only three bytes left
  EXPECT_TRUE(ReadFailed(r));
  EXPECT_EQ(ReadByte(r), 0);
  Close(r);

  Spit(path, "x");
  r = OpenReadFile(path);
  EXPECT_EQ(ReadByte(r), 'x');
  EXPECT_FALSE(ReadFailed(r));
  // Eof is true as soon as the last byte has been taken, with no failed read needed first.
  // ReadFailed changes only with the next read, which also returns 0, so the flag is what tells a
  // missing byte from a real zero.
  EXPECT_TRUE(Eof(r));
  EXPECT_EQ(ReadByte(r), 0);
  EXPECT_TRUE(ReadFailed(r));
  Close(r);
}

TEST_F(Files, OpenModes) {
  const std::string path = dir_ + "/f.bin";
  EXPECT_EQ(OpenFileStream(path, 1, 1), nullptr);   // existing files only
  // The refused opening must not have created the file.
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(OpenReadFile(path), nullptr);
  Spit(path, "abc");
  // Reading and writing an existing file keeps what is not overwritten.
  Stream* s = OpenFileStream(path, 1, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ReadByte(s), 'a');
  // Reading and writing share one position: after the a is read, the X replaces the b, and the
  // next read gives the c.
  WriteByte(s, 'X');
  EXPECT_EQ(ReadByte(s), 'c');
  Close(s);
  EXPECT_EQ(Slurp(path), "aXc");
  // Writing truncates.
  s = OpenWriteFile(path);
  WriteByte(s, 'z');
  Close(s);
  EXPECT_EQ(Slurp(path), "z");
  EXPECT_TRUE(FileExists(path));
  EXPECT_FALSE(FileExists(dir_));
  // POSIX lets a folder be opened for reading, so the refusal has to come from the platform layer.
  EXPECT_EQ(OpenReadFile(dir_), nullptr);
  EXPECT_EQ(OpenWriteFile(dir_ + "/no/such/folder/file"), nullptr);
}

TEST_F(Files, BackslashesSeparateFolders) {
  ASSERT_EQ(MakeDirectory(dir_ + "\\PlayerLevels\\", 0), 1);
  struct stat st;
  // Asking the system with a forward slash proves that a nested folder was made, not one with a
  // backslash in its name.
  EXPECT_EQ(::stat((dir_ + "/PlayerLevels").c_str(), &st), 0);
  Stream* s = OpenWriteFile(dir_ + "\\PlayerLevels\\level");
  ASSERT_NE(s, nullptr);
  Close(s);
  EXPECT_TRUE(FileExists(dir_ + "/PlayerLevels/level"));
}

TEST_F(Files, FoldersAreMadeListedAndEntered) {
  EXPECT_EQ(MakeDirectory(dir_ + "/a/b/c", 0), 0);   // not recursive
  EXPECT_EQ(MakeDirectory(dir_ + "/a/b/c", 1), 1);
  EXPECT_EQ(MakeDirectory(dir_ + "/a", 0), 1);       // already there
  Spit(dir_ + "/a/one.ogg", "1");
  Spit(dir_ + "/a/two.txt", "2");
  // A folder is listed in no set order, hence the sort before comparing.
  std::vector<std::string> names = ListDir(dir_ + "/a", 1);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "one.ogg", "two.txt"}));
  // The two further entries are the folder itself and its parent, "." and "..".
  EXPECT_EQ(ListDir(dir_ + "/a", 0).size(), 5u);
  EXPECT_TRUE(ListDir(dir_ + "/missing", 1).empty());

  // The current folder belongs to the whole process, so it is put back before the fixture removes
  // the one entered here.
  const std::string before = GetCurrentDir();
  ASSERT_EQ(ChangeCurrentDir(dir_ + "/a"), 1);
  // Only the last part is compared, because the system may report the path with links resolved.
  EXPECT_EQ(FileNamePart(GetCurrentDir()), "a");
  EXPECT_TRUE(FileExists("one.ogg"));
  EXPECT_EQ(ChangeCurrentDir(dir_ + "/missing"), 0);
  ASSERT_EQ(ChangeCurrentDir(before), 1);
}

TEST_F(Files, AtomicWriteReplacesTheWholeFile) {
  const std::string path = dir_ + "/Played.Bin";
  Spit(path, "old contents");
  // The new contents are shorter than the old twelve bytes, so any remainder of them would show.
  ASSERT_TRUE(WriteFileAtomic(path, {1, 2, 3}));
  EXPECT_EQ(Slurp(path), std::string("\x01\x02\x03", 3));
  EXPECT_EQ(ListDir(dir_, 1), std::vector<std::string>{"Played.Bin"});   // no temporary left
  EXPECT_FALSE(WriteFileAtomic(dir_ + "/missing/Played.Bin", {1}));
  EXPECT_EQ(ListDir(dir_, 1).size(), 1u);
}

// Whole files are read only when they are regular files no larger than the caller can use;
// anything else is refused with its reason, and a pipe is not waited on.
TEST_F(Files, WholeFilesAreReadOnlyWhenRegularAndSmallEnough) {
  Spit(dir_ + "/four", "abcd");
  // Nobody writes to this pipe, so opening it in the ordinary blocking way would hang the test.
  ASSERT_EQ(::mkfifo((dir_ + "/pipe").c_str(), 0600), 0);
  static const uint8_t entry[] = {7, 8, 9};
  RegisterEmbeddedFile("Test/entry.bin", entry, sizeof(entry));
  struct Case {
    std::string path;
    size_t max;
    bool ok;
    const char* why;   // part of the reason when refused
  };
  // The limit itself is allowed: four bytes pass with a maximum of 4 and are refused with 3. The
  // same rule holds for embedded files.
  const Case cases[] = {
      {dir_ + "/four", 4, true, ""},
      {dir_ + "\\four", SIZE_MAX, true, ""},
      {"incbin::Test/entry.bin", 3, true, ""},
      {dir_ + "/four", 3, false, "larger than 3 bytes"},
      {"incbin::Test/entry.bin", 2, false, "larger than 2 bytes"},
      {dir_ + "/missing", SIZE_MAX, false, "No such file"},
      {dir_, SIZE_MAX, false, "folder"},
      {"/dev/zero", SIZE_MAX, false, "not a regular file"},
      {dir_ + "/pipe", SIZE_MAX, false, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both results start with old contents, to check that success empties the reason and refusal
    // empties the bytes.
    std::vector<uint8_t> bytes{1};
    std::string why = "stale";
    EXPECT_EQ(ReadFileBytes(c.path, bytes, why, c.max), c.ok);
    if (c.ok) {
      EXPECT_EQ(why, "");
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // path begins with the prefix.
      EXPECT_EQ(bytes.size(), c.path.rfind("incbin", 0) == 0 ? 3u : 4u);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
      EXPECT_TRUE(bytes.empty());
    }
  }
  std::vector<uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(ReadFileBytes(dir_ + "/four", bytes, why));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
}

TEST_F(Files, LeftoverTemporaryFilesAreRemovedOldOnesOnly) {
  // An hour old: left by a copy killed before its rename.
  const auto age = [&](const std::string& name, int seconds) {
    Spit(dir_ + "/" + name, "x");
    // The system takes the access time first and the modification time second; both are set back
    // by the same amount.
    struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ + "/" + name).c_str(), times, 0), 0);
  };
  age("Played.Bin.tmp-a1B2c3", 3600);      // ours: removed
  age("castle.tmp-Zz09yx", 3600);          // not a name asked for: kept
  age("prefs.ini.tmp-abc", 3600);          // not six characters after the mark: kept
  age("prefs.ini.tmp-ab.c_d", 3600);       // not mkstemp's characters: kept
  age("Country.ini.tmp-QWERTY", 5);        // still being written by another copy: kept
  Spit(dir_ + "/Played.Bin", "real");
  ASSERT_EQ(MakeDirectory(dir_ + "/Played.Bin.tmp-dirdir", 0), 1);   // not a file: kept
  RemoveLeftoverTempFiles(dir_, {"prefs.ini", "Country.ini", "Played.Bin"});
  std::vector<std::string> names = ListDir(dir_, 1);
  std::sort(names.begin(), names.end());
  // In byte order capitals come before small letters, and a full stop before a letter, hence this
  // sequence.
  EXPECT_EQ(names, (std::vector<std::string>{"Country.ini.tmp-QWERTY", "Played.Bin",
                                             "Played.Bin.tmp-dirdir", "castle.tmp-Zz09yx",
                                             "prefs.ini.tmp-ab.c_d", "prefs.ini.tmp-abc"}));
  // With no names given, any name's leftover goes (the editor's levels and solutions).
  RemoveLeftoverTempFiles(dir_);
  // The list is still the one taken before the second call, so this confirms that the file was
  // there to be removed.
  EXPECT_EQ(std::count(names.begin(), names.end(), "castle.tmp-Zz09yx"), 1);
  names = ListDir(dir_, 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "castle.tmp-Zz09yx"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Played.Bin"), 1);
}

TEST_F(Files, FolderIsWritable) {
  EXPECT_TRUE(FolderIsWritable(dir_));
  EXPECT_FALSE(FolderIsWritable(dir_ + "/missing"));
  Spit(dir_ + "/file", "x");
  EXPECT_FALSE(FolderIsWritable(dir_ + "/file"));
  ASSERT_EQ(MakeDirectory(dir_ + "/locked", 0), 1);
  // Mode 0555 lets the folder be read and entered but not written to.
  ASSERT_EQ(::chmod((dir_ + "/locked").c_str(), 0555), 0);
  // The superuser writes anywhere the medium allows.
  if (::geteuid() != 0) {
    EXPECT_FALSE(FolderIsWritable(dir_ + "/locked"));
  }
  ::chmod((dir_ + "/locked").c_str(), 0755);
}

TEST(FileNames, PartAfterTheLastSeparator) {
  // Whichever separator comes last counts, also when both kinds are mixed. A path that ends in one
  // has an empty last part.
  const std::pair<const char*, const char*> cases[] = {
      {"Levels/LEVEL 1", "LEVEL 1"}, {"C:\\x\\PlayerLevels\\mine", "mine"},
      {"a/b\\c", "c"},               {"plain", "plain"},
      {"folder/", ""},               {"", ""},
  };
  for (auto [path, part] : cases) EXPECT_EQ(FileNamePart(path), part) << path;
}

TEST(Embedded, PrefixIgnoresCaseNameIsExact) {
  static const uint8_t bytes[] = {'h', 'i', '\n', 'x'};
  RegisterEmbeddedFile("Images/Flags.png", bytes, sizeof(bytes));
  const uint8_t* data = nullptr;
  size_t size = 0;
  const std::pair<const char*, bool> cases[] = {
      {"incbin::Images/Flags.png", true},  {"Incbin::Images/Flags.png", true},
      {"INCBIN::Images/Flags.png", true},  {"incbin::images/flags.png", false},
      {"incbin::Images/Flags.png ", false}, {"Images/Flags.png", false},
      {"incbin:Images/Flags.png", false},
  };
  for (auto [url, found] : cases) {
    EXPECT_EQ(FindEmbeddedFile(url, data, size), found) << url;
    EXPECT_EQ(FileExists(url), found) << url;
  }
  ASSERT_TRUE(FindEmbeddedFile("incbin::Images/Flags.png", data, size));
  // The same address comes back, not a copy, so registered bytes have to stay in place as long as
  // they can be looked up; the array is static for that reason.
  EXPECT_EQ(data, bytes);
  EXPECT_EQ(size, sizeof(bytes));
  const auto names = EmbeddedFileNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Images/Flags.png"), names.end());

  // Embedded files open read-only.
  Stream* s = OpenReadFile("Incbin::Images/Flags.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ReadLine(s), "hi");
  EXPECT_EQ(ReadByte(s), 'x');
  EXPECT_TRUE(Eof(s));
  EXPECT_EQ(ReadByte(s), 0);
  EXPECT_TRUE(ReadFailed(s));
  // The byte is not stored anywhere; the write only sets the failure flag.
  WriteByte(s, 1);
  EXPECT_TRUE(WriteFailed(s));
  Close(s);
  EXPECT_EQ(OpenWriteFile("incbin::Images/Flags.png"), nullptr);
  EXPECT_EQ(OpenFileStream("incbin::Images/Flags.png", 1, 1), nullptr);
}

TEST(Text, Conversions) {
  // Spaces and then a sign may come before the $ of hexadecimal or the % of binary, so "-$10" is
  // -16. Reading stops at the first character that is no digit of the base: "%102" keeps binary
  // 10, which is 2, and "abc" has none and gives 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"42", 42},       {"  -17", -17}, {"+8x", 8},   {"$1F", 31}, {"$ff", 255},
      {"%101", 5},      {"-$10", -16},  {"abc", 0},   {"", 0},     {"%102", 2},
      {"2147483647", 2147483647},
  };
  for (auto [text, value] : cases) EXPECT_EQ(StringToInt(text), value) << text;
  EXPECT_EQ(IntToString(-305), "-305");
  // Only the plain letters change; the byte E9 stays as it is.
  EXPECT_EQ(ToUpperCase("abz-Q\xE9"), "ABZ-Q\xE9");
  EXPECT_EQ(ToLowerCase("Song1.OGG"), "song1.ogg");
}

TEST(Clock, PeriodicTimerCountsTicksSinceTheLastWait) {
  Timer* timer = CreatePeriodicTimer(150);   // a tick every 6 ms
  EXPECT_GE(Wait(timer), 1);
  const uint32_t start = Milliseconds();
  // This wait uses up the ticks counted so far, so the next count covers just the delay. In 30 ms
  // five periods of 6 ms fit, and asking for four leaves room for where the delay starts.
  EXPECT_GE(Wait(timer), 1);
  DelayMillis(30);
  // At least the four whole periods slept through have passed.
  EXPECT_GE(Wait(timer), 4);
  // Only a lower limit is checked, since a sleep may last longer than asked. The unsigned
  // difference stays right even if the counter wraps in between.
  EXPECT_GE(Milliseconds() - start, 30u);
  FreeTimer(timer);
}

}  // namespace
