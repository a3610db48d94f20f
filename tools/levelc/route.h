// Routes: the moves that solve a level, written as text (see data/levels/README.md), and
// their compilation into a solution file by playing the level frame by frame in the real
// world, started as the game starts a level and driven as a replay drives it.
#pragma once

#include <string>
#include <vector>

struct RouteRun {
  int code = 0;
  int frames = 0;
};

struct RouteResult {
  bool ok = false;
  std::string error;            // "file:line: reason (frame, position)"
  std::vector<RouteRun> runs;   // the input codes, run by run
  int frames = 0;               // play frames until the level was completed
};

// Prints one line per frame played (position, action, code) while compiling.
extern bool RouteTrace;

// Plays the route on the level file and returns its runs. `levelPath` is a level file,
// `routeFile` names the route text for messages.
RouteResult CompileRoute(const std::string& levelPath, const std::string& routeFile,
                         const std::string& routeText);

// Writes runs as a solution file through the game's solution writer.
bool WriteSolution(const std::vector<RouteRun>& runs, const std::string& path);

// Starts the level as the game's level start does, with the solution table loaded from
// `solutionPath` (empty: no solution), and plays it until it is completed, the character
// dies or `maxFrames` pass. Returns the frames played; `completed` tells the outcome.
int ReplaySolution(const std::string& levelPath, const std::string& solutionPath,
                   int maxFrames, bool& completed);

// Loads the embedded pictures the rules test against (once per process).
bool PrepareMedia();
