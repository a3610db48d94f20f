// The sound side of the asset generator: synthesised effects and music, encoded as
// Ogg Vorbis. Deterministic: the same sources give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the effects of the game's list as outDir + "/Sfx/<Name>.ogg". False on a write failure.
bool GenerateEffects(const std::string& outDir);
// Writes "Title.ogg" and "Song1.ogg" into musicDir. False on a write failure.
bool GenerateMusic(const std::string& musicDir);

// Each track's file name and its exact length in frames at 44.1 kHz: a whole number of
// bars, so the end meets the start on the beat. Zero frames when its score does not read.
struct MusicTrack {
  std::string file;
  int64_t frames;
};
std::vector<MusicTrack> MusicTracks();
