// The window, frame presentation and the event pump: the only place that talks to SDL's
// video. The 800 x 600 back buffer is shown through a streaming texture, scaled with
// nearest-neighbour sampling and letterboxed in full screen.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Video {
  bool initialised = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_GameController* pad = nullptr;
  bool vsync = false;
  bool mouseVisible = true;
  bool pacing = true;
  std::string title = "Sunkeep";
  SteadyClock::time_point nextFrame{};
  SteadyClock::time_point lastPresent{};
};

Video gVideo;
constexpr auto kFramePeriod = std::chrono::nanoseconds(1000000000LL / 60);

void DestroyRenderer() {
  if (gVideo.texture) SDL_DestroyTexture(gVideo.texture);
  if (gVideo.renderer) SDL_DestroyRenderer(gVideo.renderer);
  gVideo.texture = nullptr;
  gVideo.renderer = nullptr;
}

// The renderer uses vertical sync only when the display really runs at 60 Hz; elsewhere
// the frame limiter alone holds 60 frames a second.
bool CreateRenderer() {
  DestroyRenderer();
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(gVideo.window);
  gVideo.vsync = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                 (mode.refresh_rate == 60 || mode.refresh_rate == 59);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = gVideo.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, flags);
  if (!gVideo.renderer) {
    gVideo.vsync = false;
    gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!gVideo.renderer) return false;
  SDL_RenderSetLogicalSize(gVideo.renderer, kScreenWidth, kScreenHeight);
  gVideo.texture = SDL_CreateTexture(gVideo.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!gVideo.texture) return false;
  SDL_SetTextureBlendMode(gVideo.texture, SDL_BLENDMODE_NONE);
  return true;
}

void OpenPad() {
  if (gVideo.pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      gVideo.pad = SDL_GameControllerOpen(i);
      if (gVideo.pad) return;
    }
  }
}

void UpdateDpad() {
  if (!gVideo.pad) {
    platform_internal::HandleJoyDpad(0, 0);
    return;
  }
  auto held = [](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(gVideo.pad, b) ? 1 : 0;
  };
  platform_internal::HandleJoyDpad(
      held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
      held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - held(SDL_CONTROLLER_BUTTON_DPAD_UP));
}

// Latin-1 characters from SDL's UTF-8 text; anything beyond Latin-1 is dropped.
void QueueText(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t cp;
    int extra;
    if (*p < 0x80) { cp = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; continue; }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (*p & 0x3F);
      ++p;
    }
    if (ok && cp >= 32 && cp <= 255 && cp != 127) InjectChar(static_cast<int>(cp));
  }
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      platform_internal::HandleKey(VirtualKeyFromSDL(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                                   e.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      QueueText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      // With a logical size set, SDL already reports positions in picture pixels.
      platform_internal::SetMousePosition(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = 0;
      if (e.button.button == SDL_BUTTON_LEFT) button = 1;
      if (e.button.button == SDL_BUTTON_RIGHT) button = 2;
      if (e.button.button == SDL_BUTTON_MIDDLE) button = 3;
      platform_internal::SetMousePosition(e.button.x, e.button.y);
      if (button) InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocusLost();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (gVideo.pad &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gVideo.pad)) == e.cdevice.which) {
        SDL_GameControllerClose(gVideo.pad);
        gVideo.pad = nullptr;
        platform_internal::HandleJoyAxis(0, 0);
        platform_internal::HandleJoyAxis(1, 0);
        OpenPad();
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) platform_internal::HandleJoyAxis(0, e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) platform_internal::HandleJoyAxis(1, e.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      platform_internal::HandleJoyButton(e.cbutton.button, true);
      break;
    case SDL_QUIT:
      // The close button does nothing: the game ends only through its quit box.
      break;
    default:
      break;
  }
}

void HoldFrameRate() {
  const auto now = SteadyClock::now();
  if (gVideo.vsync && now - gVideo.lastPresent >= kFramePeriod / 2) {
    // Presenting waited for the retrace: the display sets the pace.
    gVideo.nextFrame = now + kFramePeriod;
    gVideo.lastPresent = now;
    return;
  }
  if (gVideo.nextFrame.time_since_epoch().count() == 0 || now - gVideo.nextFrame > kFramePeriod) {
    gVideo.nextFrame = now;   // first frame, or far behind: start the beat again
  }
  // Coarse sleep, then short waits for the last two milliseconds.
  while (true) {
    const auto t = SteadyClock::now();
    if (t >= gVideo.nextFrame) break;
    const auto left = gVideo.nextFrame - t;
    if (left > std::chrono::milliseconds(2)) {
      std::this_thread::sleep_for(left - std::chrono::milliseconds(2));
    } else {
      std::this_thread::yield();
    }
  }
  gVideo.nextFrame += kFramePeriod;
  gVideo.lastPresent = SteadyClock::now();
}

}  // namespace

int OpenGraphicsMode(int32_t, int32_t, int32_t depth, int32_t, int32_t) {
  ResetDrawState();
  if (!gVideo.initialised) {
    // Ctrl+C in a terminal still ends the program: SDL must not turn it into a quit event
    // that the game ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    gVideo.initialised = true;
    platform_internal::OpenAudioDevice();
  }
  const Uint32 fullscreen = depth != 0 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (!gVideo.window) {
    gVideo.window = SDL_CreateWindow(gVideo.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                     fullscreen);
    if (!gVideo.window) return 0;
  } else {
    SDL_SetWindowFullscreen(gVideo.window, fullscreen);
    if (!fullscreen) {
      SDL_SetWindowSize(gVideo.window, kScreenWidth, kScreenHeight);
      SDL_SetWindowPosition(gVideo.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  if (!CreateRenderer()) return 0;
  SDL_ShowCursor(gVideo.mouseVisible ? SDL_ENABLE : SDL_DISABLE);
  OpenPad();
  SDL_StartTextInput();
  gVideo.nextFrame = {};
  return 1;
}

void SetWindowTitle(const std::string& title) {
  gVideo.title = title;
  if (gVideo.window) SDL_SetWindowTitle(gVideo.window, title.c_str());
}

void PollEvents() {
  if (!gVideo.initialised) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  UpdateDpad();
}

void PresentFrame(int) {
  if (gVideo.renderer && gVideo.texture) {
    SDL_UpdateTexture(gVideo.texture, nullptr, BackBuffer(), kScreenWidth * sizeof(uint32_t));
    SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
    SDL_RenderClear(gVideo.renderer);
    SDL_RenderCopy(gVideo.renderer, gVideo.texture, nullptr, nullptr);
    SDL_RenderPresent(gVideo.renderer);
  }
  PollEvents();
  if (gVideo.window && gVideo.pacing) HoldFrameRate();
}

void SetFramePacing(bool enabled) {
  gVideo.pacing = enabled;
  gVideo.nextFrame = {};
}

void SetMouseVisible(bool visible) {
  gVideo.mouseVisible = visible;
  if (gVideo.initialised) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void MoveMouse(int32_t x, int32_t y) {
  platform_internal::SetMousePosition(x, y);
  if (!gVideo.window || !gVideo.renderer) return;
  int wx = 0, wy = 0;
  SDL_RenderLogicalToWindow(gVideo.renderer, static_cast<float>(x) + 0.5f,
                            static_cast<float>(y) + 0.5f, &wx, &wy);
  SDL_WarpMouseInWindow(gVideo.window, wx, wy);
  // The warp's own motion event would report the same pixel; drop it.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
}

void EndProgram(int exitCode) {
  platform_internal::CloseAudioDevice();
  if (gVideo.pad) SDL_GameControllerClose(gVideo.pad);
  DestroyRenderer();
  if (gVideo.window) SDL_DestroyWindow(gVideo.window);
  gVideo.window = nullptr;
  SDL_Quit();
  std::exit(exitCode);
}
