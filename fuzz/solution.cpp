// The solution file reader on any bytes, and the replay of what it accepts: the replay
// stays inside the table however the runs are made.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetWorld();
  World.SolutionPlaying = 1;
  if (!LoadSolutionBytes(std::vector<uint8_t>(data, data + size))) {
    FUZZ_CHECK(!SolutionLoadError().empty());
    FUZZ_CHECK(World.SolutionPlaying == 0);
    FUZZ_CHECK(World.SolutionLength == 0);
    return 0;
  }
  FUZZ_CHECK(World.SolutionLength >= 1 && World.SolutionLength < kSolutionEntries);
  FUZZ_CHECK(World.SolutionData[0][World.SolutionLength] ==
             World.SolutionData[0][World.SolutionLength - 1]);
  for (int frame = 0; frame < 20000 && !World.ReplayExhausted; ++frame) {
    const int32_t code = ReplayCode();
    FUZZ_CHECK(code >= 0 && code <= 255);
    AdvanceReplay();
    FUZZ_CHECK(World.SolutionIndex >= 0 && World.SolutionIndex <= World.SolutionLength);
    FUZZ_CHECK(World.SolutionTicks >= 0);
  }
  return 0;
}
