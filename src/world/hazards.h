// The traps, stone blocks and doors, thrown weapons and enemies, as the rest of the world
// calls them. UpdateWorld runs UpdateTraps, then the items and the exit door, then
// UpdateWeapons, UpdateEnemies and last UpdatePlayer.
#pragma once

// Every trap once per play frame: growing walls, crumbling floors, vanishing ladders,
// stone blocks and doors (a door push starts the character's door action).
void UpdateTraps();
// Called by the character's step left or right on solid ground: counts the passes over
// crumbling floors and vanishing ladders.
void UpdatePassedTraps();
// The throw of the knife or boomerang in the character's hands.
void ThrowWeapon();
// Every thrown weapon once per play frame.
void UpdateWeapons();
// Every enemy once per play frame, and their contact with the character.
void UpdateEnemies();
