// The small files kept next to the program: "prefs.ini" (video mode), "Country.ini"
// (language), the language file, and "Played.Bin" (completed levels); and the language
// screen of the first start.
//
// A settings file shorter than the bytes to read gives 0 for the missing bytes, as a
// first start would. Writers go through a temporary file and a rename, so a crash
// mid-write never leaves a half-written file behind. When the game folder cannot be
// written (installed by root, a read-only medium) these files and "PlayerLevels" are kept
// in the user's data folder instead.
#include <cstdio>
#include <cstdlib>

#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {
constexpr const char* kPrefsFile = "prefs.ini";
constexpr const char* kCountryFile = "Country.ini";
constexpr const char* kPlayedFile = "Played.Bin";
}  // namespace

std::string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return FolderWithSlash(data) + "sunkeep/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return FolderWithSlash(home) + ".local/share/sunkeep/";
  return "";
}

void ChooseSaveFolder(bool gameFolderWritable) {
  World.SaveDirSlash.clear();
  if (gameFolderWritable) return;
  const std::string dir = UserDataFolder();
  if (dir.empty() || !MakeDirectory(dir, 1)) {
    std::fprintf(stderr, "Sunkeep: the game folder cannot be written and no data folder could be made%s%s\n",
                 dir.empty() ? "" : " at ", dir.c_str());
    return;
  }
  World.SaveDirSlash = dir;
  std::fprintf(stderr, "Sunkeep: the game folder cannot be written; settings, progress and editor levels are kept in %s\n",
               dir.c_str());
}

std::string SavedFileToRead(const std::string& name) {
  if (!World.SaveDirSlash.empty() && FileExists(World.SaveDirSlash + name)) return World.SaveDirSlash + name;
  return name;
}

std::string SavedFileToWrite(const std::string& name) { return World.SaveDirSlash + name; }

bool ReadSettingBytes(const std::string& path, uint8_t* out, int32_t count) {
  for (int32_t i = 0; i < count; ++i) out[i] = 0;
  if (!FileExists(path)) return false;
  Stream* s = OpenReadFile(path);
  if (!s) return false;
  for (int32_t i = 0; i < count && !Eof(s); ++i) out[i] = static_cast<uint8_t>(ReadByte(s));
  Close(s);
  return true;
}

bool WriteSettingByte(const std::string& path, int32_t value) {
  return WriteFileAtomic(path, {static_cast<uint8_t>(value & 0xFF)});
}

void CreateMissingPrefs() {
  if (!FileExists(SavedFileToRead(kPrefsFile))) WriteSettingByte(SavedFileToWrite(kPrefsFile), 0);
}

void TakeCountryBytes(const std::vector<uint8_t>& file) {
  const uint8_t byte = file.empty() ? 0 : file[0];
  Shell.Language = byte;
  Shell.LanguageCursor = byte;
}

void ReadCountry() {
  uint8_t byte = 0;
  if (ReadSettingBytes(SavedFileToRead(kCountryFile), &byte, 1)) TakeCountryBytes({byte});
}

void ChooseLanguage() {
  SetColor(255, 255, 255);
  while (Shell.Language == LangNone) {
    Cls();
    if (KeyPressCount(vk::Escape)) Shell.Language = LangEnglish;
    DrawLineSegment(0, 0, 799, 0, 1);
    DrawLineSegment(0, 0, 0, 599, 1);
    DrawLineSegment(799, 0, 799, 599, 1);
    DrawLineSegment(0, 599, 799, 599, 1);
    DrawUntinted(Gfx.FlagsImage, 300, 275);
    if (KeyPressCount(vk::Right)) {
      Shell.LanguageCursor += 1;
      if (Shell.LanguageCursor > 4) Shell.LanguageCursor = 1;
    }
    if (KeyPressCount(vk::Left)) {
      Shell.LanguageCursor -= 1;
      if (Shell.LanguageCursor <= 0) Shell.LanguageCursor = 4;
    }
    int space = KeyPressCount(vk::Space);
    int enter = KeyPressCount(vk::Enter);
    if (space || enter) Shell.Language = Shell.LanguageCursor;
    float cx = static_cast<float>(252 + 48 * Shell.LanguageCursor);
    DrawLineSegment(cx, 275, cx + 48, 275, 1);
    DrawLineSegment(cx, 275, cx, 323, 1);
    DrawLineSegment(cx + 48, 275, cx + 48, 323, 1);
    DrawLineSegment(cx, 323, cx + 48, 323, 1);
    ShowFrame();
    Cls();
  }
}

void WriteCountry() { WriteSettingByte(SavedFileToWrite(kCountryFile), Shell.Language); }

std::string LanguageFilePath(int32_t language) {
  switch (language) {
    case LangFrench: return "Langs/fr/Lang.txt";
    case LangGerman: return "Langs/gr/Lang.txt";
    case LangItalian: return "Langs/it/Lang.txt";
    default: return "Langs/Lang.txt";   // English, also for codes no language has
  }
}

std::vector<std::string> ParseLanguageLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines(kLangLines);
  int32_t line = 0;
  for (size_t i = 0; i < bytes.size() && line < kLangLines; ++i) {
    uint8_t b = bytes[i];
    if (b == '\n' || b == 0) {
      ++line;
    } else if (b != '\r') {
      lines[line].push_back(static_cast<char>(b));
    }
  }
  return lines;
}

void ReadLanguageFile() {
  std::string path = LanguageFilePath(Shell.Language);
  if (!FileExists(path)) return;
  Stream* s = OpenReadFile(path);
  if (!s) return;
  // Only the lines the game uses are read: whatever follows them is never looked at.
  std::vector<uint8_t> bytes;
  for (int32_t ends = 0; ends < kLangLines;) {
    int b = ReadByte(s);
    if (ReadFailed(s)) break;
    bytes.push_back(static_cast<uint8_t>(b));
    if (b == '\n' || b == 0) ++ends;
  }
  Close(s);
  std::vector<std::string> lines = ParseLanguageLines(bytes);
  for (int32_t i = 0; i < kLangLines; ++i) Shell.LangText[i] = lines[i];
}

void SetVideoModeText() {
  if (Shell.VideoMode >= 0 && Shell.VideoMode <= 2) {
    Shell.VideoModeText = Line(LineVideoModes + Shell.VideoMode);
  } else {
    Shell.VideoModeText.clear();
  }
}

void TakePrefsBytes(const std::vector<uint8_t>& file) {
  Shell.VideoMode = file.empty() ? 0 : file[0];
  SetVideoModeText();
}

void ReadPrefs() {
  uint8_t byte = 0;
  if (!ReadSettingBytes(SavedFileToRead(kPrefsFile), &byte, 1))
    WriteSettingByte(SavedFileToWrite(kPrefsFile), 0);
  TakePrefsBytes({byte});
}

void TakePlayedBytes(const std::vector<uint8_t>& file) {
  for (int32_t n = 1; n <= kLevelCount; ++n)
    World.PlayedLevels[n] = static_cast<size_t>(n) <= file.size() ? file[n - 1] : 0;
}

void ReadPlayedLevels() {
  std::vector<uint8_t> bytes(kLevelCount);
  ReadSettingBytes(SavedFileToRead(kPlayedFile), bytes.data(), kLevelCount);
  TakePlayedBytes(bytes);
}
