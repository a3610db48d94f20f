// Shared between the platform's own source files; nothing outside src/platform uses it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform_internal {

// floor(v) as an integer, the one rounding rule for placing pixels (drawing and overlap
// tests must agree). Values far outside the screen, or not numbers, land far off it.
inline int32_t FloorToInt(float v) {
  if (!(v > -1.0e9f && v < 1.0e9f)) return v > 0 ? 1000000000 : -1000000000;
  const int32_t i = static_cast<int32_t>(v);
  return static_cast<float>(i) > v ? i - 1 : i;
}

// File system paths: the game builds some paths with "\" separators; they are folders here.
std::string NativePath(const std::string& path);

// Called by the event pump.
void SetMousePosition(int32_t x, int32_t y);
void HandleKey(int vkey, bool down, bool repeat);
void HandleJoyAxis(int axis, int value);      // 0 x, 1 y, value -32768..32767
void HandleJoyButton(int button, bool down);
void HandleJoyDpad(int xdir, int ydir);

// Sleeps until `deadline` of the steady clock. A sleep ends within a fraction of a
// millisecond of its deadline, which frame pacing and timers need no better than that;
// waiting out the last stretch in a loop of yields would keep a core busy for nothing.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

// Audio device, opened with the first screen.
bool OpenAudioDevice();
void CloseAudioDevice();

}  // namespace platform_internal

// The virtual-key code of an SDL key code (0 when unmapped), for the event pump.
int VirtualKeyFromSDL(int sdlKeycode);
