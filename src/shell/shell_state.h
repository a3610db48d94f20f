// The shell's own state: everything the screens keep that the rules never read. One
// plain struct with one instance, `Shell`, like the world's; ResetShell() gives a test a
// fresh one. Settings the rules read (game mode, volumes, progress, folders) live in World.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "world/state.h"   // kLevelCount, kTutorialCount

constexpr int32_t kLangLines = 177;       // lines read from a language file
constexpr int32_t kLangTextSize = 186;    // LangText[0..176] used
constexpr int32_t kFontGlyphs = 95;       // proportional font: codes 32..126
constexpr int32_t kCapsGlyphs = 59;       // capitals font: codes 32..90

enum Language : int32_t {
  LangNone = 0, LangEnglish = 1, LangFrench = 2, LangGerman = 3, LangItalian = 4,
};

// The quit box's answer, also the flag with which the select screens leave.
enum Answer : int32_t { AnswerNone = 0, AnswerYes = 1, AnswerNo = 2 };

enum MenuEntry : int32_t {
  MenuStartGame = 0, MenuInstructions = 1, MenuTutorial = 2, MenuLevelEditor = 3,
  MenuOptions = 4, MenuExit = 5,
};

// One track of the music folder, decoded at start-up.
struct PrecachedMusic {
  std::string Path;          // "Music/" + the file name as listed
  Sound* Music = nullptr;    // looping sound; null when the file could not be decoded
};

struct ShellState {
  // Settings and language files.
  int32_t VideoMode = 0;
  std::string VideoModeText;
  int32_t Language = LangNone;
  int32_t LanguageCursor = 1;
  std::string LangText[kLangTextSize];
  std::string TutorialTitles[12];
  std::string EditorTips[31];
  int32_t EditObjWidth[26] = {};
  int32_t EditObjHeight[26] = {};

  // Fonts.
  int32_t FontWidths[kFontGlyphs] = {};
  int32_t BlinkCounter = 0;

  // Screen mode and frame pacing.
  int32_t FullScreen = 0;
  int32_t FpsFrameCount = 0;
  int32_t MeasuredFps = 0;
  int32_t DelayTime = 0;

  // Play-screen drawers: colour cycles and the shared item animation.
  int32_t BgRed = 0, BgGreen = 0, BgRedStep = 5, BgGreenStep = 5;
  int32_t StatusGlow = 3, StatusGlowStep = 3;
  int32_t ItemAnimTick = 0, ItemAnimFrame = 0;

  // The backdrop tile already composed over a background colour, for the backdrop,
  // picture and blend mode it was made with; the least recently used one makes way once
  // 64 are kept (the colour cycles through 52 shades).
  struct BackdropTile {
    int32_t red = -1, green = -1;
    Image* image = nullptr;
    const Image* source = nullptr;
    int32_t frame = -1, blend = -1;
    int64_t lastUse = 0;
  };
  std::vector<BackdropTile> BackdropTiles;
  int64_t BackdropTilesClock = 0;

  // What the room's static layers (background, decorations, tiles with what lies under
  // them) are made of: a picture frame at a place, or (no image) a decoration's glow.
  struct StaticOp {
    const Image* image = nullptr;
    int32_t frame = 0, x = 0, y = 0;
    bool operator==(const StaticOp&) const = default;
  };
  // The room's static layers as last drawn (play_draw.cpp): the pixels that no colour
  // cycle reaches, and the patches that are drawn anew every frame.
  struct StaticLayers {
    bool valid = false;
    std::vector<StaticOp> ops;
    const Image* back = nullptr;
    int32_t backFrame = -1;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // screen rectangle covered, x1 and y1 exclusive
    int32_t ox = 0, oy = 0;                   // drawing origin
    bool glow = false;                        // a decoration is in the room
    std::vector<uint32_t> fixed;              // alpha 255: the final pixel; 0: shows the backdrop
    std::vector<uint8_t> squares;             // what each 24 by 24 square of it holds
    struct Patch {
      int32_t x0, y0, x1, y1;
      std::vector<int32_t> ops;   // the ops that reach it, in drawing order
    };
    std::vector<Patch> patches;
    int64_t builds = 0;                       // times built anew
  };
  StaticLayers RoomLayers;
  std::vector<StaticOp> RoomOps;   // this frame's ops (kept to save allocations)
  // Draws the play screen with no cached layer: the reference the caches are tested against.
  bool DrawFromScratch = false;

  // Play frame.
  int32_t HelpShown = 0;
  int32_t MiniMapShown = 0;
  int32_t AllGoldBlink = 0;
  int32_t MapViewX = 0, MapViewY = 0;

  // Screens and the road of a level.
  int32_t LeaveScreen = AnswerNone;
  int32_t IntroAbort = 0;

  // The title screen's arrow and the wallpaper offsets of the pages it opens.
  int32_t ArrowTick = 0, ArrowFrame = 0;
  int32_t WallpaperX = 0, WallpaperY = 0;

  // Music.
  std::vector<PrecachedMusic> MusicCacheList;
  std::string CurrentMusicPath;
  Sound* CurrentMusicSound = nullptr;
  Channel MusicCacheChannel = 0;

  // Copies of the back buffer kept for the quit box and the level caption's slide;
  // made once and grabbed into anew at every use.
  Image* FrozenScreen = nullptr;
  Image* CaptionScreen = nullptr;
  // The splash's 150 Hz timer (it is never stopped).
  Timer* SplashTimer = nullptr;

  // Screens of the level editor, entered from the title; main.cpp hands it over.
  void (*RunEditor)() = nullptr;

  // Called after every frame the shell presents: tests and tools script their input
  // frame by frame through it. Null in the game.
  void (*FrameHook)() = nullptr;
  int64_t FramesShown = 0;
};

// Made once and never destroyed, so that what it holds stays valid until the very end.
extern ShellState& Shell;

// A fresh shell state (tests).
void ResetShell();
