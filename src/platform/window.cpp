// The window, frame presentation and the event pump: the only place that talks to SDL's
// video. The 800 x 600 back buffer is copied into the window's own surface: 1:1 in a
// window, scaled with nearest-neighbour sampling and letterboxed in full screen. No GPU
// renderer is used, which keeps the graphics drivers' libraries out of the process; the
// frame limiter alone holds 60 frames a second.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Where the picture lands in the window: its scaled size and the top-left corner.
struct Layout {
  int32_t windowW = kScreenWidth, windowH = kScreenHeight;
  int32_t x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;
};

struct Video {
  bool initialised = false;
  SDL_Window* window = nullptr;
  bool fullscreen = false;
  SDL_GameController* pad = nullptr;
  bool mouseVisible = true;
  bool pacing = true;
  std::string title = "Sunkeep";
  SteadyClock::time_point nextFrame{};
  Layout layout;
  std::vector<int32_t> sourceColumn;   // per picture column in the window: back buffer column
  SDL_Surface* paintedSurface = nullptr;   // the surface whose bars were last blackened
  int32_t paintedW = 0, paintedH = 0;
  std::string openError;   // SDL's reason when no window could be opened
};

Video gVideo;
constexpr auto kFramePeriod = std::chrono::nanoseconds(1000000000LL / 60);

// The largest 4:3 rectangle that fits the window, centred.
void UpdateLayout(int32_t windowW, int32_t windowH) {
  Layout& l = gVideo.layout;
  if (l.windowW == windowW && l.windowH == windowH && !gVideo.sourceColumn.empty()) return;
  l.windowW = std::max(windowW, 1);
  l.windowH = std::max(windowH, 1);
  if (static_cast<int64_t>(l.windowW) * kScreenHeight <= static_cast<int64_t>(l.windowH) * kScreenWidth) {
    l.w = l.windowW;
    l.h = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(l.windowW) * kScreenHeight / kScreenWidth));
  } else {
    l.h = l.windowH;
    l.w = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(l.windowH) * kScreenWidth / kScreenHeight));
  }
  l.x = (l.windowW - l.w) / 2;
  l.y = (l.windowH - l.h) / 2;
  gVideo.sourceColumn.resize(static_cast<size_t>(l.w));
  for (int32_t i = 0; i < l.w; ++i) {
    gVideo.sourceColumn[i] = static_cast<int32_t>(static_cast<int64_t>(i) * kScreenWidth / l.w);
  }
}

void UpdateLayoutFromWindow() {
  if (!gVideo.window) return;
  int w = kScreenWidth, h = kScreenHeight;
  SDL_GetWindowSize(gVideo.window, &w, &h);
  UpdateLayout(w, h);
}

// Window pixel to picture pixel (the input side clamps to the picture).
int32_t PictureX(int32_t wx) {
  const Layout& l = gVideo.layout;
  const int64_t v = static_cast<int64_t>(wx - l.x) * kScreenWidth;
  return static_cast<int32_t>(v >= 0 ? v / l.w : -((-v + l.w - 1) / l.w));
}
int32_t PictureY(int32_t wy) {
  const Layout& l = gVideo.layout;
  const int64_t v = static_cast<int64_t>(wy - l.y) * kScreenHeight;
  return static_cast<int32_t>(v >= 0 ? v / l.h : -((-v + l.h - 1) / l.h));
}

// The middle one of the window pixels that show picture pixel p (picture size n drawn at
// size scaled from offset): the window pixels i with floor(i * n / scaled) == p.
int WindowCoordinate(int32_t p, int32_t offset, int32_t scaled, int32_t n) {
  auto firstShowing = [&](int64_t q) { return (q * scaled + n - 1) / n; };
  const int64_t first = firstShowing(p);
  const int64_t last = std::max(first, firstShowing(static_cast<int64_t>(p) + 1) - 1);
  return static_cast<int>(offset + (first + last) / 2);
}

// Copies the back buffer into a 32-bit surface of the same channel order, scaled to the
// layout; rows that repeat the one above are copied from it.
void DrawIntoSurface(SDL_Surface* surface) {
  const Layout& l = gVideo.layout;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  const int pitch = surface->pitch;
  if (surface != gVideo.paintedSurface || surface->w != gVideo.paintedW ||
      surface->h != gVideo.paintedH) {
    // A new surface: black everywhere once; the bars stay black from then on.
    for (int y = 0; y < surface->h; ++y) std::memset(base + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(surface->w) * 4);
    gVideo.paintedSurface = surface;
    gVideo.paintedW = surface->w;
    gVideo.paintedH = surface->h;
  }
  const uint32_t* back = ScreenPixels();
  const int32_t* column = gVideo.sourceColumn.data();
  int32_t lastSource = -1;
  uint32_t* lastRow = nullptr;
  for (int32_t y = 0; y < l.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(l.y + y) * pitch) + l.x;
    const int32_t sy = static_cast<int32_t>(static_cast<int64_t>(y) * kScreenHeight / l.h);
    if (sy == lastSource) {
      std::memcpy(row, lastRow, static_cast<size_t>(l.w) * 4);
    } else if (l.w == kScreenWidth) {
      std::memcpy(row, back + static_cast<size_t>(sy) * kScreenWidth, kScreenWidth * 4);
    } else {
      const uint32_t* src = back + static_cast<size_t>(sy) * kScreenWidth;
      for (int32_t x = 0; x < l.w; ++x) row[x] = src[column[x]];
    }
    lastSource = sy;
    lastRow = row;
  }
}

void ShowBackBuffer() {
  SDL_Surface* surface = SDL_GetWindowSurface(gVideo.window);
  if (!surface) return;
  UpdateLayout(surface->w, surface->h);
  const Uint32 format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (direct) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    DrawIntoSurface(surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // Another pixel layout: SDL converts (and scales, nearest-neighbour) the picture.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(ScreenPixels()), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4,
        SDL_PIXELFORMAT_RGB888);
    if (!picture) return;
    const Layout& l = gVideo.layout;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect to{l.x, l.y, l.w, l.h};
    SDL_BlitScaled(picture, nullptr, surface, &to);
    SDL_FreeSurface(picture);
    gVideo.paintedSurface = nullptr;
  }
  SDL_UpdateWindowSurface(gVideo.window);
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
      platform_internal::SetMousePosition(PictureX(e.motion.x), PictureY(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = 0;
      if (e.button.button == SDL_BUTTON_LEFT) button = 1;
      if (e.button.button == SDL_BUTTON_RIGHT) button = 2;
      if (e.button.button == SDL_BUTTON_MIDDLE) button = 3;
      platform_internal::SetMousePosition(PictureX(e.button.x), PictureY(e.button.y));
      if (button) InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocusLost();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayoutFromWindow();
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
  if (gVideo.nextFrame.time_since_epoch().count() == 0 || now - gVideo.nextFrame > kFramePeriod) {
    gVideo.nextFrame = now;   // first frame, or far behind: start the beat again
  }
  platform_internal::SleepUntil(gVideo.nextFrame);
  gVideo.nextFrame += kFramePeriod;
}

}  // namespace

int OpenGraphicsMode(int32_t, int32_t, int32_t depth, int32_t, int32_t) {
  ResetDrawState();
  if (!gVideo.initialised) {
    // Ctrl+C in a terminal still ends the program: SDL must not turn it into a quit event
    // that the game ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface must be plain memory, not a texture of a GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      gVideo.openError = SDL_GetError();
      return 0;
    }
    // With no display to show on, SDL falls back to drawing off screen, where nobody would
    // see the game: that is no display, unless such a driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      gVideo.openError = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return 0;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    gVideo.initialised = true;
    platform_internal::OpenAudioDevice();
  }
  const Uint32 fullscreen = depth != 0 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  // Switching between window and full screen makes a new window: without a window manager
  // an existing window would keep its place and size whatever SDL was told.
  if (gVideo.window && gVideo.fullscreen != (fullscreen != 0)) {
    SDL_DestroyWindow(gVideo.window);
    gVideo.window = nullptr;
  }
  if (!gVideo.window) {
    // Full screen covers the first display from its corner.
    SDL_Rect desk{0, 0, kScreenWidth, kScreenHeight};
    if (fullscreen && SDL_GetDisplayBounds(0, &desk) == 0) {
      gVideo.window = SDL_CreateWindow(gVideo.title.c_str(), desk.x, desk.y, desk.w, desk.h,
                                       fullscreen);
    } else {
      gVideo.window = SDL_CreateWindow(gVideo.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                       fullscreen);
    }
    if (!gVideo.window) {
      gVideo.openError = SDL_GetError();
      return 0;
    }
    gVideo.fullscreen = fullscreen != 0;
  }
  gVideo.paintedSurface = nullptr;
  UpdateLayoutFromWindow();
  SDL_ShowCursor(gVideo.mouseVisible ? SDL_ENABLE : SDL_DISABLE);
  OpenPad();
  SDL_StartTextInput();
  gVideo.nextFrame = {};
  return 1;
}

std::string GraphicsModeError() { return gVideo.openError; }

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
  if (gVideo.window) ShowBackBuffer();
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
  if (!gVideo.window) return;
  const Layout& l = gVideo.layout;
  SDL_WarpMouseInWindow(gVideo.window, WindowCoordinate(x, l.x, l.w, kScreenWidth),
                        WindowCoordinate(y, l.y, l.h, kScreenHeight));
  // The warp's own motion event would report the same pixel; drop it.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
}

void EndProgram(int exitCode) {
  platform_internal::CloseAudioDevice();
  if (gVideo.pad) SDL_GameControllerClose(gVideo.pad);
  if (gVideo.window) SDL_DestroyWindow(gVideo.window);
  gVideo.window = nullptr;
  SDL_Quit();
  std::exit(exitCode);
}
