// Sounds and our own mixer. Sounds are decoded whole into 16-bit stereo; every playing
// channel is summed in the device callback (or by MixAudio when a test drives it).
//
// Without an audio device nothing is heard and nothing fails: channels are kept, and a
// one-shot channel ends once its length has passed in wall-clock time (time paused not
// counted), so code that waits for an effect to finish still goes on.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <utility>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kDefaultRate = 44100;

// What a sound file may ask for. Rates outside 8..192 kHz are no real recording (a rate of
// 1 would make the resampler ask for 44100 samples per sample). The decoded length is held
// to 15 minutes and to 1024 frames per byte of the file (Vorbis at its lowest quality
// gives under 200), so a damaged length never allocates more than the file could hold.
constexpr int32_t kMinSoundRate = 8000;
constexpr int32_t kMaxSoundRate = 192000;
constexpr int64_t kMaxSoundSeconds = 15 * 60;
constexpr uint64_t kMaxFramesPerByte = 1024;

struct ChannelState {
  const Sound* sound = nullptr;
  uint64_t pos = 0;          // position in source frames, 32.32 fixed point
  float volume = 1.0f;
  bool paused = false;
  uint32_t startMs = 0;      // for the device-less clock
  uint32_t pausedAtMs = 0;
  uint32_t pausedTotalMs = 0;
};

std::mutex gMixMutex;
std::map<Channel, ChannelState> gChannels;
Channel gNextChannel = 1;
SDL_AudioDeviceID gDevice = 0;
std::atomic<int32_t> gRate{kDefaultRate};

size_t SoundFrames(const Sound* s) { return s->samples.size() / 2; }

// Mixes one channel into acc; false once a one-shot channel has run out.
bool MixChannel(ChannelState& ch, int32_t* acc, int32_t frames, int32_t rate) {
  const Sound* s = ch.sound;
  const uint64_t length = static_cast<uint64_t>(SoundFrames(s)) << 32;
  if (length == 0) return false;
  const uint64_t step = s->rate == rate
                            ? (uint64_t{1} << 32)
                            : (static_cast<uint64_t>(s->rate) << 32) / static_cast<uint64_t>(rate);
  const int32_t vol = static_cast<int32_t>(std::lround(std::clamp(ch.volume, 0.0f, 1.0f) * 65536));
  const int16_t* data = s->samples.data();
  for (int32_t i = 0; i < frames; ++i) {
    if (ch.pos >= length) {
      if (!s->looping) return false;
      ch.pos %= length;
    }
    const size_t f = static_cast<size_t>(ch.pos >> 32);
    acc[2 * i] += (data[2 * f] * vol) >> 16;
    acc[2 * i + 1] += (data[2 * f + 1] * vol) >> 16;
    ch.pos += step;
  }
  return s->looping || ch.pos < length;
}

void MixLocked(int16_t* out, int32_t frames) {
  static thread_local std::vector<int32_t> acc;
  acc.assign(static_cast<size_t>(frames) * 2, 0);
  const int32_t rate = gRate.load();
  for (auto it = gChannels.begin(); it != gChannels.end();) {
    ChannelState& ch = it->second;
    if (ch.paused) {
      ++it;
      continue;
    }
    if (!MixChannel(ch, acc.data(), frames, rate)) {
      it = gChannels.erase(it);
    } else {
      ++it;
    }
  }
  for (size_t i = 0; i < acc.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
  }
}

void AudioCallback(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(gMixMutex);
  MixLocked(reinterpret_cast<int16_t*>(stream), len / 4);
}

// Ogg Vorbis read from memory.
struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* src = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (src->size - src->pos) / size);
  std::memcpy(ptr, src->data + src->pos, n * size);
  src->pos += n * size;
  return n;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* src = static_cast<MemorySource*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(src->pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(src->size);
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(src->size)) return -1;
  src->pos = static_cast<size_t>(target);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->pos); }

// Linear resampling of interleaved stereo.
// The samples are taken over when the rates already match.
std::vector<int16_t> Resample(std::vector<int16_t>&& in, int32_t from, int32_t to) {
  const size_t inFrames = in.size() / 2;
  if (from == to || inFrames == 0) return std::move(in);
  const size_t outFrames = static_cast<size_t>(static_cast<uint64_t>(inFrames) * to / from);
  std::vector<int16_t> out(outFrames * 2);
  for (size_t i = 0; i < outFrames; ++i) {
    const double src = static_cast<double>(i) * from / to;
    const size_t a = std::min(static_cast<size_t>(src), inFrames - 1);
    const size_t b = std::min(a + 1, inFrames - 1);
    const double t = src - static_cast<double>(a);
    for (int c = 0; c < 2; ++c) {
      out[2 * i + c] = static_cast<int16_t>(
          std::lround(in[2 * a + c] * (1.0 - t) + in[2 * b + c] * t));
    }
  }
  return out;
}

Sound* DecodeVorbisUnchecked(const uint8_t* data, size_t size, int32_t flags) {
  if (!data || size == 0) return nullptr;
  MemorySource src{data, size, 0};
  ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&src, &vf, nullptr, 0, callbacks) != 0) return nullptr;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->rate < kMinSoundRate || info->rate > kMaxSoundRate) {
    ov_clear(&vf);
    return nullptr;
  }
  const int32_t sourceRate = static_cast<int32_t>(info->rate);
  const uint64_t maxFrames = std::min(static_cast<uint64_t>(sourceRate) * kMaxSoundSeconds,
                                      static_cast<uint64_t>(size) * kMaxFramesPerByte);
  std::vector<int16_t> stereo;
  // The whole length is known for a seekable stream: one allocation, no regrowing. A length
  // beyond what the compressed bytes can hold is not believed (a damaged file).
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0 && static_cast<uint64_t>(total) <= maxFrames) {
    stereo.reserve(static_cast<size_t>(total) * 2);
  }
  char buffer[16384];
  int bitstream = 0;
  bool bad = false;
  for (;;) {
    const long n = ov_read(&vf, buffer, sizeof(buffer), 0, 2, 1, &bitstream);
    if (n == 0) break;
    if (n == OV_HOLE) continue;   // a gap in the data: skip it
    if (n < 0) {
      bad = true;
      break;
    }
    const vorbis_info* link = ov_info(&vf, bitstream);
    const int channels = link ? link->channels : info->channels;
    const auto* samples = reinterpret_cast<const int16_t*>(buffer);
    const size_t count = static_cast<size_t>(n) / 2 / static_cast<size_t>(channels);
    if (stereo.size() / 2 + count > maxFrames) {
      ov_clear(&vf);
      return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
      const int16_t left = samples[i * channels];
      const int16_t right = channels > 1 ? samples[i * channels + 1] : left;
      stereo.push_back(left);
      stereo.push_back(right);
    }
  }
  ov_clear(&vf);
  if (bad && stereo.empty()) return nullptr;
  auto* sound = new Sound;
  sound->rate = AudioRate();
  sound->samples = Resample(std::move(stereo), sourceRate, sound->rate);
  sound->looping = (flags & kSoundLoop) != 0;
  return sound;
}

// A sound that cannot be decoded is no sound; music decodes on worker threads, where an
// allocation failure would otherwise end the program.
Sound* DecodeVorbis(const uint8_t* data, size_t size, int32_t flags) {
  try {
    return DecodeVorbisUnchecked(data, size, flags);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ChannelState* Find(Channel channel) {
  const auto it = gChannels.find(channel);
  return it == gChannels.end() ? nullptr : &it->second;
}

}  // namespace

namespace platform_internal {

bool OpenAudioDevice() {
  if (gDevice) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kDefaultRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have;
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(gMixMutex);
    gRate = have.freq;
    gDevice = device;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseAudioDevice() {
  if (!gDevice) return;
  SDL_CloseAudioDevice(gDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard<std::mutex> lock(gMixMutex);
  gDevice = 0;
}

}  // namespace platform_internal

Sound* LoadSound(const std::string& url, int32_t flags) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(url, bytes, why)) return nullptr;
  Sound* sound = DecodeVorbis(bytes.data(), bytes.size(), flags);
  if (sound) sound->name = url;
  return sound;
}

Sound* LoadSoundFromMemory(const uint8_t* data, size_t size, int32_t flags) {
  return DecodeVorbis(data, size, flags);
}

Channel Play(Sound* sound) {
  if (!sound) return 0;
  ++sound->playCount;
  std::lock_guard<std::mutex> lock(gMixMutex);
  const Channel id = gNextChannel++;
  ChannelState ch;
  ch.sound = sound;
  ch.startMs = Milliseconds();
  gChannels[id] = ch;
  return id;
}

void Stop(Channel channel) {
  std::lock_guard<std::mutex> lock(gMixMutex);
  gChannels.erase(channel);
}

void SetPaused(Channel channel, int paused) {
  std::lock_guard<std::mutex> lock(gMixMutex);
  ChannelState* ch = Find(channel);
  if (!ch || ch->paused == (paused != 0)) return;
  const uint32_t now = Milliseconds();
  if (paused) {
    ch->pausedAtMs = now;
  } else {
    ch->pausedTotalMs += now - ch->pausedAtMs;
  }
  ch->paused = paused != 0;
}

void SetVolume(Channel channel, float volume) {
  std::lock_guard<std::mutex> lock(gMixMutex);
  if (ChannelState* ch = Find(channel)) ch->volume = std::clamp(volume, 0.0f, 1.0f);
}

int Playing(Channel channel) {
  std::lock_guard<std::mutex> lock(gMixMutex);
  ChannelState* ch = Find(channel);
  if (!ch) return 0;
  if (!gDevice && !ch->sound->looping) {
    const uint32_t now = ch->paused ? ch->pausedAtMs : Milliseconds();
    const uint64_t playedMs = now - ch->startMs - ch->pausedTotalMs;
    const uint64_t lengthMs =
        static_cast<uint64_t>(SoundFrames(ch->sound)) * 1000 / std::max(ch->sound->rate, 1);
    if (playedMs >= lengthMs) {
      gChannels.erase(channel);
      return 0;
    }
  }
  return 1;
}

void MixAudio(int16_t* out, int32_t frames) {
  if (!out || frames <= 0) return;
  std::lock_guard<std::mutex> lock(gMixMutex);
  MixLocked(out, frames);
}

bool AudioDeviceOpen() { return gDevice != 0; }

int32_t AudioRate() { return gRate.load(); }
