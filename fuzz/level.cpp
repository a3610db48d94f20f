// The level file reader on any bytes. A level it accepts, written back by the level
// writer, reads back to the same bytes; a refusal leaves the level in memory untouched.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  // In the editor, where positions stay cells, and in play, where they become pixels.
  ResetWorld();
  World.InEditor = 1;
  const std::vector<uint8_t> empty = EncodeLevel();
  if (!LoadLevelBytes(bytes)) {
    FUZZ_CHECK(!LevelLoadError().empty());
    FUZZ_CHECK(EncodeLevel() == empty);
  } else {
    const std::vector<uint8_t> written = EncodeLevel();
    ResetWorld();
    World.InEditor = 1;
    FUZZ_CHECK(LoadLevelBytes(written));
    FUZZ_CHECK(EncodeLevel() == written);
    FUZZ_CHECK(World.ExitDoor->State == DoorClosed);
    FUZZ_CHECK(World.EnemyCount == World.EnemiesList.Count());
    FUZZ_CHECK(World.TrapCount == World.TrapsList.Count());
    FUZZ_CHECK(World.ItemCount == World.ItemsList.Count());
    FUZZ_CHECK(World.StatusCount == World.StatusesList.Count());
  }
  ResetWorld();
  World.InEditor = 0;
  if (LoadLevelBytes(bytes)) {
    const bbPlayers& p = *World.Player;
    FUZZ_CHECK(p.X >= 0 && p.X < 768 && p.Y >= 0 && p.Y < 576);
    FUZZ_CHECK(World.RoomX >= 0 && World.RoomX <= 5 && World.RoomY >= 0 && World.RoomY <= 5);
    for (Ref<bbEnemies> e : World.EnemiesList.Items())
      FUZZ_CHECK(e->x >= 0 && e->x < 6 * 768 && e->y >= 0 && e->y < 6 * 576);
  }
  return 0;
}
