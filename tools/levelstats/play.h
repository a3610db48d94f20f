// The statistics' only contact with the level compiler and the route runner: read a level
// source, play its route, then step the written solution frame by frame so that the
// caller can watch every frame.
#pragma once

#include <string>

#include "level_source.h"

// Reads and checks a level source with the level compiler's reader.
bool ReadSource(const std::string& path, LevelSource& source, std::string& error);

// Compiles the source into a scratch level file, plays the route on it into a scratch
// solution and starts that solution's replay as the game starts a level. On success the
// world stands at the level's first frame; `runs` is the number of input runs (moves)
// and `frames` the frames the route took to complete the level.
bool StartRouteReplay(const LevelSource& source, const std::string& routeFile,
                      const std::string& routeText, int& runs, int& frames, std::string& error);

// One play frame of the replay; returns the input code it played.
int StepReplayFrame();

// The level is completed, or the character died.
bool ReplayCompleted();
bool ReplayDied();
