// Rule state of the character's frame: the probe cells sampled around the body, the input
// of the frame, the jump and dig progress. Mixed into WorldState (state.h).
#pragma once

#include <cstdint>
#include <string>

// Player.Direction values.
enum PlayerDirection : int32_t { DirLeft = 0, DirRight = 1, DirLadder = 2 };
// JumpDir values.
enum JumpDirection : int32_t { JumpLeft = 0, JumpRight = 1, JumpUp = 2 };
// DigKind values.
enum DigPairs : int32_t { DigOnePair = 1, DigTwoPairs = 2 };

struct PlayerRulesState {
  // The 21 probe cells: the tile code under one point of the body box each, sampled at the
  // start of UpdatePlayer and read by the action frame (and the rollers, next frame).
  int32_t ProbeTL = 0, ProbeTR = 0, ProbeBL = 0, ProbeBR = 0, ProbeMidL = 0, ProbeMidR = 0,
          ProbeHeadL = 0, ProbeHeadR = 0, ProbeFloorL = 0, ProbeFloorR = 0, ProbeBelowL = 0,
          ProbeBelowR = 0, ProbeAboveL = 0, ProbeAboveR = 0, ProbeAboveLeftOut = 0,
          ProbeAboveRightOut = 0, ProbeHeadMid = 0, ProbeAboveMid = 0, ProbeFeetMid = 0,
          ProbeFloorMid = 0, ProbeBelowMid = 0;

  // -12 after a step left, +12 after a step right (the door push shifts the picture by it).
  int32_t PushOffset = 0;

  // Jumps: index into the jump tables (30 after a ledge grab) and the jump's direction.
  int32_t JumpStep = 0;
  int32_t JumpDir = JumpLeft;

  // Digs.
  int32_t DigKind = 0, DigPhase = 0, DigTimer = 0, DigFrame = 0;

  // The level start's names: the tutorial's level file ("Tut" + number) and the number
  // of the numbered level last loaded.
  std::string PlayerLevelName;
  int32_t LoadedStage = 0;

  // Set when the replay has played its last loaded entry: its code is 0 from then on.
  int32_t ReplayExhausted = 0;
};
