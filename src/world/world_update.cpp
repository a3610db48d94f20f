// One play frame of the world: music, traps, items and the exit door, weapons, enemies and
// the character, always in this order.
#include "world/hazards.h"
#include "world/player.h"
#include "world/world.h"

int Overlap(const Image* a, int32_t ax, int32_t ay, int32_t af, const Image* b, int32_t bx,
            int32_t by, int32_t bf) {
  if (!a || !b) return 0;
  if (af < 0 || af >= a->frameCount || bf < 0 || bf >= b->frameCount) return 0;
  return ImagesOverlap(a, static_cast<float>(ax), static_cast<float>(ay), af, b,
                       static_cast<float>(bx), static_cast<float>(by), bf);
}

namespace {

void CheckExtraLife() {
  bbPlayers& p = *World.Player;
  if (p.ExtraLife > 4999) {
    ++p.Lives;
    p.ExtraLife = 0;
  }
}

void TakeItem() {
  bbPlayers& p = *World.Player;
  p.State = World.ItemIter->frame / 8 + 1;
  p.Frame = (p.State * 3 + p.Direction) * 4;
  StartEffect(Gfx.ItemSound);
  Remove(World.ItemIter);
}

}  // namespace

void UpdateItems() {
  WalkList(World.ItemIter, [&] {
    bbItems& it = *World.ItemIter;
    if (it.RoomX != World.RoomX || it.RoomY != World.RoomY) return;
    bbPlayers& p = *World.Player;
    // The touch is always tested on frame 0 of the items picture, whatever the item shows.
    if (!Overlap(Gfx.PlayerImage, p.X, p.Y, p.Frame, Gfx.ItemsImage, it.X * 24, it.Y * 24, 0)) return;
    if (it.kind == ItemGold) {
      p.Score += 500;
      p.ExtraLife += 500;
      bbExitDoors& d = *World.ExitDoor;
      // The door counts down to 0 and opens then; a level holding more gold than its door
      // counts leaves the door at 0 (its picture has no frame below that).
      bool opens = false;
      if (d.Frame > 0) {
        --d.Frame;
        opens = d.Frame == 0;
      }
      if (opens) {
        d.State = DoorOpen;
        World.AllGoldJingle = 1;
        if (World.MusicChannel) SetPaused(World.MusicChannel, 1);
        StartEffect(Gfx.AllGoldSound);
      } else {
        StartEffect(Gfx.GoldSound);
      }
      Remove(World.ItemIter);
    } else if (it.kind >= ItemDrill && it.kind <= ItemScoop) {
      if (p.State == HeldNothing) {
        p.Score += 100;
        p.ExtraLife += 100;
        TakeItem();
      }
    } else if (it.kind == ItemKnife || it.kind == ItemBoomerang) {
      if (p.State == HeldNothing) TakeItem();
    }
    CheckExtraLife();
  });
}

void UpdateExitDoorEntry() {
  bbPlayers& p = *World.Player;
  bbExitDoors& d = *World.ExitDoor;
  if (p.Action == ActionExit || d.State != DoorOpen) return;
  if (d.roomx != World.RoomX || d.roomy != World.RoomY) return;
  int32_t off = p.X - d.x * 24 - 22;
  if (off < 0 || off > 4) return;
  if (p.Y - d.y * 24 <= 44) return;
  if (!Overlap(Gfx.PlayerImage, p.X, p.Y, p.Frame, Gfx.XDoorImage, d.x * 24, d.y * 24, d.Frame)) return;
  d.State = DoorClosed;
  d.FrameRate = 29;
  p.Action = ActionExit;
  if (World.SfxChannel) Stop(World.SfxChannel);
  if (World.MusicChannel) Stop(World.MusicChannel);
  RecordLiveStep(InputExit);
}

void UpdateWorld() {
  const bbPlayers& p = *World.Player;
  if (p.Action != ActionExit && p.Action != ActionDie && World.AllGoldJingle == 0 && PlayMusicHook)
    PlayMusicHook();
  UpdateTraps();
  UpdateItems();
  UpdateExitDoorEntry();
  UpdateWeapons();
  UpdateEnemies();
  UpdatePlayer();
}

void StepPlayFrame(const PlayInput& in) {
  World.Input = in;
  UpdateWorld();
  AdvancePlayerAction();
  if (World.SolutionPlaying != 0) AdvanceReplay();
}
