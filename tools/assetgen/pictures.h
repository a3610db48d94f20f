// Every picture of the game, drawn in memory. Each module draws one family of pictures;
// MakeAllPictures gathers the files of the game's picture list (src/world/media_files.inc)
// under their registered names.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

struct PictureFile {
  std::string name;      // registered name, e.g. "Images/fr/Options1.png"
  Canvas image;
  bool alpha = true;     // false: saved as RGB, the mask colour marks the see-through parts
  int cellW = 0, cellH = 0, frames = 1;   // cut for the contact sheet (0: one frame)
};

// The game's four picture languages in language-code order: English, French, German,
// Italian, with their folders under Images/.
enum class Lang { En = 0, Fr = 1, De = 2, It = 3 };
const char* LanguageFolder(Lang lang);   // "", "fr/", "gr/", "it/"

std::vector<PictureFile> MakeAllPictures();

// Sprite sheets.
Canvas MakePlayer();
Canvas MakeEnemies();
Canvas MakeItems();
Canvas MakeDoors();
Canvas MakeExitDoor();
// A single frame of the character (the exit animation reuses the walking poses).
Canvas PlayerFrame(int frame);
// The character seen from behind, walking away (one of four steps).
Canvas PlayerWalkingAway(int phase);
// Tiles, backdrops and the level overview's pieces.
Canvas MakeBricks();
Canvas MakeHDigBlock();
Canvas MakeVDigBlock();
Canvas MakeBackdrops();
Canvas MakeDecorations();
Canvas MakeMap();
Canvas MakeMap2();
// Screens and panels.
Canvas MakeFlags();
Canvas MakeLogo();
Canvas MakeTitle();
Canvas MakeArrow();
Canvas MakeButtons();
Canvas MakeQuitBox();
Canvas MakeMenu(Lang lang, bool highlighted);   // Options1 / Options2
Canvas MakeScoreBar(Lang lang);
Canvas MakePlayHelp(Lang lang);                  // F1
Canvas MakeEditorHelp(Lang lang);                // F1-Edit
Canvas MakeEditorPanel();                        // Editor.png
Canvas MakeEditorBar();                          // Editor2.png

// Frames of a sheet: frame n of cells cw x ch in a sheet w wide.
inline void FramePos(int sheetW, int cw, int ch, int n, int& x, int& y) {
  int perRow = sheetW / cw;
  x = (n % perRow) * cw;
  y = (n / perRow) * ch;
}
