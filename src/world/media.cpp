/*
 * Loads the game's pictures and sound effects from embedded files into the slots of the shared
 * Gfx, and draws pictures or starts effects for the world. A table row gives the file's URL and
 * cell layout, and its member pointer says which slot receives the result. A failed load leaves
 * null in its slot and the remaining files are still loaded, so the drawing and handle code has to
 * accept null.
 */
#include "world/media.h"

#include "world/state.h"

Media Gfx;

const PictureEntry& PictureOf(Image* Media::*slot) {
  for (const PictureEntry& entry : kPictures)
    if (entry.slot == slot) return entry;
  return kPictures[0];   // every slot has its row: the table is made from the same list
}

const EffectEntry& EffectOf(Sound* Media::*slot) {
  for (const EffectEntry& entry : kEffects)
    if (entry.slot == slot) return entry;
  return kEffects[0];
}

std::string LanguagePictureFolder(int language) {
  switch (language) {
    case 2: return "Images/fr/";
    case 3: return "Images/gr/";
    case 4: return "Images/it/";
    default: return "Images/";
  }
}

std::string PictureUrl(const PictureEntry& entry, int language) {
  return "incbin::" + (entry.byLanguage ? LanguagePictureFolder(language) : std::string("Images/")) +
         entry.file;
}

Image* LoadPicture(const PictureEntry& entry, int language) {
  const std::string url = PictureUrl(entry, language);
  // With 0 frames the cell size is not used; otherwise the strip is cut into entry.frames cells,
  // starting at cell 0.
  if (entry.frames == 0) return LoadImageFile(url, kImageFlagsDefault);
  return LoadImageStrip(url, entry.cellW, entry.cellH, 0, entry.frames, kImageFlagsDefault);
}

Sound* LoadEffect(const EffectEntry& entry) {
  return LoadSound(std::string("incbin::Sfx/") + entry.file, 0);
}

bool LoadAllMedia(int language, bool effects) {
  bool ok = true;
  SetImageMaskColor(255, 0, 255);
  for (const PictureEntry& entry : kPictures) {
    Image* image = LoadPicture(entry, language);
    Gfx.*entry.slot = image;
    ok = ok && image != nullptr;
  }
  for (const EffectEntry& entry : kEffects) {
    // Leaves on the first row when effects are not wanted; the sound slots then keep what they
    // held, and ok depends on the pictures alone.
    if (!effects) break;
    Sound* sound = LoadEffect(entry);
    Gfx.*entry.slot = sound;
    ok = ok && sound != nullptr;
  }
  if (Gfx.PlayerImage) SetImageHandlePoint(Gfx.PlayerImage, 0, 24);
  return ok;
}

bool LoadWorldMedia() {
  static Image* Media::* const kWorldPictures[] = {
      &Media::PlayerImage, &Media::ItemsImage, &Media::EnemiesImage, &Media::BricksImage,
      &Media::XDoorImage, &Media::DoorsImage, &Media::HDigBlockImage, &Media::VDigBlockImage};
  bool ok = true;
  SetImageMaskColor(255, 0, 255);
  for (Image* Media::*slot : kWorldPictures) {
    // The world's pictures are loaded for language 1, which gives the plain "Images/" folder.
    Gfx.*slot = LoadPicture(PictureOf(slot), 1);
    ok = ok && Gfx.*slot != nullptr;
  }
  if (Gfx.PlayerImage) SetImageHandlePoint(Gfx.PlayerImage, 0, 24);
  return ok;
}

namespace {

template <class Draw> void Untinted(const Image* image, int32_t frame, Draw draw) {
  // The test comes before any colour change, so a skipped draw leaves the drawing state untouched.
  // With 4 frames, 0 to 3 pass.
  if (!image || frame < 0 || frame >= image->frameCount) return;
  int r, g, b;
  GetDrawColor(r, g, b);
  SetColor(255, 255, 255);
  draw();
  SetColor(r, g, b);
}

}  // namespace

void DrawUntinted(const Image* image, float x, float y, int32_t frame) {
  Untinted(image, frame, [&] { DrawImageFrame(image, x, y, frame); });
}

void DrawUntintedTiles(const Image* image, float x, float y, int32_t frame) {
  Untinted(image, frame, [&] { TileImageFrame(image, x, y, frame); });
}

void StartEffect(Sound* sound) {
  // SfxChannel is overwritten even by a null channel, hence the test before the volume is set.
  World.SfxChannel = Play(sound);
  if (World.SfxChannel) SetVolume(World.SfxChannel, World.SfxVolume);
}
