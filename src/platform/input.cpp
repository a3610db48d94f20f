// Keyboard, mouse and gamepad state, filled by the event pump or by the Inject hooks.
#include <SDL_keycode.h>

#include <algorithm>
#include <deque>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// Turns key, mouse and gamepad events into state that can be polled at any moment. The
// platform_internal handlers and the Inject functions write into one shared gInput, and the query
// functions read it. Press counters and the typed queue are used up by reading, while held flags,
// directions and the mouse position stay until a later event or clear changes them. Key codes are
// virtual-key codes, so an SDL key code has to pass through VirtualKeyFromSDL before it reaches
// HandleKey.
constexpr int kKeys = 256;
constexpr int kButtons = 4;        // 1 left, 2 right, 3 middle
constexpr int kJoyButtons = 32;
// Integer division gives 10922, and AxisDir includes the limit: 10922 reads as 1, 10921 as 0 and
// -10922 as -1.
constexpr int kDeadZone = 32768 / 3;

// Presses are counted apart from the held flags, so a key pressed and released between two polls
// still shows up in its count.
struct InputState {
  int keyPresses[kKeys] = {};
  bool keyDown[kKeys] = {};
  std::deque<int> typed;
  int32_t mouseX = 0, mouseY = 0;
  int mousePresses[kButtons] = {};
  bool mouseDown[kButtons] = {};
  int stickX = 0, stickY = 0;      // -1, 0, +1 from the left stick
  int padX = 0, padY = 0;          // -1, 0, +1 from the direction pad
  int joyHits[kJoyButtons] = {};
};

InputState gInput;

int AxisDir(int value) {
  if (value <= -kDeadZone) return -1;
  if (value >= kDeadZone) return 1;
  return 0;
}

}  // namespace

namespace platform_internal {

void SetMousePosition(int32_t x, int32_t y) {
  // The last valid column is 799, so an x of 800 is stored as 799 and a negative one as 0.
  gInput.mouseX = std::clamp(x, 0, kScreenWidth - 1);
  gInput.mouseY = std::clamp(y, 0, kScreenHeight - 1);
}

void HandleKey(int vkey, bool down, bool repeat) {
  // Code 0 is what VirtualKeyFromSDL gives for an unmapped key, so such keys are dropped here.
  if (vkey <= 0 || vkey >= kKeys) return;
  if (down) {
    // An auto-repeat adds no press but still marks the key held, so a key kept down across
    // ClearKeys reads as held again at its next repeat.
    if (!repeat) ++gInput.keyPresses[vkey];
    gInput.keyDown[vkey] = true;
  } else {
    gInput.keyDown[vkey] = false;
  }
}

void HandleJoyAxis(int axis, int value) {
  if (axis == 0) gInput.stickX = AxisDir(value);
  if (axis == 1) gInput.stickY = AxisDir(value);
}

void HandleJoyButton(int button, bool down) {
  if (down && button >= 0 && button < kJoyButtons) ++gInput.joyHits[button];
}

void HandleJoyDpad(int xdir, int ydir) {
  gInput.padX = xdir;
  gInput.padY = ydir;
}

}  // namespace platform_internal

// Reading resets the count, so of two callers asking about the same key only the first sees the
// presses. The held flag is not touched.
int KeyPressCount(int key) {
  if (key < 0 || key >= kKeys) return 0;
  const int n = gInput.keyPresses[key];
  gInput.keyPresses[key] = 0;
  return n;
}

int KeyIsDown(int key) { return key >= 0 && key < kKeys && gInput.keyDown[key] ? 1 : 0; }

// The argument is ignored: every call clears presses, held flags and typed characters alike.
void ClearKeys(int) {
  std::fill(std::begin(gInput.keyPresses), std::end(gInput.keyPresses), 0);
  std::fill(std::begin(gInput.keyDown), std::end(gInput.keyDown), false);
  gInput.typed.clear();
}

int NextTypedChar() {
  // 0 can stand for an empty queue because InjectChar refuses codes of 0 and below.
  if (gInput.typed.empty()) return 0;
  const int c = gInput.typed.front();
  gInput.typed.pop_front();
  return c;
}

int32_t GetMouseX() { return gInput.mouseX; }
int32_t GetMouseY() { return gInput.mouseY; }

int MousePressCount(int button) {
  if (button < 1 || button >= kButtons) return 0;
  const int n = gInput.mousePresses[button];
  gInput.mousePresses[button] = 0;
  return n;
}

int MouseIsDown(int button) {
  return button >= 1 && button < kButtons && gInput.mouseDown[button] ? 1 : 0;
}

void ClearMouse() {
  std::fill(std::begin(gInput.mousePresses), std::end(gInput.mousePresses), 0);
  std::fill(std::begin(gInput.mouseDown), std::end(gInput.mouseDown), false);
}

int JoyXDir(int port) {
  if (port != 0) return 0;
  // The pad wins over the stick, decided for each axis alone: pad 1 with stick -1 gives 1, pad 0
  // with stick -1 gives -1.
  return gInput.padX != 0 ? gInput.padX : gInput.stickX;
}

int JoyYDir(int port) {
  if (port != 0) return 0;
  return gInput.padY != 0 ? gInput.padY : gInput.stickY;
}

int JoyHit(int button, int port) {
  if (port != 0 || button < 0 || button >= kJoyButtons) return 0;
  const int n = gInput.joyHits[button];
  gInput.joyHits[button] = 0;
  return n;
}

int VirtualKeyFromSDL(int sdlKeycode) {
  const SDL_Keycode k = sdlKeycode;
  // SDL letter codes are the lowercase characters, virtual-key codes the uppercase ones: SDLK_c is
  // 2 past SDLK_a and becomes 67, 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    case SDLK_KP_ENTER: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    // SDL numbers keypad 0 after keypad 9, so it can't join the range above, which starts at 97
    // for keypad 1.
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_LSHIFT: return 160;
    case SDLK_RSHIFT: return 161;
    case SDLK_LCTRL: return 162;
    case SDLK_RCTRL: return 163;
    case SDLK_LALT: return 164;
    case SDLK_RALT: return 165;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

// Repeat is passed as false, so each call with down true counts as a new press, even without a
// release between.
void InjectKey(int key, bool down) { platform_internal::HandleKey(key, down, false); }

void InjectChar(int ch) {
  if (ch > 0) gInput.typed.push_back(ch);
}

void InjectMouseMove(int32_t x, int32_t y) { platform_internal::SetMousePosition(x, y); }

void InjectMouseButton(int button, bool down) {
  if (button < 1 || button >= kButtons) return;
  if (down) ++gInput.mousePresses[button];
  gInput.mouseDown[button] = down;
}

void InjectJoy(int xdir, int ydir) {
  // Shares the stick fields with HandleJoyAxis, so a direction held on the pad hides what is
  // injected here.
  gInput.stickX = std::clamp(xdir, -1, 1);
  gInput.stickY = std::clamp(ydir, -1, 1);
}

void InjectJoyButton(int button) { platform_internal::HandleJoyButton(button, true); }

// Releases that happen while another window has the focus may not arrive, which would leave keys
// and buttons stuck down. Unread presses and typed characters go too; gamepad state and mouse
// position stay.
void InjectFocusLost() {
  ClearKeys(1);
  ClearMouse();
}
