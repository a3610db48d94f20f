// Ogg Vorbis encoding of synthesised audio, deterministic for a given input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// Interleaved float samples in -1..1, `channels` of them per frame.
struct Pcm {
  int channels = 2;
  int rate = 44100;
  std::vector<float> samples;
  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Encodes pcm as one logical Ogg Vorbis stream with the given serial number. The decoded
// stream has exactly pcm.Frames() frames. Empty on an encoder failure.
std::vector<uint8_t> EncodeOgg(const Pcm& pcm, int serial, float quality);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Makes the folder and its missing parents.
bool MakeFolders(const std::string& path);

}  // namespace audio
