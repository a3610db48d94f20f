// The shell's routines: start-up, settings, fonts, music, play-screen drawing, the play
// frame, the quit box, the title with its options and help pages, the level overview,
// the level start and the select screens. The editor and the tests call them too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/lang_lines.h"
#include "shell/shell_state.h"
#include "world/media.h"

// --- Start-up --------------------------------------------------------------------------
void RunGame();
void StartUp();                       // everything before the main state loop
void MeasureRefreshRate();            // sets MeasuredFps and DelayTime
int32_t DelayForRefreshRate(int32_t fps);
void ShowSplash();
void RunLoadingBar();
void FillConstantTables();
// "/" appended unless the folder already ends in "/" or "\".
std::string FolderWithSlash(const std::string& dir);

// --- Settings, language and progress files ----------------------------------------------
// "$XDG_DATA_HOME/sunkeep/", or "~/.local/share/sunkeep/" when that is unset; "" when
// neither names an absolute folder.
std::string UserDataFolder();
// Sets World.SaveDirSlash: empty when the game folder can be written, else the user's data
// folder (created when missing), where the files the game writes are kept instead.
void ChooseSaveFolder(bool gameFolderWritable);
// The settings and progress files by name: read from the data folder first when it is in
// use and holds the file, else from the game folder; written where the game keeps them.
std::string SavedFileToRead(const std::string& name);
std::string SavedFileToWrite(const std::string& name);
void CreateMissingPrefs();
void ReadCountry();
void ChooseLanguage();
void WriteCountry();
void ReadLanguageFile();
void ReadPrefs();
void ReadPlayedLevels();
std::string LanguageFilePath(int32_t language);
// Splits a language file's bytes into 177 lines: LF and NUL end a line, CR is dropped.
std::vector<std::string> ParseLanguageLines(const std::vector<uint8_t>& bytes);
// The first `count` bytes of a file; missing bytes read as 0. False when it does not exist.
bool ReadSettingBytes(const std::string& path, uint8_t* out, int32_t count);
bool WriteSettingByte(const std::string& path, int32_t value);
void SetVideoModeText();
// The contents of "Country.ini", "prefs.ini" and "Played.Bin" taken in as their readers
// take them (bytes past those used are ignored, missing ones read as 0).
void TakeCountryBytes(const std::vector<uint8_t>& file);
void TakePrefsBytes(const std::vector<uint8_t>& file);
void TakePlayedBytes(const std::vector<uint8_t>& file);

// --- Text drawing and fonts ----------------------------------------------------------------
void MeasureFontWidths();
void DrawCapsTextEx(const std::string& text, int32_t x, int32_t y, int32_t centred, int32_t style);
void DrawCapsText(const std::string& text, int32_t x, int32_t y, int32_t style);
void DrawCapsTextCentred(const std::string& text, int32_t y, int32_t style);
void DrawProportionalText(const std::string& text, int32_t x, int32_t y);
void DrawProportionalTextAtX6(const std::string& text, int32_t y);
void DrawBlinkingCapsText(const std::string& text, int32_t period, int32_t x, int32_t y,
                          int32_t centred, int32_t style);
// The glyph code a font draws for a character: accented letters as their base letter,
// lower case as capitals in the capitals font; -1 for a blank of the font's width.
int32_t CapsGlyphCode(unsigned char c);
int32_t ProportionalGlyphCode(unsigned char c);
int32_t ProportionalTextWidth(const std::string& text);

// The outline of a rectangle, corners (x0, y0) and (x1, y1) included, in the colour set.
void DrawRectOutline(float x0, float y0, float x1, float y1);

// --- Music ----------------------------------------------------------------------------------
// Starts decoding the music folder's tracks on worker threads; PrecacheMusic collects them.
void StartMusicDecode();
int32_t PrecacheMusic(int32_t firstOnly);
Sound* FindPrecachedMusic(const std::string& path);
Channel PlayMusic(const std::string& path);
// The level music kept alive (world update, help overlay, level overview).
void RenewLevelMusic();

// --- Play-screen drawing -----------------------------------------------------------------
void DrawBackground();
void DrawStatuses();
void DrawRoomTiles(int32_t mapX0, int32_t mapY0, int32_t tileSet);
void DrawExitDoor();
void DrawItems();
void DrawTraps();
void DrawWeapons();
void DrawEnemies();
void DrawStatusBar();
void DrawRoom();                      // background to enemies, in play order

// --- Main state loop and play frame --------------------------------------------------------
void RunStateLoop();                  // never returns
void RunState();                      // one screen of the state loop
void RunPlayFrame();
void RunPauseLoop();
void RunGameOver();
void DrawMiniMap();
void MaskScreenBorders();
void EndMainFrame();                  // present, mask the strips, sleep DelayTime
void ShowFrame();                     // PresentFrame(-1), then the frame hook
void SetPlayView();

// --- Quit box --------------------------------------------------------------------------------
void ConfirmQuit();

// --- Title screen and main menu -----------------------------------------------------------
void RunTitleScreen();
void EnterTitleScreen();
// What the menu keeps from frame to frame: the highlighted entry, its picture's y, and
// the x of the scrolling credits line.
struct TitlePage {
  int32_t entry = MenuStartGame;
  int32_t entryY = 327;
  int32_t creditsX = 801;
};
// One frame of the menu; returns true when the screen is to return to the main loop.
bool RunTitleFrame(TitlePage& page);
bool CarryOutMenuEntry(int32_t entry);
extern const char kCreditsLine[];

// --- Options page ----------------------------------------------------------------------------
enum OptionsRow : int32_t {
  RowGameMode = 0, RowJoystick = 1, RowMusicVolume = 2, RowEffectsVolume = 3,
  RowVideoMode = 4, RowBack = 5,
};
constexpr int32_t kOptionsRows = 6;
void RunOptionsPage();
// A volume as the whole tenths it stands for (0.30000001 is 3).
int32_t VolumeTenths(float volume);
// Moves a volume by whole tenths, never out of 0..1, and sets it on the channel at once.
void StepVolume(float& volume, int32_t tenths, Channel channel);

// --- Help pages -------------------------------------------------------------------------------
void ShowHelpPages();
// What one page shows below the header: 0 the legend, 1 and 2 running text.
void DrawHelpPage(int32_t page);

// --- Level overview ---------------------------------------------------------------------------
void RunLevelOverview();              // F3 in play: until Escape or F3
void DrawLevelOverview();             // one frame, presented

// --- Level start and the select screens -----------------------------------------------------
void StartLevel();
bool RunCaptionFrame(int32_t& slideY);   // false once the caption screen ends
void ChooseLevel();
void ChooseTutorial();
int32_t SelectPointerIndex(int32_t mx, int32_t my);
