/*
 * Pushes synthetic keyboard, mouse and gamepad events into the platform layer and checks what the
 * query functions then report. Most cases use the Inject calls, while the stick and key-repeat
 * cases call the platform_internal handlers, which take the raw axis value or the repeat flag. The
 * state behind the queries belongs to the whole process and not to a test object, so the fixture
 * has to clear it before each case. Press counts and typed characters are used up by reading them,
 * which makes the order of the expectations matter.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearKeys(1);
    ClearMouse();
    InjectJoy(0, 0);
    // JoyHit returns the presses counted since it was last asked and resets them, so the loop ends
    // at the first 0. Only button 1 needs draining, as no case here presses another.
    while (JoyHit(1, 0)) {
    }
  }
};

// SDL codes letters as lower-case ASCII (SDLK_a is 97) where Windows uses upper case (65). The two
// minus keys must stay apart, 109 and 189, and a key without a mapping gives 0.
TEST(VirtualKeys, SdlKeysMapToWindowsCodes) {
  const std::pair<int, int> cases[] = {
      {SDLK_LEFT, 37},     {SDLK_UP, 38},          {SDLK_RIGHT, 39},      {SDLK_DOWN, 40},
      {SDLK_SPACE, 32},    {SDLK_RETURN, 13},      {SDLK_ESCAPE, 27},     {SDLK_BACKSPACE, 8},
      {SDLK_F1, 112},      {SDLK_F8, 119},         {SDLK_F12, 123},       {SDLK_a, 65},
      {SDLK_n, 78},        {SDLK_y, 89},           {SDLK_z, 90},          {SDLK_0, 48},
      {SDLK_9, 57},        {SDLK_KP_PLUS, 107},    {SDLK_KP_MINUS, 109},  {SDLK_MINUS, 189},
      {SDLK_CAPSLOCK, 20}, {SDLK_F13, 0},          {SDLK_AUDIOPLAY, 0},
  };
  for (auto [sdl, vk] : cases) EXPECT_EQ(VirtualKeyFromSDL(sdl), vk) << sdl;
}

TEST_F(Input, PressesAreCountedAndConsumedByAsking) {
  InjectKey(vk::Space, true);
  InjectKey(vk::Space, false);
  InjectKey(vk::Space, true);
  EXPECT_EQ(KeyIsDown(vk::Space), 1);
  EXPECT_EQ(KeyPressCount(vk::Space), 2);
  EXPECT_EQ(KeyPressCount(vk::Space), 0);
  EXPECT_EQ(KeyIsDown(vk::Space), 1);
  InjectKey(vk::Space, false);
  EXPECT_EQ(KeyIsDown(vk::Space), 0);
  EXPECT_EQ(KeyPressCount(vk::Left), 0);
  // Codes just outside 0 to 255 must be answered with 0 and not used as an index.
  EXPECT_EQ(KeyPressCount(-1), 0);
  EXPECT_EQ(KeyIsDown(256), 0);
}

TEST_F(Input, ClearKeysForgetsPressesHeldKeysAndTypedCharacters) {
  InjectKey(vk::Right, true);
  InjectChar('a');
  InjectChar(0xE9);
  // Takes only the first character, so 0xE9 is still queued and ClearKeys has something to drop.
  EXPECT_EQ(NextTypedChar(), 'a');
  ClearKeys(1);
  EXPECT_EQ(KeyIsDown(vk::Right), 0);
  EXPECT_EQ(KeyPressCount(vk::Right), 0);
  EXPECT_EQ(NextTypedChar(), 0);
  InjectChar('x');
  InjectChar('y');
  EXPECT_EQ(NextTypedChar(), 'x');
  EXPECT_EQ(NextTypedChar(), 'y');
  EXPECT_EQ(NextTypedChar(), 0);
}

TEST_F(Input, MouseButtonsAndPosition) {
  InjectMouseMove(370, 350);
  EXPECT_EQ(GetMouseX(), 370);
  EXPECT_EQ(GetMouseY(), 350);
  InjectMouseMove(-5, 900);   // kept inside the picture
  EXPECT_EQ(GetMouseX(), 0);
  EXPECT_EQ(GetMouseY(), kScreenHeight - 1);
  InjectMouseButton(1, true);
  InjectMouseButton(2, true);
  InjectMouseButton(2, false);
  EXPECT_EQ(MouseIsDown(1), 1);
  EXPECT_EQ(MouseIsDown(2), 0);
  EXPECT_EQ(MousePressCount(2), 1);
  EXPECT_EQ(MousePressCount(2), 0);
  ClearMouse();
  EXPECT_EQ(MouseIsDown(1), 0);
  EXPECT_EQ(MousePressCount(1), 0);
  MoveMouse(100, 200);   // without a window it still sets the reported position
  EXPECT_EQ(GetMouseX(), 100);
  EXPECT_EQ(GetMouseY(), 200);
}

TEST_F(Input, FocusLossClearsKeysAndMouse) {
  InjectKey(vk::Left, true);
  InjectMouseButton(1, true);
  // A window without focus may never be told of the release, so a key held at that moment would
  // otherwise stay down.
  InjectFocusLost();
  EXPECT_EQ(KeyIsDown(vk::Left), 0);
  EXPECT_EQ(KeyPressCount(vk::Left), 0);
  EXPECT_EQ(MouseIsDown(1), 0);
  EXPECT_EQ(MousePressCount(1), 0);
}

TEST_F(Input, GamepadDirectionsAndButtons) {
  InjectJoy(-1, 1);
  EXPECT_EQ(JoyXDir(0), -1);
  EXPECT_EQ(JoyYDir(0), 1);
  EXPECT_EQ(JoyXDir(1), 0);   // only port 0
  InjectJoy(0, 0);
  EXPECT_EQ(JoyXDir(0), 0);
  InjectJoyButton(1);
  InjectJoyButton(1);
  EXPECT_EQ(JoyHit(1, 0), 2);
  EXPECT_EQ(JoyHit(1, 0), 0);
  EXPECT_EQ(JoyHit(0, 0), 0);
}

TEST_F(Input, StickHasADeadZoneOfAThirdOfItsRange) {
  const std::pair<int, int> cases[] = {
      {-32768, -1}, {-12000, -1}, {-10000, 0}, {0, 0}, {10000, 0}, {12000, 1}, {32767, 1},
  };
  // A third of 32768 is about 10923, so 10000 still counts as centred and 12000 does not. Axis 1
  // gets the negated value, hence -dir below; for -32768 that is 32768, one more than a 16-bit
  // axis value can hold.
  for (auto [value, dir] : cases) {
    platform_internal::HandleJoyAxis(0, value);
    platform_internal::HandleJoyAxis(1, -value);
    EXPECT_EQ(JoyXDir(0), dir) << value;
    EXPECT_EQ(JoyYDir(0), -dir) << value;
  }
  // The direction pad wins over a centred stick.
  platform_internal::HandleJoyAxis(0, 0);
  platform_internal::HandleJoyDpad(1, 0);
  EXPECT_EQ(JoyXDir(0), 1);
  platform_internal::HandleJoyDpad(0, 0);
  EXPECT_EQ(JoyXDir(0), 0);
}

TEST_F(Input, KeyRepeatIsNotAPress) {
  platform_internal::HandleKey(vk::Down, true, false);
  platform_internal::HandleKey(vk::Down, true, true);
  platform_internal::HandleKey(vk::Down, true, true);
  EXPECT_EQ(KeyPressCount(vk::Down), 1);
  EXPECT_EQ(KeyIsDown(vk::Down), 1);
}

}  // namespace
