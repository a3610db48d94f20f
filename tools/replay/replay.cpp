// sunkeep-replay: starts a level as a new game's first level starts, plays it headless from
// its solution and prints how it ended.
//
//   sunkeep-replay LEVEL_FILE SOLUTION_FILE [--mode 1|2] [--frames N] [--trace]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/embedded_assets.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

bool gCompleted = false;
void OnCompleted() { gCompleted = true; }

int Usage() {
  std::fprintf(stderr,
               "usage: sunkeep-replay LEVEL_FILE SOLUTION_FILE [--mode 1|2] [--frames N] [--trace]\n");
  return 2;
}

bool ParseCount(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end && *end == '\0' && end != text;
}

int32_t GoldLeft() {
  int32_t n = 0;
  for (auto it : World.ItemsList.Items())
    if (it->kind == ItemGold) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::string levelPath, solutionPath;
  long mode = 1, maxFrames = 100000;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--trace") {
      trace = true;
    } else if (a == "--mode" && i + 1 < argc) {
      if (!ParseCount(argv[++i], mode) || (mode != 1 && mode != 2)) return Usage();
    } else if (a == "--frames" && i + 1 < argc) {
      if (!ParseCount(argv[++i], maxFrames) || maxFrames < 1) return Usage();
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (levelPath.empty()) {
      levelPath = a;
    } else if (solutionPath.empty()) {
      solutionPath = a;
    } else {
      return Usage();
    }
  }
  if (levelPath.empty() || solutionPath.empty()) return Usage();

  RegisterAllEmbeddedFiles();
  if (!LoadWorldMedia()) {
    std::fprintf(stderr, "sunkeep-replay: the embedded pictures or effects are missing\n");
    return 1;
  }

  // Whatever the play would write ("Played.Bin") goes to a folder removed at the end.
  std::error_code ec;
  std::filesystem::path scratch = std::filesystem::temp_directory_path(ec) /
                                  ("sunkeep-replay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch / "PlayerLevels", ec);

  // A new game's first level: stage 1.
  HeadlessStart start;
  start.level = levelPath;
  start.solution = solutionPath;
  start.gameMode = static_cast<int32_t>(mode);
  start.stage = 1;
  start.gameDir = scratch.string();
  const LevelStartResult started = StartNewGameHeadless(start);
  // A refused file has said why on standard error already; a missing one says so here.
  if (started == LevelStartResult::LevelRefused && World.EditorFileName.empty())
    std::fprintf(stderr, "sunkeep-replay: cannot open level %s\n", levelPath.c_str());
  if (started == LevelStartResult::SolutionRefused && !FileExists(solutionPath))
    std::fprintf(stderr, "sunkeep-replay: cannot open solution %s\n", solutionPath.c_str());
  if (started != LevelStartResult::Started) {
    std::filesystem::remove_all(scratch, ec);
    return 1;
  }
  LevelCompletedHook = OnCompleted;

  const char* outcome = "timeout";
  long frame = 0;
  long exhaustedAt = -1;
  while (frame < maxFrames) {
    ++frame;
    const int32_t actionBefore = World.Player->Action;
    StepPlayFrame(ReplayInput());
    const bbPlayers& p = *World.Player;
    if (trace)
      std::printf("frame=%ld x=%d y=%d action=%d pic=%d held=%d room=%d,%d code=%d\n", frame, p.X, p.Y,
                  p.Action, p.Frame, p.State, World.RoomX, World.RoomY, World.Input.Code);
    if (gCompleted) {
      outcome = "completed";
      break;
    }
    if (p.Action == ActionDie && actionBefore != ActionDie) {
      outcome = "died";
      break;
    }
    if (World.ReplayExhausted && exhaustedAt < 0) exhaustedAt = frame;
    if (exhaustedAt >= 0 && frame - exhaustedAt >= 600) {
      outcome = "exhausted";
      break;
    }
  }
  const bbPlayers& p = *World.Player;
  std::printf("outcome=%s frames=%ld score=%d lives=%d x=%d y=%d room=%d,%d gold_left=%d\n", outcome,
              frame, p.Score, p.Lives, p.X, p.Y, World.RoomX, World.RoomY, GoldLeft());
  std::filesystem::remove_all(scratch, ec);
  return 0;
}
