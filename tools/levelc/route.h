// Routes: the moves that solve a level, written as text (see data/levels/README.md), and
// their compilation into a solution file by playing the level frame by frame in the real
// world, started as the game starts a level and driven as a replay drives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"

// A run of the route: one code held for its frames.
using RouteRun = SolutionRun;

struct RouteResult {
  bool ok = false;
  std::string error;            // "file:line: reason (frame, position)"
  std::vector<RouteRun> runs;   // the input codes, run by run
  int frames = 0;               // play frames until the level was completed
};

// Prints one line per frame played (position, action, code) while compiling.
extern bool RouteTrace;

// Plays the route on the level file in the game mode given (2: walkers climb too) and
// returns its runs. `levelPath` is a level file, `routeFile` names the route text for
// messages.
RouteResult CompileRoute(const std::string& levelPath, const std::string& routeFile,
                         const std::string& routeText, int gameMode = 1);
// The same on the bytes of a level file.
RouteResult CompileRouteOnLevel(const std::vector<uint8_t>& level, const std::string& routeFile,
                                const std::string& routeText, int gameMode = 1);

// What a level start keeps of the character from the play before it: the first level
// after start-up begins with zeros; in the game a tutorial begins where the previous one
// left these.
struct CarriedState {
  int frameRate = 0;       // the walk animation's step counter
  int lastDirection = 0;   // the side last walked to
  int pushOffset = 0;      // the push contact's shift after the last step
};

// Starts the level as the game's level start does, with the solution table loaded from
// `solutionPath` (empty: no solution), in the game mode given, and plays it until it is
// completed, the character dies or `maxFrames` pass. Returns the frames played;
// `completed` tells the outcome.
int ReplaySolution(const std::string& levelPath, const std::string& solutionPath,
                   int maxFrames, bool& completed, const CarriedState& carried = {},
                   int gameMode = 1);

// Loads the embedded pictures the rules test against (once per process).
bool PrepareMedia();
