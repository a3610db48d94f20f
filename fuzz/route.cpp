// The route compiler on any text, played on a shipped level (level 10: three rooms, an
// enemy, traps and tools). A route it accepts completes the level in runs that fit the
// solution table; a refusal names a line of the route.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "level_source.h"
#include "route.h"
#include "world/world.h"

namespace {

// The level is compiled once, from its source, before the first input.
const std::vector<uint8_t>& Level() {
  static const std::vector<uint8_t> level = [] {
    LevelSource source;
    SourceError error;
    const std::string path = std::string(SUNKEEP_SOURCE_DIR) + "/data/levels/level10.lvl";
    FUZZ_CHECK(ReadLevelSource(path, source, error));
    BuildLevel(source);
    return EncodeLevel();
  }();
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& level = Level();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const RouteResult route = CompileRouteOnLevel(level, "fuzz.route", text);
  if (!route.ok) {
    FUZZ_CHECK(route.error.rfind("fuzz.route:", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(!route.runs.empty() && route.runs.size() < static_cast<size_t>(kSolutionEntries));
  int frames = 0;
  for (const RouteRun& run : route.runs) {
    FUZZ_CHECK(run.frames >= 1);
    frames += run.frames;
  }
  FUZZ_CHECK(frames <= route.frames);
  return 0;
}
