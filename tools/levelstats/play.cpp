/*
 * Compiles a level and its route to scratch files, loads them into the global World and then steps
 * that replay one frame at a time. The replay has no handle of its own: StepReplayFrame and the
 * two state tests act on whatever World holds, so StartRouteReplay must succeed first and one
 * replay runs at a time.
 */
#include "play.h"

#include <filesystem>

#include <unistd.h>

#include "route.h"
#include "world/world.h"

namespace {

// The process id keeps simultaneous runs apart; within one process the same stem gives the same
// path again.
std::string ScratchPath(const std::string& stem) {
  std::error_code ec;
  return (std::filesystem::temp_directory_path(ec) /
          ("sunkeep-levelstats-" + std::to_string(::getpid()) + "-" + stem))
      .string();
}

}  // namespace

bool ReadSource(const std::string& path, LevelSource& source, std::string& error) {
  SourceError why;
  if (ReadLevelSource(path, source, why)) return true;
  error = why.Text();
  return false;
}

bool StartRouteReplay(const LevelSource& source, const std::string& routeFile,
                      const std::string& routeText, int& runs, int& frames, std::string& error) {
  const std::string level = ScratchPath("level"), solution = ScratchPath("solution");
  bool ok = CompileLevel(source, level, error);
  if (ok) {
    RouteResult route = CompileRoute(level, routeFile, routeText);
    ok = route.ok && SaveSolutionRuns(route.runs, solution);
    if (!route.ok) error = route.error;
    else if (!ok) error = "the solution could not be written";
    // Set even when the route failed, but left untouched when the level did not compile.
    runs = static_cast<int>(route.runs.size());
    frames = route.frames;
  }
  if (ok) {
    // Zero frames: the route runner's level start with the solution loaded, nothing played.
    bool completed = false;
    ReplaySolution(level, solution, 0, completed);
  }
  // Reached on failure too; with `ec`, removing a file that was never written does not throw.
  std::error_code ec;
  std::filesystem::remove(level, ec);
  std::filesystem::remove(solution, ec);
  return ok;
}

int StepReplayFrame() {
  // Once the solution stops playing, frames still advance, with a default input.
  const PlayInput in = World.SolutionPlaying ? ReplayInput() : PlayInput{};
  StepPlayFrame(in);
  return in.Code;
}

bool ReplayCompleted() { return World.Game->State != StatePlay; }
bool ReplayDied() { return World.Player->Action == ActionDie; }
