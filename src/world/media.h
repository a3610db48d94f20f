// The pictures and sound effects, loaded once and held for the whole run; the list of them
// is media_files.inc. The shell's start-up loads them in its own order behind the loading
// bar; tools and tests call LoadAllMedia. The world draws the character and starts effects through these.
#pragma once

#include <iterator>
#include <string>

#include "platform/platform.h"

// One member per picture (slot) and per effect (<name>Sound) of the list.
struct Media {
#define MEDIA_PICTURE(file, slot, cellW, cellH, frames, byLanguage, barStep) Image* slot = nullptr;
#define MEDIA_EFFECT(name, barStep) Sound* name##Sound = nullptr;
#include "world/media_files.inc"
#undef MEDIA_PICTURE
#undef MEDIA_EFFECT
};

extern Media Gfx;

// One row of the picture table: registered name (without "Images/" and the language
// folder), cell size, frame count (0: one frame of the whole picture), by language, the
// loading bar's step (-1: loaded before the bar).
struct PictureEntry {
  const char* file;
  int cellW, cellH, frames;
  bool byLanguage;
  int barStep;
  Image* Media::*slot;
};
inline constexpr PictureEntry kPictures[] = {
#define MEDIA_PICTURE(file, slot, cellW, cellH, frames, byLanguage, barStep) \
  {file, cellW, cellH, frames, byLanguage != 0, barStep, &Media::slot},
#define MEDIA_EFFECT(name, barStep)
#include "world/media_files.inc"
#undef MEDIA_PICTURE
#undef MEDIA_EFFECT
};
struct EffectEntry {
  const char* file;   // without "Sfx/"
  int barStep;
  Sound* Media::*slot;
};
inline constexpr EffectEntry kEffects[] = {
#define MEDIA_PICTURE(file, slot, cellW, cellH, frames, byLanguage, barStep)
#define MEDIA_EFFECT(name, barStep) {#name ".ogg", barStep, &Media::name##Sound},
#include "world/media_files.inc"
#undef MEDIA_PICTURE
#undef MEDIA_EFFECT
};
inline constexpr int kPictureCount = static_cast<int>(std::size(kPictures));
inline constexpr int kEffectCount = static_cast<int>(std::size(kEffects));

// The picture and the effect of a slot.
const PictureEntry& PictureOf(Image* Media::*slot);
const EffectEntry& EffectOf(Sound* Media::*slot);

// The picture folder of a language 1..4 ("Images/", "Images/fr/", ...; English otherwise).
std::string LanguagePictureFolder(int language);
// The embedded file of a picture in a language ("incbin::Images/fr/F1.png").
std::string PictureUrl(const PictureEntry& entry, int language);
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
