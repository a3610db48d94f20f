#include "world/media.h"

#include "world/state.h"

Media Gfx;

const PictureEntry kPictures[28] = {
    {"Font.png", 16, 16, 95, false, &Media::FontImage},
    {"Flags.png", 0, 0, 0, false, &Media::FlagsImage},
    {"Back.png", 192, 96, 12, false, &Media::BackImage},
    {"optAlpha.png", 16, 16, 59, false, &Media::BigFontImage},
    {"optAlpha2.png", 16, 16, 59, false, &Media::BigFont2Image},
    {"Items.png", 48, 48, 64, false, &Media::ItemsImage},
    {"BigLogo.png", 0, 0, 0, false, &Media::LogoImage},
    {"Options1.png", 0, 0, 0, true, &Media::Options1Image},
    {"Options2.png", 295, 44, 6, true, &Media::Options2Image},
    {"ScoreBar.png", 0, 0, 0, true, &Media::ScoreBarImage},
    {"F1.png", 0, 0, 0, true, &Media::HelpImage},
    {"F1-Edit.png", 0, 0, 0, true, &Media::EditorHelpImage},
    {"Editor.png", 0, 0, 0, false, &Media::EditorImage},
    {"Editor2.png", 0, 0, 0, false, &Media::Editor2Image},
    {"quit.png", 0, 0, 0, false, &Media::QuitImage},
    {"buttons.png", 75, 75, 3, false, &Media::ButtonsImage},
    {"map.png", 32, 32, 36, false, &Media::MapImage},
    {"map2.png", 64, 64, 2, false, &Media::Map2Image},
    {"Player.png", 48, 72, 130, false, &Media::PlayerImage},
    {"Bricks.png", 48, 24, 21, false, &Media::BricksImage},
    {"Enemies.png", 48, 48, 30, false, &Media::EnemiesImage},
    {"HDigBlock.png", 24, 48, 36, false, &Media::HDigBlockImage},
    {"VDigBlock.png", 48, 24, 18, false, &Media::VDigBlockImage},
    {"XDoor.png", 96, 96, 32, false, &Media::XDoorImage},
    {"Doors.png", 48, 96, 30, false, &Media::DoorsImage},
    {"Status.png", 96, 96, 24, false, &Media::StatusImage},
    {"Arrow.png", 32, 32, 10, false, &Media::ArrowImage},
    {"Title.png", 0, 0, 0, false, &Media::TitleImage},
};

const EffectEntry kEffects[25] = {
    {"Gold.ogg", &Media::GoldSound},       {"Options.ogg", &Media::OptionsSound},
    {"Jump.ogg", &Media::JumpSound},       {"HitFloor.ogg", &Media::HitFloorSound},
    {"Drill.ogg", &Media::DrillSound},     {"Pick.ogg", &Media::PickSound},
    {"Scoop.ogg", &Media::ScoopSound},     {"Hammer.ogg", &Media::HammerSound},
    {"Fall.ogg", &Media::FallSound},       {"Item.ogg", &Media::ItemSound},
    {"Knife.ogg", &Media::KnifeSound},     {"Boome.ogg", &Media::BoomeSound},
    {"Ladder.ogg", &Media::LadderSound},   {"Floor.ogg", &Media::FloorSound},
    {"CrtWall.ogg", &Media::CrtWallSound}, {"CloseCof.ogg", &Media::CloseCofSound},
    {"Killed.ogg", &Media::KilledSound},   {"KillEnmy.ogg", &Media::KillEnmySound},
    {"Pony.ogg", &Media::PonySound},       {"CrtPony.ogg", &Media::CrtPonySound},
    {"RLDoor.ogg", &Media::RLDoorSound},   {"PushSton.ogg", &Media::PushStonSound},
    {"RollStop.ogg", &Media::RollStopSound}, {"AllGold.ogg", &Media::AllGoldSound},
    {"Exiting.ogg", &Media::ExitingSound},
};

std::string LanguagePictureFolder(int language) {
  switch (language) {
    case 2: return "Images/fr/";
    case 3: return "Images/gr/";
    case 4: return "Images/it/";
    default: return "Images/";
  }
}

Image* LoadPicture(const PictureEntry& entry, int language) {
  std::string url = "incbin::" + (entry.byLanguage ? LanguagePictureFolder(language)
                                                  : std::string("Images/")) + entry.file;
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
  for (const PictureEntry& entry : kPictures) {
    for (Image* Media::*slot : kWorldPictures) {
      if (entry.slot != slot) continue;
      Gfx.*slot = LoadPicture(entry, 1);
      ok = ok && Gfx.*slot != nullptr;
    }
  }
  if (Gfx.PlayerImage) SetImageHandlePoint(Gfx.PlayerImage, 0, 24);
  return ok;
}

namespace {

template <class Draw> void Untinted(const Image* image, int32_t frame, Draw draw) {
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
  World.SfxChannel = Play(sound);
  if (World.SfxChannel) SetVolume(World.SfxChannel, World.SfxVolume);
}
