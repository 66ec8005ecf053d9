#pragma once
// Generated album pages with known answers for the album finder's tests: a
// platen (with an optional dark band along the scan's top edge and noise), an
// optional leaf of its own colour and grain lying on it, and prints on the
// leaf, each a rotated rectangle with an optional paper border around its
// picture, whose outer edge can be scalloped (teeth half the border deep).
// Pictures are drawn patterns; a picture can have a pale sky over
// its upper part, a hazy band above a wavy horizon, or be faded to low
// contrast.
//
// Coordinates are screen pixel corners (x right, y down from the top-left;
// pixel (i, j) covers [i, i+1) x [j, j+1)); angles clockwise as displayed.
// A pixel takes the colour of the topmost layer holding its centre, so edges
// are exact to half a pixel. The same recipe always gives the same page.

#include <cstdint>
#include <vector>

#include "engine/album/album_page.h"
#include "engine/image/color.h"
#include "engine/image/image_buffer.h"

namespace trimlet::test {

struct AlbumPrint {
  ScreenRect picture;  // the photographic area: the known answer
  int border = 0;      // paper border width in pixels (0: none)
  Rgb borderColour{250, 250, 246};
  int scallop = 0;     // period in pixels of a scalloped paper edge (0: straight)
  bool sky = false;    // the upper 45 % of the picture is a pale, even sky
  bool faded = false;  // low contrast, pale
  // A sky fading from deep blue at the top into this haze at a wavy
  // horizon of green hills across the picture's middle; none when unset.
  bool haze = false;
  Rgb hazeColour{228, 230, 232};
  bool road = false;  // the lower part of the picture is a dark grey road
  Rgb roadColour{40, 44, 54};
  double roadShare = 0.45;  // of the picture's height the road takes
  uint32_t pattern = 1;
};

struct AlbumRecipe {
  int width = 700;
  int height = 500;
  Rgb platen{252, 252, 252};
  bool leaf = false;
  ScreenRect leafRect;
  Rgb leafColour{30, 30, 32};
  int leafGrain = 0;    // +- grain of the leaf's texture
  int binding = 0;      // width of a darker band down the leaf's middle (a spread)
  int leafFalloff = 0;  // per cent the leaf darkens by at the scan's top edge
  int noise = 3;        // +- per pixel noise everywhere
  int darkBand = 0;     // rows of the scanner's dark edge along the top
  // Width of the lid's grey shadow over the platen along the left edge and
  // the left three fifths of the bottom edge.
  int bedShadow = 0;
  // Rows of the lid's shadow over the bed (and a leaf on it) deepening
  // smoothly towards the bottom edge.
  int edgeShade = 0;
  std::vector<AlbumPrint> prints;
  std::vector<ScreenRect> tapes;  // strips of tape laid over the prints
  Rgb tapeColour{226, 220, 196};
  uint32_t seed = 7;
};

ImageBuffer makeAlbumPage(const AlbumRecipe& recipe);

// The print's outer rectangle: its picture grown by the border.
ScreenRect printRect(const AlbumPrint& print);

}  // namespace trimlet::test
