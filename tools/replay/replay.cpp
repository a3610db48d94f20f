// sunkeep-replay: starts a level as a new game's first level starts, plays it headless from
// its solution and prints how it ended.
//
//   sunkeep-replay LEVEL_FILE SOLUTION_FILE [--mode 1|2] [--frames N] [--trace]
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <signal.h>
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

// Decimal digits only: no sign, no blanks, nothing after them, no overflow.
bool ParseCount(const char* text, long& out) {
  const char* end = text + std::strlen(text);
  if (text == end || *text < '0' || *text > '9') return false;
  const auto [ptr, error] = std::from_chars(text, end, out);
  return error == std::errc() && ptr == end;
}

// A signal that ends the run is noted here; the frame loop then removes the scratch
// folder and ends the program by the same signal.
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int signo) { gStopSignal = signo; }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;   // no restart: a write blocked on a full pipe returns to the loop
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(signo, &action, nullptr);
}

[[noreturn]] void StopBySignal(const std::filesystem::path& scratch) {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  const int signo = gStopSignal;
  std::signal(signo, SIG_DFL);
  std::raise(signo);
  std::_Exit(128 + signo);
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

  // Whatever the play would write ("Played.Bin") goes to a folder removed at the end,
  // also when the run is stopped by a signal.
  CatchStopSignals();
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
  if (gStopSignal) StopBySignal(scratch);
  if (started != LevelStartResult::Started) {
    std::filesystem::remove_all(scratch, ec);
    return 1;
  }
  LevelCompletedHook = OnCompleted;

  const char* outcome = "timeout";
  long frame = 0;
  long exhaustedAt = -1;
  while (frame < maxFrames) {
    if (gStopSignal) StopBySignal(scratch);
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
  if (gStopSignal) StopBySignal(scratch);
  return 0;
}
