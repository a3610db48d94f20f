// The sound loader on any bytes: a sound it gives is whole stereo frames at the mixer's
// rate, and mixes.
#include <cstdint>
#include <memory>

#include "fuzz_check.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Sound> sound(LoadSoundFromMemory(data, size, kSoundLoop));
  if (!sound) return 0;
  FUZZ_CHECK(sound->samples.size() % 2 == 0);
  FUZZ_CHECK(sound->rate == AudioRate());
  FUZZ_CHECK(sound->looping);
  const Channel channel = Play(sound.get());
  int16_t out[2 * 256];
  MixAudio(out, 256);
  Stop(channel);
  return 0;
}
