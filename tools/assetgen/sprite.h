// Shared tools for the sprite sheets: parts are painted in flat base colours, then Shade
// lights every part from the upper left using its colour ramp and Outline rings it in ink.
// Mirrored poses are shaded after mirroring, so the light never changes side.
#pragma once

#include <string_view>

#include "canvas.h"
#include "palette.h"

// Light, base and dark steps of one material; Shade finds a pixel's ramp by its base.
struct Ramp {
  Colour light, base, dark;
};
// The materials of the character, the enemies and the items.
namespace mat {
extern const Ramp Skin, SkinFar, Shirt, ShirtFar, Hat, Trousers, TrousersFar, Boot, Pack, Scarf,
    Steel, Wood, Gold, Bandage, Bone, Stone, Cloth, Slime;
// The enemies' own hues, which no backdrop shares: walker crimson, chaser turquoise,
// roller magenta, jumper yellow; each with a darker ramp for limbs and markings.
extern const Ramp Crimson, CrimsonDeep, Turquoise, TurquoiseDeep, Magenta, MagentaDeep,
    Sulphur, SulphurDeep;
}

// Lights the edges of each flat area facing the upper left and darkens those facing the
// lower right. Colours with no ramp are left as painted (eyes, glints).
void Shade(Canvas& c);
// Shade, then a dark outline all round: the look of every sprite.
void Finish(Canvas& c);
// A bright rim along the right-hand edges of a finished sprite, inside its outline (the
// pixels that count as opaque stay the same): it lifts the shape off a dark wall.
void RimLight(Canvas& c, Colour rim);

// The palette every sprite grid of the game uses (one character a pixel).
const GridPalette& SpritePalette();
inline Canvas Grid(std::string_view text) { return FromGrid(text, SpritePalette()); }

// Nearest-neighbour rotation of a sprite about its centre, into a square of `size`.
Canvas RotateSprite(const Canvas& src, double degrees, int size);
// A thick limb of a material from one joint to the next.
void Limb(Canvas& c, int x0, int y0, int x1, int y1, int width, Colour base);
