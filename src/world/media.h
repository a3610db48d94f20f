// The pictures and sound effects, loaded once and held for the whole run. The shell's
// start-up loads them in its own order behind the loading bar; tools and tests call
// LoadAllMedia. The world draws the character and starts effects through these.
#pragma once

#include <string>

#include "platform/platform.h"

struct Media {
  // Pictures.
  Image* FontImage = nullptr;
  Image* FlagsImage = nullptr;
  Image* BackImage = nullptr;
  Image* BigFontImage = nullptr;
  Image* BigFont2Image = nullptr;
  Image* ItemsImage = nullptr;
  Image* LogoImage = nullptr;
  Image* Options1Image = nullptr;
  Image* Options2Image = nullptr;
  Image* ScoreBarImage = nullptr;
  Image* HelpImage = nullptr;
  Image* EditorHelpImage = nullptr;
  Image* EditorImage = nullptr;
  Image* Editor2Image = nullptr;
  Image* QuitImage = nullptr;
  Image* ButtonsImage = nullptr;
  Image* MapImage = nullptr;
  Image* Map2Image = nullptr;
  Image* PlayerImage = nullptr;
  Image* BricksImage = nullptr;
  Image* EnemiesImage = nullptr;
  Image* HDigBlockImage = nullptr;
  Image* VDigBlockImage = nullptr;
  Image* XDoorImage = nullptr;
  Image* DoorsImage = nullptr;
  Image* StatusImage = nullptr;
  Image* ArrowImage = nullptr;
  Image* TitleImage = nullptr;
  // Effects.
  Sound* GoldSound = nullptr;
  Sound* OptionsSound = nullptr;
  Sound* JumpSound = nullptr;
  Sound* HitFloorSound = nullptr;
  Sound* DrillSound = nullptr;
  Sound* PickSound = nullptr;
  Sound* ScoopSound = nullptr;
  Sound* HammerSound = nullptr;
  Sound* FallSound = nullptr;
  Sound* ItemSound = nullptr;
  Sound* KnifeSound = nullptr;
  Sound* BoomeSound = nullptr;
  Sound* LadderSound = nullptr;
  Sound* FloorSound = nullptr;
  Sound* CrtWallSound = nullptr;
  Sound* CloseCofSound = nullptr;
  Sound* KilledSound = nullptr;
  Sound* KillEnmySound = nullptr;
  Sound* PonySound = nullptr;
  Sound* CrtPonySound = nullptr;
  Sound* RLDoorSound = nullptr;
  Sound* PushStonSound = nullptr;
  Sound* RollStopSound = nullptr;
  Sound* AllGoldSound = nullptr;
  Sound* ExitingSound = nullptr;
};

extern Media Gfx;

// One row of the picture table: registered name (without "Images/" and the language
// folder), cell size, frame count (0: one frame of the whole picture), by language.
struct PictureEntry {
  const char* file;
  int cellW, cellH, frames;
  bool byLanguage;
  Image* Media::*slot;
};
extern const PictureEntry kPictures[28];
struct EffectEntry {
  const char* file;   // without "Sfx/"
  Sound* Media::*slot;
};
extern const EffectEntry kEffects[25];

// The picture folder of a language 1..4 ("Images/", "Images/fr/", ...; English otherwise).
std::string LanguagePictureFolder(int language);
Image* LoadPicture(const PictureEntry& entry, int language);
Sound* LoadEffect(const EffectEntry& entry);
// Loads every picture (and, unless effects is false, every effect) from the embedded
// files (tools and tests), sets the player picture's handle point (0, 24). Returns false
// when one is missing. Headless tools that play no sound skip the effects' decoding.
bool LoadAllMedia(int language = 1, bool effects = true);
// Only the pictures the world itself reads or draws (the character, items, enemies,
// bricks, doors and the dig pictures), without effects: enough for headless play.
bool LoadWorldMedia();

// Pictures are drawn untinted: the drawing colour is saved, set to white, the frame drawn
// (or tiled over the viewport from x, y) and the colour restored. A frame the picture
// does not have is not drawn.
void DrawUntinted(const Image* image, float x, float y, int32_t frame = 0);
void DrawUntintedTiles(const Image* image, float x, float y, int32_t frame);

// Starts an effect: SfxChannel takes the new channel, its volume set to SfxVolume.
void StartEffect(Sound* sound);
