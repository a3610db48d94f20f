// The small files kept next to the program: "prefs.ini" (video mode), "Country.ini"
// (language), the language file, and "Played.Bin" (completed levels); and the language
// screen of the first start.
//
// A settings file shorter than the bytes to read gives 0 for the missing bytes, as a
// first start would. Writers go through a temporary file and a rename, so a crash
// mid-write never leaves a half-written file behind.
#include "shell/screens.h"
#include "world/media.h"
#include "world/state.h"

namespace {
constexpr const char* kPrefsFile = "prefs.ini";
constexpr const char* kCountryFile = "Country.ini";
constexpr const char* kPlayedFile = "Played.Bin";
}  // namespace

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
  if (!FileExists(kPrefsFile)) WriteSettingByte(kPrefsFile, 0);
}

void ReadCountry() {
  uint8_t byte = 0;
  if (ReadSettingBytes(kCountryFile, &byte, 1)) {
    Shell.Language = byte;
    Shell.LanguageCursor = byte;
  }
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

void WriteCountry() { WriteSettingByte(kCountryFile, Shell.Language); }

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
  std::vector<uint8_t> bytes;
  while (!Eof(s)) {
    int b = ReadByte(s);
    if (ReadFailed(s)) break;
    bytes.push_back(static_cast<uint8_t>(b));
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

void ReadPrefs() {
  uint8_t byte = 0;
  if (ReadSettingBytes(kPrefsFile, &byte, 1)) {
    Shell.VideoMode = byte;
  } else {
    WriteSettingByte(kPrefsFile, 0);
    Shell.VideoMode = 0;
  }
  SetVideoModeText();
}

void ReadPlayedLevels() {
  uint8_t bytes[kLevelCount];
  ReadSettingBytes(kPlayedFile, bytes, kLevelCount);
  for (int32_t n = 1; n <= kLevelCount; ++n) World.PlayedLevels[n] = bytes[n - 1];
}
