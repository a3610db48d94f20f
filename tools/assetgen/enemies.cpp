// Enemies.png: 30 frames of 48 x 48, feet on row 47. Four kinds told apart by shape and
// colour: the walker (a pale bandaged mummy, upright, arms out), the chaser (a hunched
// purple-cloaked ghoul with burning eyes), the roller (a grey stone ball with a face)
// and the jumper (a green springy imp). Each frame pair is the two steps of an animation.
#include <cmath>
#include <string_view>

#include "pictures.h"
#include "sprite.h"

namespace {

constexpr std::string_view kMummyHead = R"(
...aaaaaa...
..aaaaaaaa..
.aaGaaaaaaa.
.aaaaaaaGaa.
.aaaaaaaaaa.
.aaaaaakEak.
.aGaaaaaaaa.
.aaaaaaaaaa.
.aaaaaaGaaa.
..aaaaaaaa..
...aaaaaa...
)";
constexpr std::string_view kMummyBody = R"(
..aaaaaaaaaa..
.aaaaaaaaaaaa.
aaGGaaaaaaaaaa
aaaaGGGaaaaaaa
aaaaaaaGGGaaaa
aaaaaaaaaaGGaa
aaaaaaaaaaaaaa
aGGaaaaaaaaaaa
aaaGGGaaaaaaaa
aaaaaaGGGaaaaa
.aaaaaaaaGGaa.
.aaaaaaaaaaaa.
..aaaaaaaaaa..
)";
constexpr std::string_view kMummyBack = R"(
...aaaaaa...
..aaaaaaaa..
.aaGaaaaaaa.
.aaaaaaaGaa.
.aaaaaaaaaa.
.aaaaaaaaaa.
.aGaaaaaaaa.
.aaaaaaaaaa.
.aaaaaaGaaa.
..aaaaaaaa..
...aaaaaa...
)";

constexpr std::string_view kGhoulHead = R"(
....cccccc....
...cccccccc...
..cccccccccc..
..ccccjjjjjj..
.cccjjkxxxxj..
.ccjjxxxxEex..
.ccjjxxxxxxxx.
.cccjjxxxkkkx.
..ccjjxxxxxx..
..cccjjjxxx...
)";
constexpr std::string_view kGhoulBody = R"(
...cccccccccc...
..cccccccccccc..
.cccccccccccccc.
.cccccccccccccc.
cccccccccccccccc
ccccccjccccccccc
cccccccjcccccccc
ccccccccjccccccc
cccccccccjcccccc
.cccccccccjccccc
.ccccccccccccccc
..cccccccccccccc
..cjcjcjcjcjcjc.
)";

constexpr std::string_view kRoller = R"(
............tttttttt............
.........tttttttttttttt.........
.......tttttttttttttttttt.......
......tttttttttttttttttttt......
....tttttGGtttttttttttttttt.....
....ttttGGGGtttttttttttttttt....
...ttttttGGtttttttttttttttttt...
..tttttttttttttttttttttGGtttt...
..ttttttttttttttttttttGGGGttttt.
.tttttttttttttttttttttttGGttttt.
.ttttttWWWtttttttttWWWtttttttttt
ttttttWWkkWtttttttWWkkWttttttttt
ttttttWWkkWtttttttWWkkWttttttttt
tttttttWWWtttttttttWWWtttttttttt
tttttttttttttttttttttttttttttttt
tttttttttttttttttttttttttttttttt
tttttGGtttttttttttttttttttGGtttt
ttttGGGttkkkkkkkkkkkkkkttGGGtttt
tttttGttttkWkWkWkWkWkWktttGttttt
ttttttttttkkkkkkkkkkkkkttttttttt
.ttttttttttttttttttttttttttttttt
.tttttttttttttttttttttttttttttt.
..ttttttttGGGtttttttttttttttttt.
..tttttttGGGGGtttttttttttttttt..
...tttttttGGGtttttttttttttttt...
....tttttttttttttttttttttGGtt...
....ttttttttttttttttttttGGGt....
......tttttttttttttttttttt......
.......tttttttttttttttttt.......
.........tttttttttttttt.........
............tttttttt............
)";

constexpr std::string_view kImp = R"(
....LL..............LL....
...LllL............LllL...
...Llll............llllL..
....llll..........llll....
.....llllllllllllllll.....
....llllllllllllllllll....
...lllWWWWllllllWWWWlll...
...llWWWkkWllllWWWkkWll...
..lllWWWkkWllllWWWkkWlll..
..llllWWWWllllllWWWWllll..
..llllllllllllllllllllll..
..lllllkllllllllllkllll...
...llllkkkkkkkkkkkkllll...
...lllllkRRRRRRRRkllll....
....llllllkkkkkklllll.....
.....llllllllllllllll.....
......llllllllllllll......
)";

// Builds an upright creature from a head grid, a body grid and limbs.
struct Figure {
  std::string_view head, body;
  Colour limb;
  int limbWidth;
};

Canvas Upright(const Figure& fig, int headX, int headY, int bodyX, int bodyY,
               const int (&legs)[8], const int (&arms)[8]) {
  Canvas c(48, 48);
  // legs: far hip x, far foot x, near hip x, near foot x, hip y, far foot y, near foot y, -
  Limb(c, legs[0], legs[4], legs[1], legs[5], fig.limbWidth, fig.limb);
  Limb(c, arms[0], arms[1], arms[2], arms[3], fig.limbWidth - 1, fig.limb);
  c.Blit(Grid(fig.body), bodyX, bodyY);
  c.Blit(Grid(fig.head), headX, headY);
  Limb(c, legs[2], legs[4], legs[3], legs[6], fig.limbWidth, fig.limb);
  Limb(c, arms[4], arms[5], arms[6], arms[7], fig.limbWidth - 1, fig.limb);
  return c;
}

const Figure kMummy{kMummyHead, kMummyBody, mat::Bandage.base, 5};
const Figure kGhoul{kGhoulHead, kGhoulBody, mat::Stone.base, 4};

// The walker shuffles with both arms held out in front.
Canvas Walker(int step) {
  int s = step ? 2 : 0;
  const int legs[8] = {20, 18 + s, 26, 29 - s, 33, 45, 45 + 0, 0};
  const int arms[8] = {22, 22, 36, 23 + s / 2, 26, 23, 39, 25 - s / 2};
  return Upright(kMummy, 19, 6, 16, 17, legs, arms);
}
Canvas WalkerClimb(int step) {
  Canvas c(48, 48);
  int up = step ? 4 : 0;
  Limb(c, 19, 32, 17, 45 - up, 5, mat::Bandage.base);
  Limb(c, 28, 32, 30, 41 + up, 5, mat::Bandage.base);
  c.Blit(Grid(kMummyBody), 17, 18);
  c.Blit(Grid(kMummyBack), 18, 7);
  Limb(c, 18, 21, 12, 10 + up, 4, mat::Bandage.base);
  Limb(c, 30, 21, 36, 14 - up, 4, mat::Bandage.base);
  return c;
}
Canvas WalkerWait(int step) {
  // Standing stiff, arms crossed, eyes flickering.
  Canvas c(48, 48);
  Limb(c, 21, 33, 21, 45, 5, mat::Bandage.base);
  Limb(c, 27, 33, 27, 45, 5, mat::Bandage.base);
  c.Blit(Grid(kMummyBody), 17, 18);
  Canvas head = Grid(kMummyHead);
  if (step) head.Map([](Colour p) { return p == pal::Yellow ? pal::Orange : p; });
  c.Blit(head, 18, 7 + step);
  Limb(c, 18, 23, 29, 27, 4, mat::Bandage.base);
  Limb(c, 30, 23, 19, 28, 4, mat::Bandage.base);
  return c;
}

// The chaser runs bent forward, grey claws out.
Canvas Chaser(int step) {
  int s = step ? 5 : 0;
  const int legs[8] = {21, 14 + s, 26, 33 - s, 34, 45, 45, 0};
  const int arms[8] = {24, 24, 36, 28 + s / 2, 27, 24, 41, 22 + s / 2};
  return Upright(kGhoul, 24, 9, 14, 19, legs, arms);
}
Canvas ChaserClimb(int step) {
  Canvas c(48, 48);
  int up = step ? 5 : 0;
  Limb(c, 19, 32, 16, 45 - up, 4, mat::Stone.base);
  Limb(c, 28, 32, 31, 41 + up, 4, mat::Stone.base);
  c.Blit(Grid(kGhoulBody), 16, 18);
  c.Blit(Grid(kGhoulHead).MirrorX(), 17, 8);
  Limb(c, 17, 21, 11, 9 + up, 3, mat::Stone.base);
  Limb(c, 31, 21, 37, 13 - up, 3, mat::Stone.base);
  return c;
}
Canvas ChaserWait(int step) {
  Canvas c(48, 48);
  Limb(c, 20, 32, 19, 45, 4, mat::Stone.base);
  Limb(c, 28, 32, 29, 45, 4, mat::Stone.base);
  c.Blit(Grid(kGhoulBody), 16, 19 + step);
  c.Blit(Grid(kGhoulHead), 17, 9 + step);
  Limb(c, 17, 23, 13, 34 + step, 3, mat::Stone.base);
  Limb(c, 31, 23, 35, 34 + step, 3, mat::Stone.base);
  return c;
}

// The roller waits with its face showing; rolling, the face is turned away and a band
// with two studs shows instead. The band looks the same turned half round, so rolling
// frames a quarter turn apart read as one steady roll.
Canvas Roller(double degrees, bool blink) {
  Canvas ball = Grid(kRoller);
  if (blink) ball.Map([](Colour p) { return p == pal::White ? mat::Stone.base : p; });
  Canvas c(48, 48);
  c.Blit(RotateSprite(ball, degrees, 34), 7, 14);
  return c;
}
Canvas RollingBall(double degrees) {
  Canvas ball = Grid(kRoller);
  const double cx = (ball.w - 1) / 2.0, cy = (ball.h - 1) / 2.0;
  for (int y = 0; y < ball.h; ++y)
    for (int x = 0; x < ball.w; ++x) {
      if (AlphaOf(ball.Get(x, y)) == 0) continue;
      double u = x - cx, v = y - cy;
      Colour col = mat::Stone.base;
      if (std::fabs(u - v) <= 3.2) col = mat::MagentaDeep.base;
      double d1 = (u - 7) * (u - 7) + (v - 7) * (v - 7), d2 = (u + 7) * (u + 7) + (v + 7) * (v + 7);
      if (d1 <= 4.5 || d2 <= 4.5) col = pal::White;
      ball.Set(x, y, col);
    }
  Canvas c(48, 48);
  c.Blit(RotateSprite(ball, degrees, 34), 7, 14);
  return c;
}

// The jumper: crouched before and after a leap, stretched in the air.
Canvas Imp(int legsUp, int bodyY, bool stretched, bool faceLeft) {
  // The imp looks the way it jumps (its grid looks right).
  Canvas c(48, 48);
  int hipY = bodyY + 14;
  if (stretched) {
    // In the air the trailing leg falls into shadow and the eyes look where it leaps,
    // so the two sides of the jump read apart.
    Colour back = pal::Teal, front = mat::Slime.base;
    Limb(c, 18, hipY, 14, 46 - legsUp, 4, faceLeft ? front : back);
    Limb(c, 30, hipY, 34, 46 - legsUp, 4, faceLeft ? back : front);
  } else {
    Limb(c, 17, hipY, 10, hipY + 4, 4, mat::Slime.base);
    Limb(c, 10, hipY + 4, 14, 46, 4, mat::Slime.base);
    Limb(c, 31, hipY, 38, hipY + 4, 4, mat::Slime.base);
    Limb(c, 38, hipY + 4, 34, 46, 4, mat::Slime.base);
  }
  Canvas body = Grid(kImp);
  if (stretched) {
    // Pupils to the front edge of each eye.
    for (int y : {7, 8})
      for (int x0 : {5, 15}) {
        for (int k = 0; k < 6; ++k) body.Set(x0 + k, y, pal::White);
        body.Set(x0 + 4, y, pal::Black);
        body.Set(x0 + 5, y, pal::Black);
      }
  }
  if (faceLeft) body = body.MirrorX();
  c.Blit(body, 11, bodyY);
  return c;
}
Canvas ImpClimb(int step) {
  Canvas c(48, 48);
  int up = step ? 4 : 0;
  Limb(c, 17, 34, 14, 46 - up, 4, mat::Slime.base);
  Limb(c, 31, 34, 34, 42 + up, 4, mat::Slime.base);
  Canvas body = Grid(kImp);
  body.Map([](Colour p) { return (p == pal::White || p == pal::Black || p == pal::Rose) ? mat::Slime.base : p; });
  c.Blit(body, 11, 16);
  Limb(c, 14, 22, 10, 10 + up, 4, mat::Slime.base);
  Limb(c, 34, 22, 38, 14 - up, 4, mat::Slime.base);
  return c;
}

// A creature bursting into smoke and sparks (any kind).
Canvas Dying(int step) {
  Canvas c(48, 48);
  Rng rng(20 + step);
  int r = step ? 16 : 11;
  for (int k = 0; k < 9; ++k) {
    int x = 24 + rng.Range(-r + 4, r - 4), y = 32 + rng.Range(-r + 6, r - 8);
    c.Disc(x, std::min(y, 40), rng.Range(4, 7), k % 3 ? mat::Stone.base : pal::Ice);
  }
  c.Fill(12, 44, 24, 4, mat::Stone.base);
  for (int k = 0; k < 7; ++k) {
    int x = rng.Range(6, 41), y = rng.Range(8, 44);
    c.Set(x, y, pal::Yellow);
    c.Set(x + 1, y, pal::Yellow);
    c.Set(x, y + 1, pal::White);
  }
  return c;
}

// A roller or jumper taking shape at its start: a shaft of light with a glittering
// body forming at its foot.
Canvas Rising(int step) {
  Canvas c(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 12; x < 36; ++x) {
      double d = std::fabs(x - 23.5) / 12.0;
      int a = int(130 * (1.0 - d * d) * (0.5 + y / 96.0));
      c.Set(x, y, WithAlpha(d < 0.3 ? pal::Ice : pal::Cyan, a));
    }
  Rng rng(28);
  for (int y = 16; y < 48; ++y)
    for (int x = 10; x < 38; ++x) {
      double dx = (x - 23.5) / 14.0, dy = (y - 32) / 16.0;
      if (dx * dx + dy * dy > 1.0) continue;
      uint32_t n = rng.Next();
      bool lit = ((x + y + step) % 2 == 0);
      c.Set(x, y, lit ? (n % 5 == 0 ? pal::White : pal::Cyan) : (n % 3 ? pal::Sky : pal::Blue));
    }
  // Sparks rising up the shaft.
  for (int k = 0; k < 6; ++k) {
    int x = 14 + (k * 7) % 20, y = (k * 13 + step * 6) % 20;
    c.Set(x, y, pal::White);
    c.Set(x, y + 1, pal::Ice);
  }
  return c;
}

Canvas Finished(Canvas c) {
  Finish(c);
  return c;
}

// Each kind in its own hue: the drawing's materials swapped for the kind's ramps before
// shading, then a rim light.
struct Hue {
  std::initializer_list<std::pair<Colour, Colour>> swaps;
  Colour rim;
};
const Hue kWalkerHue{{{mat::Bandage.base, mat::Crimson.base}, {pal::Grey, mat::CrimsonDeep.base}},
                     Rgb(0xFF, 0xB8, 0xA8)};
const Hue kChaserHue{{{pal::Purple, mat::Turquoise.base}, {mat::Stone.base, mat::TurquoiseDeep.base}},
                     Rgb(0xC8, 0xFF, 0xF0)};
const Hue kRollerHue{{{mat::Stone.base, mat::Magenta.base}}, Rgb(0xFF, 0xCC, 0xF0)};
const Hue kJumperHue{{{mat::Slime.base, mat::Sulphur.base}, {pal::Lime, mat::Sulphur.light},
                      {pal::Teal, mat::SulphurDeep.base}},
                     Rgb(0xFF, 0xFF, 0xD8)};

Canvas Hued(Canvas c, const Hue& hue) {
  c.Map([&](Colour p) {
    for (const auto& [from, to] : hue.swaps)
      if (p == from) return to;
    return p;
  });
  Finish(c);
  RimLight(c, hue.rim);
  return c;
}

}  // namespace

Canvas MakeEnemies() {
  Canvas frames[30];
  for (int s = 0; s < 2; ++s) {
    frames[0 + s] = Hued(Walker(s).MirrorX(), kWalkerHue);
    frames[2 + s] = Hued(Walker(s), kWalkerHue);
    frames[4 + s] = Hued(WalkerClimb(s), kWalkerHue);
    frames[6 + s] = Hued(Chaser(s).MirrorX(), kChaserHue);
    frames[8 + s] = Hued(Chaser(s), kChaserHue);
    frames[10 + s] = Hued(ChaserClimb(s), kChaserHue);
    frames[12 + s] = Hued(RollingBall(s * 90.0), kRollerHue);
    frames[18 + s] = Hued(ImpClimb(s), kJumperHue);
    frames[20 + s] = Finished(Dying(s));
    frames[22 + s] = Hued(WalkerWait(s), kWalkerHue);
    frames[24 + s] = Hued(ChaserWait(s), kChaserHue);
    frames[26 + s] = Hued(Roller(0, s == 1), kRollerHue);
    frames[28 + s] = Finished(Rising(s));
  }
  frames[14] = Hued(Imp(0, 18, false, true), kJumperHue);
  frames[15] = Hued(Imp(2, 14, true, true), kJumperHue);
  frames[16] = Hued(Imp(2, 14, true, false), kJumperHue);
  frames[17] = Hued(Imp(0, 18, false, false), kJumperHue);
  Canvas sheet(480, 144);
  for (int f = 0; f < 30; ++f) sheet.Blit(frames[f], (f % 10) * 48, (f / 10) * 48, false);
  return sheet;
}
