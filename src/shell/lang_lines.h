// The lines of the language file the code reads, by their place in Lang.txt (counted from
// 0). A name that starts a block stands for the first of its lines.
#pragma once

#include <cstdint>
#include <string>

#include "shell/shell_state.h"

enum LangLine : int32_t {
  LineTutorialTitles = 0,   // 0..10: the eleven tutorials' titles
  LineVideoModes = 11,      // 11..13: full screen, window, window 2
  // The options page: the rows' labels, their descriptions, the values and the prompt.
  LineOptionGameMode = 17, LineOptionGamepad = 18, LineOptionMusic = 20, LineOptionEffects = 21,
  LineOptionVideoMode = 22, LineOptionBack = 23,
  LineAboutGameMode = 24, LineAboutGamepad = 25, LineAboutMusic = 27, LineAboutEffects = 28,
  LineAboutVideoMode = 29, LineAboutBack = 31,
  LineGameMode1 = 32, LineGameMode2 = 33, LineGamepadOff = 34, LineGamepadOn = 35,
  LineOptionsPrompt = 36,
  // The level start, the play screen and the editor's bar.
  LineTutorialCaption = 42, LineLevelCaption = 43, LineStartPrompt = 44, LineGameOver = 50,
  LineEditorTitle = 53, LineEditorKeys = 54, LineReplaying = 55, LinePaused = 56,
  LineAskDeleteRoom = 60, LineTutorialBanner = 61,
  // The help pages: the six lines of the header, the legend's captions in the order of its
  // pictures, the two pages of running text and the prompt.
  LineHelpHeader = 62, LineLegend = 68,
  LineHowToPlay = 87, LineHowToPlayText = 88,                 // 18 lines
  LineTrapsAndEditor = 106, LineTrapsAndEditorText = 107,     // 13 lines
  LineHelpPrompt = 120,
  // The editor's questions, file prompts and counters (rooms, foes, items, decorations,
  // traps, gold).
  LineAskClearLevel = 121, LineOpenLevel = 122, LineSaveLevelAs = 123, LineAskOverwrite = 124,
  LineEditorCounters = 125,
  // The tutorial choice.
  LineChooseTutorial = 131, LineSelectPrompt = 132,
  // The level overview: its title, the level or tutorial, the six figures (rooms, items,
  // enemies, traps, gold pieces, gold left), the room map's captions and the way back.
  LineOverviewTitle = 134, LineOverviewLevel = 135, LineOverviewTutorial = 136,
  LineOverviewFigures = 137, LineOverviewRoomMap = 143, LineOverviewClickRoom = 144,
  LineOverviewToView = 145, LineOverviewBack = 146,
  LineEditorTips = 147,     // 147..176: the editor tools' thirty tips
};

// The line of the language in use.
inline const std::string& Line(int32_t line) { return Shell.LangText[line]; }
