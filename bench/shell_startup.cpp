// Start-up's decoding: every embedded picture and effect, and every track of the
// runnable folder's Music/, arranged as start-up arranges it (the tracks on worker
// threads while the pictures and effects decode). The whole should take under half a
// second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/embedded_assets.h"
#include "shell/screens.h"
#include "world/media.h"

namespace {

void BM_StartupDecode(benchmark::State& state) {
  static bool registered = false;
  if (!registered) RegisterAllEmbeddedFiles();
  registered = true;
  if (chdir(SUNKEEP_GAME_DIR) != 0) {
    state.SkipWithError("no runnable folder");
    return;
  }
  size_t tracks = 0;
  for (auto _ : state) {
    Shell.MusicCacheList.clear();
    StartMusicDecode();
    bool ok = LoadAllMedia(LangEnglish);
    MeasureFontWidths();
    PrecacheMusic(0);
    tracks = Shell.MusicCacheList.size();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["tracks"] = static_cast<double>(tracks);
}
BENCHMARK(BM_StartupDecode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
