// The explorer: 130 frames of 48 x 72, feet on row 71, body box rows 24..71. Every frame
// is put together from the part grids below and a table of joint positions, drawn facing
// right; left-facing frames are the mirror images, shaded after mirroring so the light
// always falls from the upper left. The walking sheet is poses x held items.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "pictures.h"
#include "sprite.h"

namespace {

constexpr int kW = 48, kH = 72;

// --- Body-piece grids (facing right) -----------------------------------------------------------

constexpr std::string_view kHead = R"(
....hhhh...
...hhhhhh..
...hhhhhh..
...HHHHHH..
.hhhhhhhhhh
...HHsssss.
...Hsssnss.
...Hsssnsss
....sssss..
....sssss..
.....sss...
.....ss....
)";

constexpr std::string_view kHeadBack = R"(
...hhhh...
..hhhhhh..
..hhhhhh..
..HHHHHH..
hhhhhhhhhh
..HHHHHH..
..HHHHHH..
..HHHHHH..
..sHHHHs..
...HHHH...
...ssss...
....ss....
)";

constexpr std::string_view kTorso = R"(
...rrrr...
.rrrrrrrr.
rrTTTTTTT.
rTTTTTTTTT
TTTTTTTTTT
TTTTTTTTTT
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.uuuuuyuu.
.pppppppp.
.pppppppp.
)";

constexpr std::string_view kPack = R"(
.gggg.
gggggg
gggggg
gggggg
ggBggg
gggggg
gggggg
gggggg
.gggg.
)";

constexpr std::string_view kPackBack = R"(
..gggggg..
.gggggggg.
gggggggggg
gggggggggg
ggguuuuggg
gggBggBggg
gggggggggg
gggggggggg
.gggggggg.
)";

constexpr std::string_view kTorsoBack = R"(
...rrrr...
..rrrrrr..
.TTTTTTTT.
TTTTTTTTTT
TTTTTTTTTT
TTTTTTTTTT
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.TTTTTTTT.
.uuuuuuuu.
.pppppppp.
.pppppppp.
)";

constexpr std::string_view kBoot = R"(
bbbb...
bbbbbb.
bbbbbbb
PPPPPPP
)";

constexpr std::string_view kBootBack = R"(
.bbbb.
bbbbbb
bbbbbb
PPPPPP
)";

// Held items, facing right, with the grip point given beside each.
constexpr std::string_view kKnife = R"(
....B.......
wwwwBSSSSSS.
wwwwBSSSSSSS
....B.......
)";
constexpr std::string_view kBoomerang = R"(
......ww......
....wwwwww....
..wwwwOOwwww..
wwwwOO..OOwwww
wwyy......yyww
.yy........yy.
)";
constexpr std::string_view kDrill = R"(
..oooooo.......
.oooooooSS.....
.oooooooSSDDDDD
.oooooooSS.....
..oooooo.......
...uu..........
...uu..........
...uu..........
)";
constexpr std::string_view kHammer = R"(
tttttttt
tttttttt
tttttttt
...ww...
...ww...
...ww...
...ww...
...ww...
...ww...
...ww...
...ww...
...ww...
...uu...
)";
constexpr std::string_view kPick = R"(
..SS..........SS
...SSS......SSS.
....SSSSSSSSSS..
.......ww.......
.......ww.......
.......ww.......
.......ww.......
.......ww.......
.......ww.......
.......ww.......
.......ww.......
.......ww.......
.......uu.......
)";
constexpr std::string_view kScoop = R"(
...uu...
...ww...
...ww...
...ww...
...ww...
...ww...
...ww...
...ww...
..SSSS..
.SSSSSS.
.SSSSSS.
.SSSSSS.
.SSSSSS.
..SSSS..
)";

struct Held {
  std::string_view grid;
  int gripX, gripY;
  double walkAngle;   // how it is carried while walking (degrees, clockwise)
};
// Index = held item 1..6 (0 is empty hands).
const Held kHeld[7] = {
    {{}, 0, 0, 0},          {kKnife, 2, 2, 0},   {kBoomerang, 1, 4, -30},
    {kDrill, 3, 6, 0},      {kHammer, 3, 11, 20}, {kPick, 7, 11, 20},
    {kScoop, 3, 2, -150},
};

// Stamps a sprite rotated about its grip so the grip lands on (hx, hy).
void DrawRotated(Canvas& c, const Canvas& sprite, int gx, int gy, double degrees, int hx, int hy) {
  double a = degrees * 3.14159265358979 / 180.0, ca = std::cos(a), sa = std::sin(a);
  int reach = int(std::ceil(std::hypot(sprite.w, sprite.h))) + 1;
  for (int y = -reach; y <= reach; ++y)
    for (int x = -reach; x <= reach; ++x) {
      // Inverse rotation from the destination offset back into the grid.
      double sx = ca * x + sa * y + gx, sy = -sa * x + ca * y + gy;
      Colour p = sprite.Get(int(std::lround(sx)), int(std::lround(sy)));
      if (AlphaOf(p)) c.Set(hx + x, hy + y, p);
    }
}

void Stamp(Canvas& c, std::string_view grid, int x, int y) { c.Blit(Grid(grid), x, y); }

// --- Poses -------------------------------------------------------------------------------

struct Pt {
  int x, y;
};
struct Leg {
  Pt hip, knee, ankle;
  bool lifted;   // foot off the ground: boot drawn tipped
};
struct Arm {
  Pt shoulder, elbow, hand;
};
struct Pose {
  int bob;                // body raised by this many pixels
  Leg nearLeg, farLeg;
  Arm nearArm, farArm;
};

void DrawLeg(Canvas& c, const Leg& leg, bool near, int bob) {
  Colour cloth = near ? mat::Trousers.base : mat::TrousersFar.base;
  Pt hip{leg.hip.x, leg.hip.y - bob};
  Limb(c, hip.x, hip.y, leg.knee.x, leg.knee.y, 5, cloth);
  Limb(c, leg.knee.x, leg.knee.y, leg.ankle.x, leg.ankle.y, 4, cloth);
  Canvas boot = Grid(kBoot);
  if (leg.lifted) boot = RotateSprite(boot, 20, 7);
  c.Blit(boot, leg.ankle.x - 2, leg.ankle.y + 1);
}

void DrawArm(Canvas& c, const Arm& arm, bool near, int bob) {
  Colour sleeve = near ? mat::Shirt.base : mat::ShirtFar.base;
  Pt s{arm.shoulder.x, arm.shoulder.y - bob};
  Limb(c, s.x, s.y, arm.elbow.x, arm.elbow.y, 3, sleeve);
  // The far forearm a shade darker, so two arms held together still read as two.
  Limb(c, arm.elbow.x, arm.elbow.y, arm.hand.x, arm.hand.y, 3, near ? mat::Skin.base : mat::SkinFar.base);
}

void DrawBody(Canvas& c, int bob) {
  Stamp(c, kPack, 15, 33 - bob);
  Stamp(c, kTorso, 20, 31 - bob);
  Stamp(c, kHead, 20, 20 - bob);
}

// Walking, facing right: the near hand held forward ready to grab (it also reaches the
// picture's outer columns, which is what meets a block or door when pushing); the free
// far arm swings forward and back in the in-between steps.
const Pose kWalk[4] = {
    {0, {{26, 46}, {29, 55}, {31, 66}, false}, {{24, 46}, {21, 56}, {17, 66}, false},
     {{26, 34}, {29, 40}, {35, 41}}, {{23, 34}, {21, 40}, {18, 45}}},
    {1, {{26, 46}, {26, 55}, {25, 66}, false}, {{24, 46}, {25, 54}, {21, 62}, true},
     {{26, 34}, {29, 39}, {35, 40}}, {{23, 34}, {28, 41}, {33, 46}}},
    {0, {{26, 46}, {23, 56}, {19, 66}, false}, {{24, 46}, {27, 55}, {30, 66}, false},
     {{26, 34}, {29, 40}, {35, 41}}, {{23, 34}, {25, 40}, {28, 44}}},
    {1, {{26, 46}, {27, 54}, {25, 62}, true}, {{24, 46}, {24, 55}, {24, 66}, false},
     {{26, 34}, {29, 39}, {35, 40}}, {{23, 34}, {18, 40}, {14, 45}}},
};

Canvas DrawPose(const Pose& p, int item, double itemAngle, Pt itemHand) {
  Canvas c(kW, kH);
  DrawArm(c, p.farArm, false, p.bob);
  DrawLeg(c, p.farLeg, false, p.bob);
  DrawBody(c, p.bob);
  DrawLeg(c, p.nearLeg, true, p.bob);
  if (item > 0) {
    const Held& h = kHeld[item];
    DrawRotated(c, Grid(h.grid), h.gripX, h.gripY, itemAngle, itemHand.x, itemHand.y);
  }
  DrawArm(c, p.nearArm, true, p.bob);
  return c;
}

Canvas WalkFrame(int item, int phase) {
  const Pose& p = kWalk[phase];
  return DrawPose(p, item, kHeld[item].walkAngle, p.nearArm.hand);
}

// Climbing, seen from behind: hands on the rungs in turn, the held item stowed in the
// pack so it still shows.
Canvas ClimbFrame(int item, int phase) {
  Canvas c(kW, kH);
  static const int handL[4] = {27, 33, 39, 33}, handR[4] = {39, 33, 27, 33};
  static const int footL[4] = {66, 62, 58, 62}, footR[4] = {58, 62, 66, 62};
  int hl = handL[phase], hr = handR[phase];
  Limb(c, 21, 46, 19, (46 + footL[phase]) / 2, 5, mat::Trousers.base);
  Limb(c, 19, (46 + footL[phase]) / 2, 19, footL[phase], 4, mat::Trousers.base);
  Limb(c, 27, 46, 29, (46 + footR[phase]) / 2, 5, mat::Trousers.base);
  Limb(c, 29, (46 + footR[phase]) / 2, 29, footR[phase], 4, mat::Trousers.base);
  Stamp(c, kBootBack, 16, footL[phase] + 1);
  Stamp(c, kBootBack, 26, footR[phase] + 1);
  Stamp(c, kTorsoBack, 19, 31);
  if (item > 0) {
    const Held& h = kHeld[item];
    DrawRotated(c, Grid(h.grid), h.gripX, h.gripY, -60, 27, 36);
  }
  Stamp(c, kPackBack, 19, 33);
  Stamp(c, kHeadBack, 19, 20);
  Limb(c, 20, 34, 15, (34 + hl) / 2, 3, mat::Shirt.base);
  Limb(c, 15, (34 + hl) / 2, 14, hl - 6, 3, mat::Skin.base);
  Limb(c, 28, 34, 33, (34 + hr) / 2, 3, mat::Shirt.base);
  Limb(c, 33, (34 + hr) / 2, 34, hr - 6, 3, mat::Skin.base);
  return c;
}

// Walking away from the viewer (into the exit door): seen from behind, arms swinging.
Canvas WalkAwayFrame(int phase) {
  Canvas c(kW, kH);
  static const int footL[4] = {66, 63, 66, 66}, footR[4] = {66, 66, 66, 63};
  static const int handL[4] = {50, 48, 46, 48}, handR[4] = {46, 48, 50, 48};
  Limb(c, 21, 46, 20, footL[phase], 5, mat::Trousers.base);
  Limb(c, 27, 46, 28, footR[phase], 5, mat::Trousers.base);
  Stamp(c, kBootBack, 17, footL[phase] + 1);
  Stamp(c, kBootBack, 25, footR[phase] + 1);
  Stamp(c, kTorsoBack, 19, 31);
  Stamp(c, kPackBack, 19, 33);
  Stamp(c, kHeadBack, 19, 20);
  Limb(c, 19, 34, 16, 42, 3, mat::Shirt.base);
  Limb(c, 16, 42, 16, handL[phase], 3, mat::Skin.base);
  Limb(c, 29, 34, 32, 42, 3, mat::Shirt.base);
  Limb(c, 32, 42, 32, handR[phase], 3, mat::Skin.base);
  return c;
}

// A pose with both feet planted for digging: legs apart, the body leaning in.
Pose DigStance(Pt nearHand, Pt farHand) {
  Pose p{0, {{26, 46}, {30, 55}, {31, 66}, false}, {{24, 46}, {20, 55}, {17, 66}, false},
         {{26, 34}, {(26 + nearHand.x) / 2 + 1, (34 + nearHand.y) / 2 + 2}, nearHand},
         {{23, 34}, {(23 + farHand.x) / 2, (34 + farHand.y) / 2 + 2}, farHand}};
  return p;
}

// The tool in use, one of four phases. Drill and hammer dig sideways at body height;
// pick and scoop dig into the floor beside the character.
Canvas DigFrame(int tool, int phase) {
  switch (tool) {
    case 3: {   // drill: held level, shaking, chips flying from the bit
      int shake = (phase % 2) ? 1 : 0;
      Pt hand{33, 43 - shake};
      Canvas c = DrawPose(DigStance(hand, {30, 44 - shake}), 0, 0, hand);
      Canvas drill = Grid(kDrill);
      if (phase % 2) drill.Map([](Colour p) { return p == pal::DimGrey ? pal::Steel : p; });
      c.Blit(drill, hand.x - 3, hand.y - 6);
      Rng rng(40 + phase);
      for (int k = 0; k < 5; ++k) c.Set(rng.Range(42, 47), rng.Range(30, 46), k % 2 ? pal::Tan : pal::Brown);
      DrawArm(c, DigStance(hand, {30, 44}).nearArm, true, 0);
      return c;
    }
    case 4: {   // hammer: wind up behind the head, swing, strike level, recoil
      static const Pt hands[4] = {{22, 26}, {30, 27}, {37, 40}, {34, 37}};
      static const double angles[4] = {-70, 10, 90, 70};
      Pt hand = hands[phase];
      Canvas c = DrawPose(DigStance(hand, {hand.x - 2, hand.y + 1}), 0, 0, hand);
      DrawRotated(c, Grid(kHammer), 3, 11, angles[phase], hand.x, hand.y);
      DrawArm(c, DigStance(hand, {hand.x - 2, hand.y + 1}).nearArm, true, 0);
      if (phase == 0) Stamp(c, kHead, 20, 20);   // wound up behind the head
      if (phase == 2) {
        c.Set(46, 34, pal::Yellow);
        c.Set(47, 36, pal::White);
        c.Set(45, 31, pal::Yellow);
      }
      return c;
    }
    case 5: {   // pick: raised overhead, swung, point in the floor, pulled free
      static const Pt hands[4] = {{24, 24}, {32, 30}, {35, 46}, {33, 42}};
      static const double angles[4] = {-60, 30, 120, 100};
      Pt hand = hands[phase];
      Canvas c = DrawPose(DigStance(hand, {hand.x - 3, hand.y + 2}), 0, 0, hand);
      DrawRotated(c, Grid(kPick), 7, 11, angles[phase], hand.x, hand.y);
      DrawArm(c, DigStance(hand, {hand.x - 3, hand.y + 2}).nearArm, true, 0);
      if (phase == 0) Stamp(c, kHead, 20, 20);   // raised behind the head
      if (phase == 2) {
        c.Set(44, 69, pal::Tan);
        c.Set(46, 67, pal::Brown);
      }
      return c;
    }
    default: {   // scoop: ready, thrust down into the floor, tossing the load, back down
      // The two in-between phases crouch and drive the blade to the floor beside the feet.
      static const Pt hands[4] = {{33, 48}, {37, 58}, {27, 36}, {36, 57}};
      static const double angles[4] = {-140, -28, -40, -45};
      static const int bobs[4] = {0, -7, 0, -6};
      Pt hand = hands[phase];
      Pose pose = DigStance(hand, {hand.x - 5, hand.y - 4});
      pose.bob = bobs[phase];
      Canvas c = DrawPose(pose, 0, 0, hand);
      DrawRotated(c, Grid(kScoop), 3, 2, angles[phase], hand.x, hand.y);
      DrawArm(c, pose.nearArm, true, pose.bob);
      if (phase == 1) {
        c.Set(46, 66, pal::Brown);
        c.Set(44, 68, pal::Tan);
      }
      if (phase == 3) c.Fill(40, 64, 4, 2, pal::Brown);   // a load on the blade
      if (phase == 2) {
        c.Fill(18, 22, 3, 2, pal::Brown);
        c.Set(22, 20, pal::Tan);
      }
      return c;
    }
  }
}

Canvas JumpFrame() {
  Pose p{4,
         {{26, 46}, {31, 49}, {28, 58}, true}, {{24, 46}, {27, 51}, {21, 59}, true},
         {{26, 34}, {31, 28}, {34, 21}}, {{23, 34}, {19, 29}, {16, 23}}};
  return DrawPose(p, 0, 0, {0, 0});
}

// Dying: the jolt of the blow (hands flung up), then a dazed sway from side to side
// with stars circling the head. The loop runs three times, so every phase stays on its
// feet and the collapse is left to the lying frame, seen once at the end.
Canvas DyingFrame(int phase) {
  static const Pose poses[4] = {
      {2, {{26, 46}, {28, 55}, {29, 66}, false}, {{24, 46}, {22, 55}, {19, 66}, false},
       {{26, 34}, {31, 28}, {34, 22}}, {{23, 34}, {18, 28}, {15, 22}}},
      {1, {{26, 46}, {28, 56}, {29, 66}, false}, {{24, 46}, {22, 56}, {19, 66}, false},
       {{26, 34}, {31, 30}, {31, 24}}, {{23, 34}, {19, 31}, {20, 25}}},
      {0, {{26, 46}, {28, 56}, {30, 66}, false}, {{24, 46}, {22, 56}, {19, 66}, false},
       {{26, 34}, {30, 40}, {33, 45}}, {{23, 34}, {19, 40}, {17, 45}}},
      {1, {{26, 46}, {28, 56}, {29, 66}, false}, {{24, 46}, {22, 56}, {19, 66}, false},
       {{26, 34}, {30, 31}, {29, 25}}, {{23, 34}, {18, 30}, {18, 24}}},
  };
  // The sway: the upper body leans right, stands, leans left.
  static const int lean[4] = {0, 2, 0, -2};
  Canvas upright = DrawPose(poses[phase], 0, 0, {0, 0});
  Canvas c(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int shift = y < 46 ? lean[phase] : (y < 56 ? lean[phase] / 2 : 0);
      c.Set(x + shift, y, upright.Get(x, y));
    }
  // Stars of the blow circling the head.
  static const Pt stars[4] = {{14, 14}, {34, 12}, {12, 22}, {36, 24}};
  for (int k = 0; k < 2; ++k) {
    Pt s = stars[(phase + k * 2) % 4];
    s.x += lean[phase];
    c.Set(s.x, s.y, pal::Yellow);
    c.Set(s.x - 1, s.y, pal::Yellow);
    c.Set(s.x + 1, s.y, pal::Yellow);
    c.Set(s.x, s.y - 1, pal::Yellow);
    c.Set(s.x, s.y + 1, pal::Yellow);
  }
  return c;
}

Canvas DeadFrame() {
  // Flat on the back with the knees up, head to the right.
  Pose kneel{0, {{26, 46}, {34, 54}, {28, 61}, false}, {{24, 46}, {33, 55}, {27, 62}, false},
             {{26, 34}, {30, 40}, {33, 46}}, {{23, 34}, {19, 40}, {16, 45}}};
  Canvas upright = DrawPose(kneel, 0, 0, {0, 0});
  Canvas lying = upright.Rotate90().MirrorY();   // 72 x 48
  // Centre the figure across the frame and lay it on the floor row.
  int x0 = lying.w, x1 = 0, y1 = 0;
  for (int y = 0; y < lying.h; ++y)
    for (int x = 0; x < lying.w; ++x)
      if (lying.Opaque(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  Canvas c(kW, kH);
  c.Blit(lying, (kW - (x1 - x0 + 1)) / 2 - x0, 71 - y1);
  return c;
}

Canvas Finished(Canvas c, bool mirror) {
  if (mirror) c = c.MirrorX();
  Finish(c);
  return c;
}

}  // namespace

Canvas PlayerWalkingAway(int phase) { return Finished(WalkAwayFrame(phase % 4), false); }

Canvas PlayerFrame(int f) {
  if (f < 84) {
    int item = f / 12, dir = (f / 4) % 3, phase = f % 4;
    if (dir == 2) return Finished(ClimbFrame(item, phase), false);
    return Finished(WalkFrame(item, phase), dir == 0);
  }
  if (f < 116) {
    int tool = 3 + (f - 84) / 8, left = ((f - 84) / 4) % 2 == 0, phase = f % 4;
    return Finished(DigFrame(tool, phase), left);
  }
  // Frames no rule sets, reached only through the pause quirk during a dig: copies of
  // the neighbouring dig poses (pick right, then scoop left).
  if (f < 120) return PlayerFrame(104 + (f - 116));
  if (f < 123) return PlayerFrame(108 + (f - 120));
  if (f == 123) return Finished(DeadFrame(), false);
  if (f == 124) return Finished(JumpFrame(), true);
  if (f == 125) return Finished(JumpFrame(), false);
  return Finished(DyingFrame(f - 126), false);
}

Canvas MakePlayer() {
  Canvas sheet(130 * kW, kH);
  for (int f = 0; f < 130; ++f) sheet.Blit(PlayerFrame(f), f * kW, 0, false);
  return sheet;
}
