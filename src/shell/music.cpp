// Music: every track of the folder "Music" decoded once into a looping sound, and
// PlayMusic, which keeps a track going while the same one is asked for again.
//
// Decoding a minute of music takes a good third of a second, so start-up hands the
// tracks to a few worker threads early (StartMusicDecode) and collects them when the
// cache is filled (PrecacheMusic); the cache itself is filled on the main thread in the
// folder's listing order, exactly as if the tracks had been decoded there.
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "shell/screens.h"
#include "world/state.h"

namespace {

bool IsTrackName(const std::string& name) { return ToLowerCase(name).find("ogg") != std::string::npos; }

// Tracks being decoded in the background, by file name.
struct TrackDecoder {
  std::vector<std::string> names;
  std::vector<Sound*> sounds;
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;

  void Run() {
    for (size_t i = next++; i < names.size(); i = next++) sounds[i] = LoadSound("Music/" + names[i], kSoundLoop);
  }
};

TrackDecoder* gDecoder = nullptr;
// Decoded ahead, not yet taken into the cache (never destroyed, like the sounds).
std::map<std::string, Sound*>& gDecoded = *new std::map<std::string, Sound*>;

void FinishMusicDecode() {
  if (!gDecoder) return;
  for (std::thread& t : gDecoder->workers) t.join();
  for (size_t i = 0; i < gDecoder->names.size(); ++i) gDecoded[gDecoder->names[i]] = gDecoder->sounds[i];
  delete gDecoder;
  gDecoder = nullptr;
}

}  // namespace

void StartMusicDecode() {
  FinishMusicDecode();
  auto* decoder = new TrackDecoder;
  for (const std::string& name : ListDir("Music", 1)) {
    if (IsTrackName(name) && !gDecoded.count(name)) decoder->names.push_back(name);
  }
  decoder->sounds.assign(decoder->names.size(), nullptr);
  size_t threads = std::min<size_t>(decoder->names.size(), 3);
  for (size_t i = 0; i < threads; ++i) decoder->workers.emplace_back([decoder] { decoder->Run(); });
  gDecoder = decoder;
}

int32_t PrecacheMusic(int32_t firstOnly) {
  FinishMusicDecode();
  for (const std::string& name : ListDir("Music", 1)) {
    if (!IsTrackName(name)) continue;
    std::string path = "Music/" + name;
    bool cached = false;
    for (const PrecachedMusic& entry : Shell.MusicCacheList) cached = cached || entry.Path == path;
    if (cached) continue;
    PrecachedMusic entry;
    entry.Path = path;
    auto ahead = gDecoded.find(name);
    if (ahead != gDecoded.end()) {
      entry.Music = ahead->second;
      gDecoded.erase(ahead);
    } else {
      entry.Music = LoadSound(path, kSoundLoop);
    }
    Shell.MusicCacheList.push_back(entry);
    if (firstOnly != 0) return 0;
  }
  return 0;
}

Sound* FindPrecachedMusic(const std::string& path) {
  std::string wanted = ToLowerCase(path);
  for (const PrecachedMusic& entry : Shell.MusicCacheList) {
    if (ToLowerCase(entry.Path) == wanted) return entry.Music;
  }
  return nullptr;
}

Channel PlayMusic(const std::string& path) {
  if (path == Shell.CurrentMusicPath && Shell.MusicCacheChannel != 0 &&
      Playing(Shell.MusicCacheChannel)) {
    SetVolume(Shell.MusicCacheChannel, 1.0f);
    return Shell.MusicCacheChannel;
  }
  if (Shell.CurrentMusicSound) Stop(Shell.MusicCacheChannel);
  if (path != Shell.CurrentMusicPath) {
    Shell.CurrentMusicPath = path;
    Shell.CurrentMusicSound = FindPrecachedMusic(path);
  }
  if (!Shell.CurrentMusicSound) return 0;
  Shell.MusicCacheChannel = Play(Shell.CurrentMusicSound);
  return Shell.MusicCacheChannel;
}

void RenewLevelMusic() {
  const bbPlayers& player = *World.Player;
  if (player.Action == ActionDie || player.Action == ActionExit || World.AllGoldJingle != 0) return;
  World.MusicChannel = PlayMusic("Music/" + World.MusicFile);
  if (World.MusicChannel) SetVolume(World.MusicChannel, World.MusicVolume);
}
