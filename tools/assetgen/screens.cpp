// The screens' pictures: title, splash emblem, flags, menu labels, status bar, help
// overlays, quit box, level buttons, menu arrow and the editor's two panels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "glyphs.h"
#include "pictures.h"
#include "sprite.h"

namespace {

// Sun and MakeArrow pass angles in radians, so this full-precision value is what makes their last
// step land back on the first.
constexpr double kPi = 3.14159265358979;

// --- Shared pieces -----------------------------------------------------------------------

// A bevelled panel, lit from the upper left.
void Panel(Canvas& c, int x, int y, int w, int h, Colour face, Colour light, Colour dark) {
  // The face goes down first and the edges over it. The light lines run the full width and height
  // while the dark ones start one pixel in, so the top right and bottom left corners stay light.
  // Positions are inclusive, hence the "- 1" at each far end.
  c.Fill(x, y, w, h, face);
  c.HLine(x, x + w - 1, y, light);
  c.VLine(x, y, y + h - 1, light);
  c.HLine(x + 1, x + w - 1, y + h - 1, dark);
  c.VLine(x + w - 1, y + 1, y + h - 1, dark);
}

void VerticalGradient(Canvas& c, int x, int y, int w, int h, Colour top, Colour bottom) {
  // Dividing by h - 1 gives the first row a weight of exactly 0 and the last exactly 1: with h =
  // 24, row 23 gets 23 / 23. A single row would divide by zero, so it takes weight 0.
  for (int j = 0; j < h; ++j) c.HLine(x, x + w - 1, y + j, Mix(top, bottom, h > 1 ? j / double(h - 1) : 0));
}

// Only this style sets an outline, tracking and word space. Callers may change the result
// afterwards, as MenuBand does with the colours and the scale, because each call returns a fresh
// copy.
TextStyle GoldTitle(int scale) {
  TextStyle s;
  s.scale = scale;
  s.top = pal::Yellow;
  s.bottom = pal::Orange;
  s.outline = pal::Ink;
  s.shadow = pal::Umber;
  s.tracking = 1;
  s.space = 3;
  return s;
}

// White text fades to Ice towards its foot; another colour is used for both ends and so stays
// flat.
TextStyle SmallText(Colour colour = pal::White) {
  TextStyle s;
  s.top = colour;
  s.bottom = colour == pal::White ? pal::Ice : colour;
  s.shadow = pal::Ink;
  return s;
}

// It differs from SmallText in colours alone, so text measured in one style has the same width in
// the other. HelpCard depends on that.
TextStyle Heading(Colour top = pal::Yellow, Colour bottom = pal::Orange) {
  TextStyle s;
  s.top = top;
  s.bottom = bottom;
  s.shadow = pal::Ink;
  return s;
}

// The sun of the keep: a disc with alternating long and short rays.
void Sun(Canvas& c, int cx, int cy, int r, Colour core, Colour rim, Colour rays) {
  // Sixteen rays stand 22.5 degrees apart and start 3 pixels outside the disc. Even ones are long,
  // odd ones short: for r = 6 the lengths are 24 / 5 = 4 and 3 pixels, so the sun reaches 6 + 3 +
  // 4 = 13 pixels from its centre.
  for (int k = 0; k < 16; ++k) {
    double a = k * kPi / 8;
    int len = k % 2 ? r / 2 : r * 4 / 5;
    int x0 = cx + int(std::lround(std::cos(a) * (r + 3))), y0 = cy + int(std::lround(std::sin(a) * (r + 3)));
    int x1 = cx + int(std::lround(std::cos(a) * (r + 3 + len))), y1 = cy + int(std::lround(std::sin(a) * (r + 3 + len)));
    c.ThickLine(x0, y0, x1, y1, std::max(2, r / 6), rays);
  }
  // The core is smaller than the rim and shifted up and left by r / 8, which leaves more rim at
  // the lower right. For r below 8 the shift rounds to 0 and the rim is an even ring; r = 6 gives
  // a core of radius 4.
  c.Disc(cx, cy, r, rim);
  c.Disc(cx - r / 8, cy - r / 8, r - std::max(2, r / 8), core);
}

// --- Flags -------------------------------------------------------------------------------

void FlagUK(Canvas& c, int x, int y, int w, int h) {
  // The layers must go down in this order: white diagonals, red diagonals, white cross, red cross.
  // Each red part is narrower than its white one, so a white border remains, and the upright cross
  // covers the middle of the diagonals.
  Colour blue = Rgb(0x30, 0x30, 0x8C), red = pal::Red;
  c.Fill(x, y, w, h, blue);
  auto diag = [&](int thick, Colour col) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // Both coordinates are scaled to 0..1 and then to the height, so d1 and d2 are vertical
        // distances in pixels from the two diagonals, whatever the shape of the flag. A thickness
        // of 5 colours pixels less than 3.5 away. The width and height must be above 1, as they
        // are divided by after subtracting 1.
        double u = i / double(w - 1), v = j / double(h - 1);
        double d1 = std::fabs(u * h - v * h) , d2 = std::fabs(u * h - (1 - v) * h);
        if (d1 < thick * 0.7 || d2 < thick * 0.7) c.Set(x + i, y + j, col);
      }
  };
  diag(5, pal::White);
  diag(2, red);
  c.Fill(x + w / 2 - 5, y, 10, h, pal::White);
  c.Fill(x, y + h / 2 - 5, w, 10, pal::White);
  c.Fill(x + w / 2 - 3, y, 6, h, red);
  c.Fill(x, y + h / 2 - 3, w, 6, red);
}

void Tricolour(Canvas& c, int x, int y, int w, int h, Colour a, Colour b, Colour d, bool vertical) {
  // Each stripe runs from k * size / 3 to (k + 1) * size / 3, multiplied before dividing, so
  // neighbours share a boundary and the rounding leaves no gap. A size of 43 gives stripes of 14,
  // 14 and 15.
  for (int k = 0; k < 3; ++k) {
    Colour col = k == 0 ? a : k == 1 ? b : d;
    if (vertical) c.Fill(x + k * w / 3, y, (k + 1) * w / 3 - k * w / 3, h, col);
    else c.Fill(x, y + k * h / 3, w, (k + 1) * h / 3 - k * h / 3, col);
  }
}

// --- Menu --------------------------------------------------------------------------------

const char* const kMenuLabels[4][6] = {
    {"START GAME", "INSTRUCTIONS", "TUTORIAL", "LEVEL EDITOR", "OPTIONS", "EXIT"},
    {"JOUER", "INSTRUCTIONS", "TUTORIEL", "ÉDITEUR", "OPTIONS", "QUITTER"},
    {"SPIEL STARTEN", "ANLEITUNG", "EINFÜHRUNG", "LEVEL-EDITOR", "OPTIONEN", "BEENDEN"},
    {"GIOCA", "ISTRUZIONI", "TUTORIAL", "EDITOR", "OPZIONI", "ESCI"},
};

// One 295 x 44 band of the menu: a stone plaque with its label, lit when highlighted.
void MenuBand(Canvas& c, int y, const char* label, bool lit) {
  Colour face = lit ? pal::Bronze : pal::Indigo;
  Colour light = lit ? pal::Tan : pal::Blue;
  Colour dark = lit ? pal::Umber : pal::Ink;
  // The plaque and its frame cover columns 3 to 278 only, so the rest of the band stays
  // transparent.
  c.Fill(0, y, 295, 44, kClear);
  // Just the one-pixel bevel of this panel survives, since the gradient below covers the inside,
  // columns 5 to 276 and rows y + 4 to y + 39.
  Panel(c, 4, y + 3, 274, 38, face, light, dark);
  c.Frame(3, y + 2, 276, 40, pal::Ink);
  if (lit) {
    VerticalGradient(c, 5, y + 4, 272, 36, pal::Orange, pal::Bronze);
    // Drawn after the gradient, since it replaces its top row with a bright edge.
    c.HLine(5, 276, y + 4, pal::Yellow);
  } else {
    VerticalGradient(c, 5, y + 4, 272, 36, pal::Indigo, Rgb(0x30, 0x30, 0x5C));
  }
  TextStyle s = GoldTitle(3);
  if (lit) {
    s.top = pal::White;
    s.bottom = pal::Yellow;
    s.shadow = pal::Umber;
  } else {
    s.top = pal::Ice;
    s.bottom = pal::Sky;
    s.shadow = pal::Ink;
  }
  // The width is measured at scale 3; a longer label drops to scale 2 so that it keeps clear of
  // the plaque's ends. The scale must be settled before textY is worked out from it.
  if (TextWidth(label, s) > 250) s.scale = 2;
  // Keeps the text centred on the band's middle at either scale: it starts at y + 12 for scale 3
  // and at y + 15 for scale 2.
  int textY = y + 22 - (7 * s.scale) / 2;
  DrawTextCentred(c, 141, textY, label, s);
}

// --- Key help ----------------------------------------------------------------------------

const std::vector<std::string> kPlayHelp[4] = {
    {"HELP - KEYS", "Arrows: walk and climb", "Space: jump (empty hands),",
     "   throw the knife or boomerang,", "   dig with drill, hammer,", "   pick or scoop",
     "F1: this help", "F2: pause", "F3: level overview", "F4: room map on/off",
     "F5: give up this life", "F6: music on/off", "F7: sound effects on/off",
     "F8: solution replay on/off", "Esc: back to the title"},
    {"AIDE - TOUCHES", "Flèches : marcher et grimper", "Espace : sauter (mains vides),",
     "   lancer couteau ou boomerang,", "   creuser : perceuse, marteau,", "   pioche ou pelle",
     "F1 : cette aide", "F2 : pause", "F3 : vue du niveau", "F4 : carte de la salle",
     "F5 : abandonner cette vie", "F6 : musique oui/non", "F7 : bruitages oui/non",
     "F8 : voir la solution oui/non", "Échap : retour au titre"},
    {"HILFE - TASTEN", "Pfeile: gehen und klettern", "Leertaste: springen (leere Hände),",
     "   Messer oder Bumerang werfen,", "   graben mit Bohrer, Hammer,",
     "   Hacke oder Schaufel", "F1: diese Hilfe", "F2: Pause", "F3: Levelübersicht",
     "F4: Raumkarte an/aus", "F5: dieses Leben aufgeben", "F6: Musik an/aus",
     "F7: Geräusche an/aus", "F8: Lösung zeigen an/aus", "Esc: zurück zum Titel"},
    {"AIUTO - TASTI", "Frecce: cammina e arrampicati", "Spazio: salta (mani vuote),",
     "   lancia coltello o boomerang,", "   scava con trapano, martello,",
     "   piccone o paletta", "F1: questo aiuto", "F2: pausa", "F3: panoramica del livello",
     "F4: mappa della stanza sì/no", "F5: rinuncia a questa vita", "F6: musica sì/no",
     "F7: effetti sonori sì/no", "F8: mostra la soluzione sì/no", "Esc: torna al titolo"},
};

// Indexed by int(lang), so the rows must stand in the order of the Lang values. The first string
// of a row is the title and the rest are key lines, which HelpCard splits at their first colon.
// French and German go on a card 200 pixels wide, so their lines may take 184 pixels against 284
// for the others.
const std::vector<std::string> kEditorHelp[4] = {
    {"EDITOR - KEYS", "F1: this help", "F2: level counters", "F3: delete the room shown",
     "F4: clear the whole level", "F5: open a level", "F6: save", "F7: save as",
     "F9: thin border wall", "F10: thick border wall", "1-6: tile set",
     "A / B: first / second backdrop", "Left button: draw or place", "Right button: erase",
     "Space: panels on/off", "Esc: leave the editor"},
    {"ÉDITEUR - TOUCHES", "F1 : cette aide", "F2 : compteurs", "F3 : effacer la salle",
     "F4 : vider le niveau", "F5 : ouvrir", "F6 : enregistrer", "F7 : enregistrer sous",
     "F9 : bordure fine", "F10 : bordure épaisse", "1-6 : jeu de tuiles", "A / B : décor 1 / 2",
     "Clic gauche : poser", "Clic droit : effacer", "Espace : panneaux", "Échap : quitter"},
    {"EDITOR - TASTEN", "F1: diese Hilfe", "F2: Zähler", "F3: Raum löschen",
     "F4: Level leeren", "F5: öffnen", "F6: speichern", "F7: speichern unter",
     "F9: dünner Rand", "F10: dicker Rand", "1-6: Kachelsatz", "A / B: Hintergrund 1 / 2",
     "Linke Taste: setzen", "Rechte Taste: löschen", "Leertaste: Leisten",
     "Esc: Editor verlassen"},
    {"EDITOR - TASTI", "F1: questo aiuto", "F2: contatori del livello",
     "F3: cancella la stanza", "F4: svuota il livello", "F5: apri un livello", "F6: salva",
     "F7: salva con nome", "F9: bordo sottile", "F10: bordo spesso", "1-6: set di piastrelle",
     "A / B: sfondo 1 / 2", "Tasto sinistro: disegna o posa", "Tasto destro: cancella",
     "Spazio: pannelli sì/no", "Esc: esci dall'editor"},
};

// A parchment-dark card with a title and the key lines; key names in gold.
Canvas HelpCard(int w, int h, const std::vector<std::string>& lines) {
  // Needs the title and at least one key line, because the row height is divided by the number of
  // key lines.
  Canvas c(w, h);
  Panel(c, 0, 0, w, h, Rgb(0x22, 0x20, 0x34), pal::Blue, pal::Black);
  c.Frame(2, 2, w - 4, h - 4, pal::Indigo);
  VerticalGradient(c, 3, 3, w - 6, h - 6, Rgb(0x30, 0x30, 0x5C), pal::Ink);
  // Spreads the key lines over the height left under the title. Fifteen lines on a card 250 high
  // get 220 / 15 = 14 pixels each; fourteen on one 300 high would get 19 and are held to 18.
  int lineH = (h - 30) / int(lines.size() - 1);
  if (lineH > 18) lineH = 18;
  DrawTextCentred(c, w / 2, 8, lines[0], Heading());
  c.HLine(10, w - 11, 19, pal::Bronze);
  c.HLine(10, w - 11, 20, pal::Ink);
  for (size_t i = 1; i < lines.size(); ++i) {
    int y = 26 + int(i - 1) * lineH;
    const std::string& line = lines[i];
    // Text starts at column 10 and must end 6 pixels short of the card's right edge. The whole
    // line is measured before it is split.
    if (10 + TextWidth(line, SmallText()) > w - 6) {
      // A translation too long for its card would be cut off: stop the build instead.
      std::fprintf(stderr, "assetgen: help line too wide for its %dx%d card: %s\n", w, h, line.c_str());
      std::exit(1);
    }
    // Continuation lines start with three spaces and are kept in one colour even when they hold a
    // colon, as the French "   creuser : perceuse, marteau," does.
    size_t colon = line.find(':');
    if (colon != std::string::npos && line.compare(0, 3, "   ") != 0) {
      // The colon stays with the gold key and the space after it opens the rest, so no text is
      // lost in the split.
      std::string key = line.substr(0, colon + 1), rest = line.substr(colon + 1);
      // DrawText's result is used as the width of the key, to place the remainder right behind it.
      int kw = DrawText(c, 10, y, key, Heading());
      DrawText(c, 10 + kw + 1, y, rest, SmallText());
    } else {
      DrawText(c, 10, y, line, SmallText());
    }
  }
  return c;
}

// --- Editor icons ------------------------------------------------------------------------

Canvas FitInto(const Canvas& src, int maxW, int maxH) {
  // Nearest-neighbour shrink keeping the aspect; never enlarges.
  double k = std::min({1.0, maxW / double(src.w), maxH / double(src.h)});
  // The smaller of the two ratios decides, capped at 1: a 48 x 56 picture in a 42 x 42 box gets
  // 0.75 and becomes 36 x 42. Sizes round down but never below 1, so a very thin strip still shows
  // and x / k stays within the source.
  int w = std::max(1, int(src.w * k)), h = std::max(1, int(src.h * k));
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, src.Get(int(x / k), int(y / k)));
  return out;
}

// The head is 5 columns wide, growing from 1 to 9 pixels high, with a 6 x 3 shaft behind it. Here
// x is the left column of the head in both directions: a left arrow covers x to x + 9, a right one
// x - 5 to x + 4.
void ArrowMark(Canvas& c, int x, int y, bool left, Colour col) {
  for (int i = 0; i < 5; ++i) c.VLine(left ? x + i : x + 4 - i, y - i, y + i, col);
  c.Fill(left ? x + 4 : x - 5, y - 1, 6, 3, col);
}

}  // namespace

// English pictures, and those that do not depend on the language, lie in the image folder itself,
// so they get an empty string. MakeAllPictures puts the result straight before the file name,
// which is why each folder carries its own slash. German uses "gr/".
const char* LanguageFolder(Lang lang) {
  switch (lang) {
    case Lang::Fr: return "fr/";
    case Lang::De: return "gr/";
    case Lang::It: return "it/";
    default: return "";
  }
}

Canvas MakeFlags() {
  Canvas c(192, 48);
  // Each flag fills its 48 x 48 cell but for the 2-pixel margin the cursor is drawn in.
  const int fx = 3, fy = 3, fw = 42, fh = 42;
  // The cells run English, French, German, Italian, the same order in which MakeAllPictures goes
  // through the languages.
  FlagUK(c, fx, fy, fw, fh);
  Tricolour(c, 48 + fx, fy, fw, fh, Rgb(0x30, 0x40, 0xA0), pal::White, pal::Red, true);
  Tricolour(c, 96 + fx, fy, fw, fh, pal::Black, Rgb(0xCC, 0x22, 0x22), Rgb(0xFB, 0xC8, 0x20), false);
  Tricolour(c, 144 + fx, fy, fw, fh, Rgb(0x2A, 0x8A, 0x40), pal::White, pal::Red, true);
  // The frame lies one pixel outside the flag, at 2 to 45 of its cell, which leaves exactly two
  // free pixels on each side.
  for (int k = 0; k < 4; ++k) c.Frame(k * 48 + fx - 1, fy - 1, fw + 2, fh + 2, pal::Ink);
  return c;
}

Canvas MakeArrow() {
  Canvas sheet(320, 32);
  for (int f = 0; f < 10; ++f) {
    Canvas a(32, 32);
    // One full sine over the ten frames moves the arrow by 0, 2, 3, 3, 2, 0, -2, -3, -3, -2
    // pixels, so the last frame leads back into the first without a jump.
    int dx = int(std::lround(3 * std::sin(f * 2 * kPi / 10)));
    // The head narrows from 22 pixels to 2 and points right. It is painted in the base colour of
    // the gold ramp because Finish shades only pixels of a ramp's base colour.
    for (int i = 0; i < 11; ++i) a.VLine(14 + dx + i, 5 + i, 26 - i, mat::Gold.base);
    a.Fill(3 + dx, 12, 12, 8, mat::Gold.base);
    Finish(a);
    // A glint travelling along the shaft.
    int gx = 4 + (f * 24) / 10;
    if (AlphaOf(a.Get(gx, 13))) {
      a.Set(gx, 13, pal::White);
      a.Set(gx + 1, 13, pal::White);
    }
    sheet.Blit(a, f * 32, 0, false);
  }
  return sheet;
}

Canvas MakeButtons() {
  // Three cells side by side: the lit button, the plain button and the seal.
  Canvas sheet(225, 75);
  for (int f = 0; f < 2; ++f) {
    Canvas b(75, 75);
    bool lit = f == 0;
    Colour face = lit ? pal::Navy : pal::Indigo, light = lit ? pal::Cyan : pal::Blue;
    b.Disc(37, 37, 35, pal::Ink);
    b.Disc(37, 37, 33, lit ? pal::Sky : pal::Navy);
    // A bevel made of overlapping discs. The light one is shifted up and left, the dark one down
    // and right, and the face covers their middle, leaving a thin light crescent on one side and a
    // dark one on the other.
    b.Disc(36, 36, 30, light);
    b.Disc(38, 38, 30, pal::Ink);
    b.Disc(37, 37, 29, face);
    // The number field stays plain (rows 51..66, columns 21..54).
    // The lit plate is near black: the light-blue number drawn on it must stand out.
    Colour plate = lit ? Rgb(0x12, 0x10, 0x1E) : Rgb(0x2A, 0x2A, 0x50);
    b.Fill(20, 48, 36, 22, pal::Ink);
    b.Fill(21, 49, 34, 20, plate);
    b.HLine(21, 54, 69, light);   // the plate is sunk: lit along its lower edge
    for (int k : {0, 1}) {        // rounded corners
      b.Set(20 + k * 35, 48, face);
      b.Set(20 + k * 35, 69, face);
    }
    // With radius 6 the rays reach about 13 pixels from row 26, so the sun ends above the number
    // plate, which starts at row 48.
    if (lit) Sun(b, 37, 26, 6, pal::Yellow, pal::Orange, pal::Yellow);
    sheet.Blit(b, f * 75, 0, false);
  }
  // The completed mark: a gold seal with a tick, over the top of the plain button.
  Canvas seal(75, 75);
  // The rest of this cell stays transparent, and the seal ends at row 40, so a number on the
  // button below remains readable.
  seal.Disc(37, 24, 16, pal::Ink);
  seal.Disc(37, 24, 14, pal::Orange);
  seal.Disc(36, 23, 11, pal::Yellow);
  seal.ThickLine(29, 24, 35, 30, 3, pal::Moss);
  seal.ThickLine(35, 30, 46, 17, 3, pal::Moss);
  sheet.Blit(seal, 150, 0, false);
  return sheet;
}

Canvas MakeQuitBox() {
  // No alpha channel: the mask colour marks the transparent corners.
  Canvas c(155, 139, pal::Mask);
  // The panel covers the whole canvas, mask colour included; the transparent corners are put back
  // at the end.
  Panel(c, 0, 0, 155, 139, Rgb(0x30, 0x30, 0x5C), pal::Blue, pal::Ink);
  c.Frame(0, 0, 155, 139, pal::Ink);
  // The question: an open door with an arrow stepping out of it, and a question mark.
  c.Fill(40, 12, 30, 56, pal::Ink);
  c.Fill(43, 15, 24, 53, pal::Yellow);
  // The door leaf covers the left 10 columns of the lit opening, and the dark line marks its free
  // edge.
  c.Fill(43, 15, 10, 53, mat::Wood.base);
  c.VLine(52, 15, 67, pal::Umber);
  // The head shrinks from 17 pixels to a tip at column 88. The shaft starts at column 62, inside
  // the doorway, and shares the head's middle row 40.
  for (int i = 0; i < 9; ++i) c.VLine(80 + i, 40 - (8 - i), 40 + (8 - i), pal::White);
  c.Fill(62, 37, 18, 7, pal::White);
  TextStyle q = GoldTitle(4);
  DrawText(c, 100, 20, "?", q);
  c.HLine(8, 146, 74, pal::Ink);
  c.HLine(8, 146, 75, pal::Blue);
  // Yes (tick) and no (cross) buttons: ovals exactly under the 53 x 45 hover ovals the
  // box draws at its (10, 88) and (92, 88).
  auto button = [&](int x, Colour face, Colour light) {
    c.Ellipse(x, 88, 53, 45, pal::Ink);
    c.Ellipse(x + 2, 90, 49, 41, face);
    c.Ellipse(x + 4, 91, 41, 34, light);
    // The same face colour again, two pixels further right and down than the light oval, so only a
    // light crescent is left at the upper left.
    c.Ellipse(x + 6, 93, 43, 36, face);
  };
  button(10, pal::Moss, pal::Green);
  button(92, pal::Red, pal::Rose);
  c.ThickLine(26, 110, 33, 118, 4, pal::White);
  c.ThickLine(33, 118, 47, 100, 4, pal::White);
  c.ThickLine(109, 101, 127, 119, 4, pal::White);
  c.ThickLine(127, 101, 109, 119, 4, pal::White);
  // Corners rounded off with the mask colour.
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3 - k; ++j) {
      // Each corner loses the six pixels with k + j below 3, mirrored to all four corners. This
      // has to follow all drawing that touches the edge.
      c.Set(k, j, pal::Mask);
      c.Set(154 - k, j, pal::Mask);
      c.Set(k, 138 - j, pal::Mask);
      c.Set(154 - k, 138 - j, pal::Mask);
    }
  // The picture is saved as RGB, so the mask is a colour like the others here and not an alpha
  // value.
  for (Colour& p : c.px) p = WithAlpha(p, 255);
  return c;
}

Canvas MakeMenu(Lang lang, bool highlighted) {
  Canvas c(295, 265);
  // All six bands share one state; Draw asks for the plain and the lit menu as two pictures of the
  // same layout. The bands fill 6 * 44 = 264 rows, and the last row of the canvas is left
  // untouched.
  for (int k = 0; k < 6; ++k) MenuBand(c, k * 44, kMenuLabels[int(lang)][k], highlighted);
  return c;
}

Canvas MakeScoreBar(Lang lang) {
  static const char* const labels[4] = {"SCORE", "SCORE", "PUNKTE", "PUNTEGGIO"};
  Canvas c(768, 24);
  VerticalGradient(c, 0, 0, 768, 24, Rgb(0x30, 0x30, 0x5C), pal::Ink);
  c.HLine(0, 767, 0, pal::Blue);
  c.HLine(0, 767, 1, pal::Indigo);
  c.HLine(0, 767, 23, pal::Black);
  // The field for the digits (x 385 on) stays dark and plain.
  c.Fill(382, 4, 140, 18, pal::Ink);
  c.Frame(381, 3, 142, 20, pal::Indigo);
  TextStyle s = Heading();
  int w = TextWidth(labels[int(lang)], s);
  // Right-aligned: whatever its length in the chosen language, the label ends at column 374, seven
  // pixels before the frame of the digits.
  DrawText(c, 374 - w, 8, labels[int(lang)], s);
  // Suns along the bar as ornament.
  for (int x : {30, 120, 640, 730}) Sun(c, x, 12, 3, pal::Yellow, pal::Orange, pal::Bronze);
  // Makes the bar fully opaque, whatever alpha the drawing above left behind.
  for (Colour& p : c.px) p = WithAlpha(p, 255);
  return c;
}

Canvas MakePlayHelp(Lang lang) { return HelpCard(300, 300, kPlayHelp[int(lang)]); }

Canvas MakeEditorHelp(Lang lang) {
  // Both card sizes must fit all fifteen key lines: the rows are 14 pixels high on the small card
  // and 18 on the large one. A line too wide for its card makes HelpCard end the program.
  bool small = lang == Lang::Fr || lang == Lang::De;
  return HelpCard(small ? 200 : 300, small ? 250 : 300, kEditorHelp[int(lang)]);
}

Canvas MakeEditorPanel() {
  Canvas c(159, 600);
  Panel(c, 0, 0, 159, 600, Rgb(0x30, 0x30, 0x5C), pal::Blue, pal::Ink);
  // The icons are cut from the same sheets that are written out as pictures, so a change to a
  // sprite shows up in the panel as well.
  Canvas items = MakeItems(), bricks = MakeBricks(), doors = MakeDoors();
  Canvas enemies = MakeEnemies(), xdoor = MakeExitDoor(), status = MakeDecorations();
  auto frame = [](const Canvas& sheet, int cw, int ch, int n) {
    int x, y;
    // Turns a frame number into the corner of its cell, which depends on how many cells fit the
    // width of the sheet.
    FramePos(sheet.w, cw, ch, n, x, y);
    return sheet.Sub(x, y, cw, ch);
  };
  // The index is the place in the panel: icon n lands in row n / 3, column n % 3. Moving an entry
  // moves its button.
  std::vector<Canvas> icons(27);
  icons[0] = frame(bricks, 48, 24, 0).Sub(0, 0, 24, 24);
  icons[1] = frame(bricks, 48, 24, 1).Sub(0, 0, 24, 24);
  icons[2] = frame(bricks, 48, 24, 2);
  // Takes frames 1, 9, 17 and so on up to 49, one out of each run of eight.
  for (int k = 0; k < 7; ++k) icons[3 + k] = frame(items, 48, 48, k * 8 + 1);
  {
    // Twice the height of the brick: the real brick on top, the cell it grows into below.
    Canvas wall(24, 48);
    wall.Blit(frame(bricks, 48, 24, 1).Sub(0, 0, 24, 24), 0, 0);
    // The brick grows down into the cell below: its outline dashed, one arrow down.
    for (int k = 0; k < 24; k += 6)   // 2-px dashes, so they survive the palette's shrink
      for (int t = 0; t < 2; ++t) {
        wall.HLine(k, k + 2, 25 + t, pal::Steel);
        wall.HLine(k, k + 2, 46 + t, pal::Steel);
        wall.VLine(t, 24 + k, 26 + k, pal::Steel);
        wall.VLine(22 + t, 24 + k, 26 + k, pal::Steel);
      }
    wall.Fill(10, 27, 4, 10, pal::Yellow);
    // The head narrows from 12 pixels to 2 going down, directly under the shaft that ends at row
    // 36.
    for (int i = 0; i < 6; ++i) wall.HLine(6 + i, 17 - i, 37 + i, pal::Yellow);
    icons[10] = wall;
  }
  icons[11] = frame(xdoor, 96, 96, 31).Sub(0, 24, 96, 24);
  icons[12] = frame(items, 48, 48, 63);
  icons[13] = frame(bricks, 48, 24, 18);
  static const int doorFrames[4] = {0, 3, 12, 15};
  for (int k = 0; k < 4; ++k) {
    // Only the upper half of the 96-pixel door is kept, which makes the icon square and lets it
    // shrink less in FitInto.
    Canvas d = frame(doors, 48, 96, doorFrames[k]).Sub(0, 0, 48, 48);
    // Even entries get an arrow pointing left near the left side, odd ones an arrow pointing right
    // near the right side.
    ArrowMark(d, k % 2 == 0 ? 4 : 34, 24, k % 2 == 0, pal::Yellow);
    icons[14 + k] = d;
  }
  static const int foes[4] = {22, 24, 26, 14};
  for (int k = 0; k < 4; ++k) icons[18 + k] = frame(enemies, 48, 48, foes[k]);
  icons[22] = PlayerFrame(6).Sub(0, 16, 48, 56);
  icons[23] = frame(xdoor, 96, 96, 0);
  icons[24] = frame(status, 96, 96, 0);
  icons[25] = frame(status, 96, 96, 1);
  {
    Canvas a(32, 32);
    for (int i = 0; i < 9; ++i) a.VLine(16 + i, 7 + i, 25 - i, pal::Yellow);
    a.Fill(6, 13, 10, 7, pal::Yellow);
    // Only outlined, not passed through Finish, so the arrow keeps its flat yellow.
    Outline(a, pal::Ink);
    icons[26] = a;
  }
  for (int n = 0; n < 27; ++n) {
    int row = n / 3, col = n % 3;
    // Buttons repeat every 52 pixels. The last one, n = 26, has its corner at (106, 418) and its
    // panel ends at row 468, just above the room map.
    int bx = 2 + 52 * col, by = 2 + 52 * row;
    Panel(c, bx + 2, by + 2, 49, 49, Rgb(0x22, 0x20, 0x34), pal::Indigo, pal::Black);
    // At most 42 pixels in a 49-pixel panel, so the bevel stays visible. Half the shrunken size is
    // then taken off to centre the icon.
    Canvas icon = FitInto(icons[n], 42, 42);
    c.Blit(icon, bx + 26 - icon.w / 2, by + 26 - icon.h / 2);
  }
  // Room map: a dark 6 x 6 grid of 13-px squares.
  c.Fill(2, 470, 88, 88, pal::Ink);
  // A step of 14 for squares of 13 leaves a one-pixel dark line between them; the last square ends
  // at 86, within the backing.
  for (int ry = 0; ry < 6; ++ry)
    for (int rx = 0; rx < 6; ++rx) c.Fill(4 + 14 * rx, 472 + 14 * ry, 13, 13, Rgb(0x30, 0x30, 0x5C));
  // Pointer position fields.
  TextStyle label = Heading();
  DrawText(c, 99, 484, "X", label);
  DrawText(c, 99, 519, "Y", label);
  c.Fill(117, 478, 40, 20, pal::Ink);
  c.Fill(117, 513, 40, 20, pal::Ink);
  // The right button's legend: the mouse with its right half lit, and an eraser cross.
  c.Fill(92, 538, 22, 30, pal::Ink);
  c.Fill(94, 540, 18, 26, pal::Steel);
  // The body must come first: the lit half covers its right side, and the two dark lines then
  // separate the buttons from each other and from the body.
  c.Fill(103, 540, 9, 11, pal::Rose);
  c.VLine(102, 540, 551, pal::Ink);
  c.HLine(94, 111, 551, pal::Ink);
  c.ThickLine(124, 544, 142, 562, 3, pal::Rose);
  c.ThickLine(142, 544, 124, 562, 3, pal::Rose);
  // File name field.
  c.Fill(6, 572, 150, 22, pal::Ink);
  c.Frame(5, 571, 152, 24, pal::Indigo);
  for (Colour& p : c.px) p = WithAlpha(p, 255);
  return c;
}

Canvas MakeEditorBar() {
  Canvas c(641, 110);
  Panel(c, 0, 0, 641, 110, Rgb(0x30, 0x30, 0x5C), pal::Blue, pal::Ink);
  Canvas backs = MakeBackdrops();
  // Button b starts at b * 52 + 2, and its face is 48 pixels square.
  auto button = [&](int b) { Panel(c, b * 52 + 2, 7, 48, 48, Rgb(0x22, 0x20, 0x34), pal::Indigo, pal::Black); };
  // b0: a light bulb (new level).
  button(0);
  c.Disc(26, 24, 10, pal::Yellow);
  c.Disc(24, 22, 5, pal::White);
  c.Fill(21, 34, 10, 8, pal::Steel);
  c.HLine(21, 30, 36, pal::DimGrey);
  c.HLine(21, 30, 39, pal::DimGrey);
  // b1, b2: disks.
  for (int b = 1; b <= 2; ++b) {
    button(b);
    // Ten pixels in from the button's edge, which centres the 28-pixel disk.
    int x = b * 52 + 12;
    c.Fill(x, 17, 28, 28, b == 1 ? pal::Navy : pal::Red);
    c.Fill(x + 6, 17, 16, 9, pal::Steel);
    c.Fill(x + 16, 19, 4, 5, pal::Ink);
    c.Fill(x + 4, 31, 20, 12, pal::White);
    c.Frame(x, 17, 28, 28, pal::Ink);
  }
  // b3..b8: tile sets 1..6, split into the A and B backdrops.
  for (int t = 0; t < 6; ++t) {
    // 156 is 3 * 52, so set t takes the place of button t + 3; it fills all 52 pixels with its two
    // halves.
    int x = 156 + t * 52;
    for (int half = 0; half < 2; ++half) {
      // Backdrops lie in pairs, A then B, six to a row of the sheet. Set 5 (t = 4), half B, is
      // number 9: column 3, row 1, so the cut starts at (576, 96).
      int f = 2 * t + half, sx = (f % 6) * 192, sy = (f / 6) * 96;
      Canvas thumb = FitInto(backs.Sub(sx, sy, 96, 96), 24, 46);
      // The 96 x 96 cut shrinks to 24 x 24, less than the height of the half, so it is repeated by
      // the remainders until the area is full.
      for (int y = 0; y < 46; ++y)
        for (int xx = 0; xx < 25; ++xx) {
          Colour p = thumb.Get(xx % thumb.w, y % thumb.h);
          // Set stores a pixel without blending, so the backdrop is mixed with the panel colour by
          // its own alpha first; clear parts then show the panel.
          c.Set(x + half * 26 + xx + 1, 8 + y, Mix(Rgb(0x30, 0x30, 0x5C), WithAlpha(p, 255), AlphaOf(p) / 255.0));
        }
      // Drawn over the thumbnail, whose last column lies under the frame, and before the letter.
      c.Frame(x + half * 26, 7, 26, 48, pal::Ink);
      DrawText(c, x + half * 26 + 3, 44, half ? "B" : "A", Heading(pal::Ice, pal::Sky));
    }
    TextStyle num = GoldTitle(2);
    // Centred on the line between the two halves, since the number stands for both.
    DrawTextCentred(c, x + 26, 14, std::to_string(t + 1), num);
  }
  // b9: a small tools icon above the tip field; the tip field stays plain.
  c.ThickLine(478, 10, 490, 20, 2, pal::Steel);
  c.Fill(476, 8, 5, 5, pal::DimGrey);
  c.ThickLine(496, 10, 486, 20, 2, mat::Wood.base);
  c.Fill(494, 8, 6, 4, pal::Steel);
  // Starts at column 470, just past the last tile set, which ends at 467.
  c.Fill(470, 22, 170, 18, pal::Ink);
  // Information line: an "i" badge, then the plain field.
  c.Disc(76, 68, 9, pal::Sky);
  c.Fill(75, 66, 3, 8, pal::White);
  c.Fill(75, 62, 3, 2, pal::White);
  // Begins two pixels right of the badge, whose disc reaches column 85.
  c.Fill(88, 58, 552, 22, pal::Ink);
  // File line: a folder icon at the right end pointing at the name on the side panel.
  c.Fill(606, 86, 30, 18, pal::Orange);
  // The tab overlaps the folder's top row, so the two join without a gap.
  c.Fill(606, 83, 12, 4, pal::Orange);
  c.HLine(606, 635, 90, pal::Yellow);
  c.Frame(605, 82, 32, 23, pal::Ink);
  DrawText(c, 10, 90, "...", SmallText(pal::Steel));
  for (Colour& p : c.px) p = WithAlpha(p, 255);
  return c;
}

namespace {

// The pictures of the game's list, by their Media slot.
enum class Picture {
// The list is included twice with different macros: here each picture becomes an enumerator, below
// it becomes a table row. Both therefore keep the same entries in the same order.
#define MEDIA_PICTURE(file, slot, cellW, cellH, frames, byLanguage, barStep) slot,
// Sound effects share the list; an empty macro drops them here.
#define MEDIA_EFFECT(name, barStep)
#include "world/media_files.inc"
#undef MEDIA_PICTURE
#undef MEDIA_EFFECT
};

// One row of the list. A frame count of 0 stands for a picture that is not divided into cells, and
// byLanguage asks for one file per language.
struct ListedPicture {
  const char* file;
  Picture picture;
  int cellW, cellH, frames;
  bool byLanguage;
};
// Built from the list itself, so a new picture gets its row without a change here, but it still
// needs a case in Draw.
constexpr ListedPicture kListed[] = {
#define MEDIA_PICTURE(file, slot, cellW, cellH, frames, byLanguage, barStep) \
  {file, Picture::slot, cellW, cellH, frames, byLanguage != 0},
#define MEDIA_EFFECT(name, barStep)
#include "world/media_files.inc"
#undef MEDIA_PICTURE
#undef MEDIA_EFFECT
};

// Draws one picture (in one language); `alpha` false: saved as RGB with the mask colour.
Canvas Draw(Picture picture, Lang lang, bool& alpha) {
  // Set before the switch, so only the two pictures that rely on the mask colour have to change
  // it.
  alpha = true;
  switch (picture) {
    case Picture::FontImage: alpha = false; return MakeFontPicture();
    case Picture::FlagsImage: return MakeFlags();
    case Picture::BackImage: return MakeBackdrops();
    case Picture::BigFontImage: return MakeCapsFontPicture(0);
    case Picture::BigFont2Image: return MakeCapsFontPicture(1);
    case Picture::ItemsImage: return MakeItems();
    case Picture::LogoImage: return MakeLogo();
    case Picture::Options1Image: return MakeMenu(lang, false);
    case Picture::Options2Image: return MakeMenu(lang, true);
    case Picture::ScoreBarImage: return MakeScoreBar(lang);
    case Picture::HelpImage: return MakePlayHelp(lang);
    case Picture::EditorHelpImage: return MakeEditorHelp(lang);
    case Picture::EditorImage: return MakeEditorPanel();
    case Picture::Editor2Image: return MakeEditorBar();
    case Picture::QuitImage: alpha = false; return MakeQuitBox();
    case Picture::ButtonsImage: return MakeButtons();
    case Picture::MapImage: return MakeMap();
    case Picture::Map2Image: return MakeMap2();
    case Picture::PlayerImage: return MakePlayer();
    case Picture::BricksImage: return MakeBricks();
    case Picture::EnemiesImage: return MakeEnemies();
    case Picture::HDigBlockImage: return MakeHDigBlock();
    case Picture::VDigBlockImage: return MakeVDigBlock();
    case Picture::XDoorImage: return MakeExitDoor();
    case Picture::DoorsImage: return MakeDoors();
    case Picture::StatusImage: return MakeDecorations();
    case Picture::ArrowImage: return MakeArrow();
    case Picture::TitleImage: return MakeTitle();
  }
  // Reached only by a picture with no case above, which then gets a single blank pixel. The switch
  // has no default, so a compiler can warn about such a picture.
  return Canvas(1, 1);
}

}  // namespace

std::vector<PictureFile> MakeAllPictures() {
  std::vector<PictureFile> out;
  for (const ListedPicture& listed : kListed) {
    for (Lang lang : {Lang::En, Lang::Fr, Lang::De, Lang::It}) {
      // English must come first in the list: a picture without translations is drawn once for it,
      // and the loop stops at the next language.
      if (lang != Lang::En && !listed.byLanguage) break;
      PictureFile file;
      // For German this gives "Images/gr/" and the file name; for English the middle part is
      // empty.
      file.name = std::string("Images/") + LanguageFolder(lang) + listed.file;
      file.image = Draw(listed.picture, lang, file.alpha);
      // A picture of one frame is cut as a whole on the contact sheet.
      file.cellW = listed.frames ? listed.cellW : 0;
      file.cellH = listed.frames ? listed.cellH : 0;
      file.frames = listed.frames ? listed.frames : 1;
      out.push_back(std::move(file));
    }
  }
  return out;
}
