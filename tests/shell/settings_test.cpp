// "prefs.ini", "Country.ini", "Played.Bin" and the language file: missing, short and
// odd contents, and the language file's line rules.
#include <fstream>
#include <iterator>

#include "shell_fixture.h"

namespace {

// Checks the settings readers and writers against real files, with the bytes written by WriteBytes
// and the results read from Shell, World or the files themselves. SetUp enters a temporary folder,
// so the relative names used here stand for the game folder. ChooseSaveFolder decides through
// World.SaveDirSlash where later writes go and which copy is read first. The last test drives the
// language screen with scripted keys instead of files.
class SettingsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EnterTempDir();
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    // A bare name such as "prefs.ini" has an empty parent path, so "." takes its place;
    // "Langs/gr/Lang.txt" gets both of its folders made.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the code under test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file also gives an empty string here, so tests of absence ask exists() instead.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SettingsTest, PrefsFile) {
  // The label of mode n is text 11 + n: mode 2 shows text 13, "MODE 2".
  for (int i = 0; i < 3; ++i) Shell.LangText[11 + i] = "MODE " + std::to_string(i);
  struct Case {
    const char* name;
    bool exists;
    std::string bytes;
    int videoMode;
    const char* text;
  };
  const Case cases[] = {
      {"missing: created with 0", false, "", 0, "MODE 0"},
      {"empty: read as 0", true, "", 0, "MODE 0"},
      {"window", true, "\x01", 1, "MODE 1"},
      {"longer file: first byte", true, std::string("\x02\x01", 2), 2, "MODE 2"},
      {"3 or more: no label", true, "\x03", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("prefs.ini");
    if (c.exists) WriteBytes("prefs.ini", c.bytes);
    // No case expects 77, so a read that left the field alone would fail.
    Shell.VideoMode = 77;
    ReadPrefs();
    EXPECT_EQ(Shell.VideoMode, c.videoMode);
    EXPECT_EQ(Shell.VideoModeText, c.text);
    EXPECT_TRUE(std::filesystem::exists("prefs.ini"));
  }
}

TEST_F(SettingsTest, CreateMissingPrefsWritesZeroOnlyWhenMissing) {
  CreateMissingPrefs();
  EXPECT_EQ(ReadBytes("prefs.ini"), std::string(1, '\0'));
  WriteBytes("prefs.ini", "\x02");
  CreateMissingPrefs();
  EXPECT_EQ(ReadBytes("prefs.ini"), "\x02");
}

TEST_F(SettingsTest, CountryFile) {
  struct Case {
    const char* name;
    bool exists;
    std::string bytes;
    int language, cursor;
  };
  // Missing and empty both give language 0 and differ only in the cursor: a byte that was read
  // places it, even 0 or 9, while no file leaves it at 1. The 9 is kept as it is, not brought into
  // range.
  const Case cases[] = {
      {"missing", false, "", 0, 1},
      {"empty: read as 0", true, "", 0, 0},
      {"German", true, "\x03", 3, 3},
      {"no such language", true, "\x09", 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetShell();
    std::filesystem::remove("Country.ini");
    if (c.exists) WriteBytes("Country.ini", c.bytes);
    ReadCountry();
    EXPECT_EQ(Shell.Language, c.language);
    EXPECT_EQ(Shell.LanguageCursor, c.cursor);
  }
  Shell.Language = LangItalian;
  WriteCountry();
  EXPECT_EQ(ReadBytes("Country.ini"), "\x04");
}

TEST_F(SettingsTest, LanguageOutsideOneToFourReadsTheEnglishFile) {
  WriteBytes("Langs/Lang.txt", "english\n");
  WriteBytes("Langs/gr/Lang.txt", "deutsch\n");
  for (int language : {0, 5, 200}) {
    Shell.Language = language;
    // Without this, the text read for the language before would pass for a fresh read.
    Shell.LangText[0].clear();
    ReadLanguageFile();
    EXPECT_EQ(Shell.LangText[0], "english") << language;
  }
  Shell.Language = LangGerman;
  ReadLanguageFile();
  EXPECT_EQ(Shell.LangText[0], "deutsch");
}

TEST_F(SettingsTest, MissingLanguageFileLeavesTextsEmpty) {
  Shell.Language = LangFrench;
  ReadLanguageFile();
  for (int i = 0; i < kLangLines; ++i) ASSERT_TRUE(Shell.LangText[i].empty());
}

TEST_F(SettingsTest, LanguageLines) {
  std::string longLine(200, 'x');
  longLine[199] = '\xE9';
  // A carriage return is dropped wherever it stands, so "tw\ro" becomes "two". A zero byte ends a
  // line just as a newline does, and the explicit length 3 keeps it in the string. The last line
  // has no newline and still counts.
  std::string file = std::string("one\r\ntw\ro\n") + longLine + "\n" + std::string("a\0b", 3) + "\nlast";
  std::vector<uint8_t> bytes(file.begin(), file.end());
  std::vector<std::string> lines = ParseLanguageLines(bytes);
  // The result has 177 entries whatever the file holds: these six lines are followed by empty ones
  // up to index 176.
  ASSERT_EQ(lines.size(), 177u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], longLine);
  EXPECT_EQ(lines[3], "a");
  EXPECT_EQ(lines[4], "b");
  EXPECT_EQ(lines[5], "last");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[176], "");

  std::string many;
  // Of these 180 lines, "177" to "179" are dropped.
  for (int i = 0; i < 180; ++i) many += std::to_string(i) + "\n";
  lines = ParseLanguageLines(std::vector<uint8_t>(many.begin(), many.end()));
  ASSERT_EQ(lines.size(), 177u);
  EXPECT_EQ(lines[176], "176");
}

// The reader stops after the lines the game uses: what follows them is never read (here
// 8 GiB of a sparse file, which reading whole would not survive).
TEST_F(SettingsTest, LanguageFileIsReadOnlyUpToItsLastLine) {
  std::string lines;
  for (int i = 0; i < kLangLines; ++i) lines += "line " + std::to_string(i) + "\n";
  WriteBytes("Langs/Lang.txt", lines);
  // The shift is done in 64 bits because 8 << 30 does not fit a 32-bit int.
  std::filesystem::resize_file("Langs/Lang.txt", uint64_t{8} << 30);
  Shell.Language = LangEnglish;
  ReadLanguageFile();
  EXPECT_EQ(Shell.LangText[0], "line 0");
  EXPECT_EQ(Shell.LangText[kLangLines - 1], "line 176");
}

TEST_F(SettingsTest, PlayedLevels) {
  // Missing: nothing completed.
  World.PlayedLevels[3] = 1;
  // Level 3 was marked by hand above, so the read has to clear old entries even when there is no
  // file.
  ReadPlayedLevels();
  for (int n = 1; n <= 70; ++n) ASSERT_EQ(World.PlayedLevels[n], 0);
  // Short file: the bytes it has count, the rest read as 0.
  WriteBytes("Played.Bin", std::string("\0\0\0\0\0\x06", 6));
  // The 6 is at offset 5 and so marks level 6; the checks ask only whether an entry is zero.
  ReadPlayedLevels();
  EXPECT_NE(World.PlayedLevels[6], 0);
  EXPECT_EQ(World.PlayedLevels[5], 0);
  EXPECT_EQ(World.PlayedLevels[70], 0);
  // Whole file: byte n - 1 belongs to level n.
  std::string all(70, '\0');
  all[69] = 70;
  all[0] = 1;
  WriteBytes("Played.Bin", all);
  ReadPlayedLevels();
  EXPECT_NE(World.PlayedLevels[1], 0);
  EXPECT_NE(World.PlayedLevels[70], 0);
  EXPECT_EQ(World.PlayedLevels[2], 0);
}

// Sets an environment variable (or unsets it, for null) until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into old_ before the change, since setenv may invalidate the pointer
    // getenv returned. had_ keeps a variable that was unset apart from one that was set but empty.
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST_F(SettingsTest, TheUsersDataFolder) {
  struct Case {
    const char* data;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/x/data", "/home/me", "/x/data/sunkeep/"},
      {"/x/data/", "/home/me", "/x/data/sunkeep/"},
      {nullptr, "/home/me", "/home/me/.local/share/sunkeep/"},
      {"relative/data", "/home/me", "/home/me/.local/share/sunkeep/"},   // not absolute: unset
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Both guards need names: an unnamed temporary would restore the variable before
    // UserDataFolder reads it.
    ScopedEnv data("XDG_DATA_HOME", c.data);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.folder);
  }
}

TEST_F(SettingsTest, AGameFolderThatCannotBeWrittenKeepsItsFilesInTheDataFolder) {
  const std::string kept = scratch_->path.string() + "/data/sunkeep/";
  ScopedEnv data("XDG_DATA_HOME", (scratch_->path.string() + "/data").c_str());
  // Whoever installed the game left a language and some progress in its folder.
  WriteBytes("Country.ini", "\x03");
  WriteBytes("Played.Bin", std::string("\x01", 1));
  testing::internal::CaptureStderr();
  // The temporary folder can in fact be written. The argument alone sends the files elsewhere, so
  // a prefs.ini turning up here would show a write to the wrong folder.
  ChooseSaveFolder(false);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(kept), std::string::npos);
  ASSERT_EQ(World.SaveDirSlash, kept);

  // The first start reads the game folder's files and writes the data folder's.
  CreateMissingPrefs();
  EXPECT_EQ(ReadBytes(kept + "prefs.ini"), std::string(1, '\0'));
  EXPECT_FALSE(std::filesystem::exists("prefs.ini"));
  // The data folder has no Country.ini yet, so the 3 comes from the game folder. WriteCountry then
  // puts its 4 in the data folder and leaves that 3 alone.
  ReadCountry();
  EXPECT_EQ(Shell.Language, LangGerman);
  Shell.Language = LangItalian;
  WriteCountry();
  EXPECT_EQ(ReadBytes(kept + "Country.ini"), "\x04");
  EXPECT_EQ(ReadBytes("Country.ini"), "\x03");
  ReadPlayedLevels();
  EXPECT_NE(World.PlayedLevels[1], 0);

  // The next start reads the data folder's copies first.
  WriteBytes(kept + "prefs.ini", "\x02");
  WriteBytes(kept + "Played.Bin", std::string("\0\x02", 2));
  // The two folders now disagree on the language and on the levels played. Level 1 must come out
  // as 0, because the data folder's Played.Bin replaces the game folder's and is not merged with
  // it.
  ReadCountry();
  ReadPrefs();
  ReadPlayedLevels();
  EXPECT_EQ(Shell.Language, LangItalian);
  EXPECT_EQ(Shell.VideoMode, 2);
  EXPECT_EQ(World.PlayedLevels[1], 0);
  EXPECT_NE(World.PlayedLevels[2], 0);

  // A game folder that can be written keeps everything beside the program, as always.
  ChooseSaveFolder(true);
  EXPECT_EQ(World.SaveDirSlash, "");
  // The data folder still holds Italian, so German shows that its copy is no longer read.
  ReadCountry();
  EXPECT_EQ(Shell.Language, LangGerman);
  WriteCountry();
  EXPECT_EQ(ReadBytes("Country.ini"), "\x03");
}

TEST_F(SettingsTest, LanguageScreenChoosesWithTheArrowsAndSpace) {
  Shell.LanguageCursor = 0;   // "Country.ini" held 0: the cursor stands left of the flags
  RunScript({[] { Tap(vk::Space); },          // chooses nothing yet
             [] { Tap(vk::Left); },           // from 0 to 4
             [] { Tap(vk::Enter); }});
  ChooseLanguage();
  EXPECT_EQ(Shell.Language, LangItalian);

  // The cursor still stands at 4 from the first run; the reset gives the next one a fresh start,
  // from which two steps right and one left come to one step right.
  ResetShell();
  RunScript({[] { Tap(vk::Right); }, [] { Tap(vk::Right); }, [] { Tap(vk::Left); },
             [] { Tap(vk::Space); }});
  ChooseLanguage();
  EXPECT_EQ(Shell.Language, LangFrench);

  ResetShell();
  // Escape closes the screen with no flag chosen, and the language is then English.
  RunScript({[] { Tap(vk::Escape); }});
  ChooseLanguage();
  EXPECT_EQ(Shell.Language, LangEnglish);
}

}  // namespace
