// The level source compiler on any text: a source it accepts becomes a level file that
// the game's reader loads and writes back unchanged; a refusal names a line.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "level_source.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LevelSource source;
  SourceError error;
  if (!ParseLevelSource("fuzz.lvl", text, source, error)) {
    FUZZ_CHECK(!error.message.empty() && error.line >= 0);
    return 0;
  }
  BuildLevel(source);
  const std::vector<uint8_t> level = EncodeLevel();
  FUZZ_CHECK(World.RoomCount >= 1 && World.RoomCount <= 36);
  FUZZ_CHECK(World.GoldCount >= 1 && World.GoldCount <= 16);
  ResetWorld();
  World.InEditor = 1;
  const bool loads = LoadLevelBytes(level);
  if (!loads) std::fprintf(stderr, "the compiled level is refused: %s\n", LevelLoadError().c_str());
  FUZZ_CHECK(loads);
  FUZZ_CHECK(EncodeLevel() == level);
  return 0;
}
