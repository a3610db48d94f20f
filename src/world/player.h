// The character's frame, as its own files call one another (and tests reach them).
#pragma once

#include <cstdint>

#include "world/media.h"
#include "world/state.h"


// First half of the character's frame (the last step of UpdateWorld).
void UpdatePlayer();
void MovePlayerToNextRoom();
// The 21 probe cells around the body at the present position.
void SampleProbes();

// Jumps and falls.
void StartJump(int32_t code);
void RunJumpFrame();
void RunFallFrame();

// Digs. The frames advance the dig; DrawDigInProgress draws the pair being dug as the
// frame finds it, before the advance.
void StartDig();
void RunSideDigFrame();
void RunDownDigFrame();
void DrawDigInProgress();

// Door passages, the exit and dying (doors_exit.cpp).
void RunDoorPassageFrame();
void RunExitFrame();
void RunDyingFrame();

// The exit door's entry test and the items, run by UpdateWorld after the traps.
void UpdateItems();
void UpdateExitDoorEntry();

// ImagesOverlap that answers 0 when a picture is missing.
int Overlap(const Image* a, int32_t ax, int32_t ay, int32_t af, const Image* b, int32_t bx,
            int32_t by, int32_t bf);
