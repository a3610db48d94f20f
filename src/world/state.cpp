/*
 * Holds the world; a reset replaces it whole first, so the three new records get id 0.
 */
#include "world/state.h"

WorldState World;

void ResetWorld() {
  World = WorldState{};
  World.Player = New<bbPlayers>();
  World.ExitDoor = New<bbExitDoors>();
  World.Game = New<bbGames>();
}
