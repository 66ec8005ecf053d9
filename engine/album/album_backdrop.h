#pragma once
// The first step of the album finder: the page reduced to a working grid and
// every cell of it classed as background or not.
//
// Working grid: the page averaged over `scale` x `scale` blocks (scale 1 up
// to a megapixel, then the smallest factor that brings it under that), in
// screen row order (row 0 the top of the picture); the rightmost and lowest
// pixels that do not fill a block are left out.
// Platen: the most common colour of the scan's outer ring (2 % of the shorter
// side, at least two cells), modelled per side by the median of that side's
// ring cells near it and of its tint (light falling off changes the three
// channels alike; a cream leaf lining that side does not). Its tolerance is
// 2.5 times the ring's noise (the 75th
// percentile of the cells' distances to their side's model) plus a margin,
// 22 to 80. Cells near the blend of the four sides' models that reach the
// scan's edge through each other are platen (a white border inside a leaf is
// not). Then twice: the platen's colour per tile of the grid, tiles without
// enough platen taking their neighbours', every cell tested against the
// tiles blended at its place (the first time also against their tint: light
// falling off changes the three channels alike, a cream leaf does not; on a
// white or grey bed also against the ring's tint, and the second time against
// the tiles' where they are neutral, so the tiles never drift into a cream
// leaf through its glare or its paler blotches), and the flood from the edge
// again, so uneven light, vignetting and the lid's shadow stay platen (album_bed_flood.h). The
// second time the tolerance comes from the bed's own noise against the tiles' colour (2.5 times its
// 75th percentile plus 16, 22 up to the first tolerance), and the flood does not cross cells where
// the colour steps (by more than twice that noise plus 6, at least 22); an area it kept out that
// way stays foreground when it is a large solid blob (0.5 % of the page, filling half its box: a
// pale picture's wall or snow), and is platen otherwise (a paper border, a
// pocket among specks); so is a patch of the bed's tint in brighter or
// dimmer light, clear of every step, that meets the bed along a third of its
// outline (a lamp's patch between two prints). Where a leaf larger
// than the scan fills most of the ring, the ring's second common colour
// (the bed's strips along some edges; its colour read again over the scan's
// cells within its tolerance, as the ring's strip of a leaf mixes with the
// bed's shadow and the leaf's darker edge) is platen too, and
// the larger of the two is the leaf (`ringLeaf`; the second counted wherever
// it shows, as a glare core as white as the bed may cut it in two); a pale
// print within its
// tolerance that an edge cuts off from it all round stays foreground, as on
// a leaf found inside the bed (below). When the second is the
// larger yet covers less than half the scan, and the cells off both colours
// hold a leaf larger than it (the lid's shadow parting a bed in two colours
// around a leaf past one edge), both are bed and that leaf is the leaf.
// When the first is the leaf and covers half the scan, the most common
// colour off it within 60 of its own is the leaf in light falling off
// towards an edge: its cells (within their own tolerance) that reach the
// leaf through each other without crossing a step of colour (24) are leaf.
// Leaf (album_leaf.h): among the cells that are not platen, the most common colour (a
// 4-bit-per-channel histogram, refined on the cells near its peak) is a leaf
// when it covers a fifth of them, lines every side of its own box (35 %, a
// fifth at least its own cells: the rest may be cells of its colour the bed
// took, when its colour is more than its tolerance off the bed's), holds
// nine tenths of the other cells (away from the scan's edge, and not the
// leaf's colour darkened evenly, as under the lid's shadow) inside that box,
// and, when less than 3 % of its box is covered by other things, covers 45 %
// of the page. Its tolerance comes from its own spread (textured papers);
// an area of its colour that an edge (a step of its tolerance, 22 to 26)
// cuts off from it all round, away from
// the bed, large, solid and shaped like a print, is a pale picture's, not
// the leaf (album_bed_flood.h's `keepPaleAreasOffLeaf`).
// The leaf's colour darkened evenly, reaching the scan's outer ring without
// crossing a step of colour (the lid's shadow along an edge), is leaf too
// (album_leaf_shade.h).
// Far leaf: when that colour is no leaf by those tests yet lies within 60
// of the bed's, it may be the far leaf of a pale spread whose near leaf went
// with the bed (album_far_leaf.h): then it is the leaf, with the binding's
// shadow (not its fold), and the near leaf's cells are leaf, no longer bed.
// Glare: when cells on the line from the leaf's colour towards white (a
// sleeve's veil, up to 0.85 of the way) cover 8 % of the page, those of them
// that reach the platen or the leaf through each other without crossing a
// step of colour (24, and larger than the steps beside it: a picture's
// edge; the veil fades in smoothly) are leaf too, and so is a veiled area that alone
// covers 8 % of the page and meets the background. The bed's cells well
// inside the leaf's box count towards that share (the glare's bright core,
// as white as a white bed, went to the bed), and the rim between that core
// and the veil, too white for the veil, is leaf where it touches the bed
// (three cells deep at most); a print's part the glare took whose tint no
// shade nor glare of the leaf explains goes back to the print
// (album_glare_lift.h). So for a leaf larger
// than the scan (the ring's second colour, whose colour is background
// wherever it shows), and for the bed when no leaf was told apart (a bed of
// a clear colour, or a black one, may be a leaf running past every edge; a
// white or pale bed is too near white to tell its glare).
// No leaf: when the most common colour off the bed lies within 60 of the
// bed's, it is the bed (or a leaf past every edge) in light the tiles did not
// follow, and its cells (within its own tolerance, as a leaf's) that reach
// the scan's edge through each other without crossing a step of colour (24)
// are platen too.
// Hot spot: on a white or grey bed (channels 10 apart at most) with no
// leaf, the cells that are the bed's colour brightened evenly (by at most 90
// over the three channels, tinted by 8 at most) and reach the bed through
// each other without crossing a step of colour (24) are platen too: a lamp's
// light spreads softly, a print's edge steps.
// Lid's shadow: on a white or grey bed with no leaf told apart, the bed's
// colour darkened evenly within 8 % of the shorter side of the scan's edge,
// reached from the outermost cells without growing darker inwards or
// jumping between neighbours, is platen too (album_leaf_shade.h).
// Dark surfaces: a dark bed, a dark ring's second colour, the bed in other
// light, and a leaf of mid tones or darker (every channel below 160) take no
// cell off their tint (`darkLeafTint`: a night picture's deep blue on a black
// lid, a picture's neutral grey wall on a grey-green leaf).
// A cell is background when it is platen or leaf; lone foreground cells (two
// foreground neighbours or fewer) are background too.
// Failures: an image of other than 3 or 4 channels, or memory.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/album/album_page.h"
#include "engine/image/image_buffer.h"
#include "engine/result.h"

namespace trimlet {

// Calls `visit(j)` for each of cell `i`'s four neighbours on a grid `w`
// cells wide and `h` high: left, right, above, below.
template <typename Visit>
inline void forEachNeighbour(int32_t i, int w, int h, Visit visit) {
  const int x = i % w, y = i / w;
  if (x > 0) visit(i - 1);
  if (x + 1 < w) visit(i + 1);
  if (y > 0) visit(i - w);
  if (y + 1 < h) visit(i + w);
}

struct AlbumGrid {
  int width = 0;                    // cells
  int height = 0;                   // cells
  int scale = 1;                    // page pixels per cell side
  std::vector<uint8_t> rgb;         // 3 bytes a cell
  std::vector<uint8_t> background;  // 1 = background
  std::vector<uint8_t> platen;      // 1 = platen (a subset of background)
  bool hasLeaf = false;
  // No leaf was told apart and the bed's colour is a clear one (its channels
  // 30 or more apart): no scanner's bed, a leaf running past every edge.
  bool colouredBed = false;
  // A leaf larger than the scan took part of the ring: `platen` holds the
  // first colour's cells as 1, the second's as 3, and the leaf's value is
  // here (0: no such leaf); `ringOther` is the second colour.
  int ringLeaf = 0;
  AlbumBackground ringOther;
  std::vector<AlbumBackground> found;  // platen, then the leaf when there is one

  const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
  bool isBackground(int x, int y) const { return background[size_t(y) * width + x] != 0; }
};

Result<AlbumGrid> buildAlbumGrid(const ImageBuffer& page);

// The sum of the three channels' absolute differences.
inline int colourDistance(const uint8_t* a, const uint8_t* b) {
  const int d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
  return (d0 < 0 ? -d0 : d0) + (d1 < 0 ? -d1 : d1) + (d2 < 0 ? -d2 : d2);
}

// Light that falls off (vignetting, the lid's shadow, a lamp's gradient)
// dims or brightens the channels alike; a leaf or a faded picture a few
// shades off a colour differs in its tint: what is left of the difference
// once its mean over the three channels is taken away.
inline int tintDistance(const uint8_t* a, const uint8_t* b) {
  const int d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
  const int mean3 = d0 + d1 + d2;  // three times the mean
  const int e0 = 3 * d0 - mean3, e1 = 3 * d1 - mean3, e2 = 3 * d2 - mean3;
  return ((e0 < 0 ? -e0 : e0) + (e1 < 0 ? -e1 : e1) + (e2 < 0 ? -e2 : e2)) / 3;
}

// Whether `c` may be a cell of the leaf of colour `leaf`: a leaf of a clear
// colour (its channels 30 or more apart) takes no cell more than 24 off its
// tint, light falling off its own paper changes the channels alike, while a
// print's grey road or dark sky within its wide tolerance does not. A pale
// or grey leaf's tint says too little to tell.
inline bool leafTint(const uint8_t* c, const uint8_t* leaf) {
  const int hi = leaf[0] > leaf[1] ? (leaf[0] > leaf[2] ? leaf[0] : leaf[2])
                                   : (leaf[1] > leaf[2] ? leaf[1] : leaf[2]);
  const int lo = leaf[0] < leaf[1] ? (leaf[0] < leaf[2] ? leaf[0] : leaf[2])
                                   : (leaf[1] < leaf[2] ? leaf[1] : leaf[2]);
  return hi - lo < 30 || tintDistance(c, leaf) <= 24;
}

// Whether `c` may be a cell of the dark surface (every channel below
// `darkBelow`, 90 unless given: a black or navy leaf, a black bed) of colour
// `surface` by its tint. Light and shadow on a dark paper change its
// channels alike, and its grain shows little tint; a picture's deep blue
// night or dark foliage lies within the surface's wide tolerance, yet off
// its tint. A neutral surface (black,
// charcoal) takes no cell more than 12 off its tint; one of clear colour
// (navy, burgundy, its channels 30 or more apart), whose blends with grey
// tape or white ink shift its tint further, 24, as `leafTint` does. Paler
// surfaces are left to their tolerance: a faded print's grey sky on cream is
// kept apart by its edge instead.
inline bool darkLeafTint(const uint8_t* c, const uint8_t* surface, int darkBelow = 90) {
  const int hi = std::max({surface[0], surface[1], surface[2]});
  const int lo = std::min({surface[0], surface[1], surface[2]});
  if (hi >= darkBelow) return true;
  return tintDistance(c, surface) <= (hi - lo >= 30 ? 24 : 12);
}

// `std::lround` for a value of 0 or more below 2^31 (halves away from zero,
// so up), without the library call: the hot loops round a colour per cell.
// Taking the whole part off is exact, so the half is tested exactly.
inline int roundNonNegative(double v) {
  const int whole = int(v);
  return v - whole >= 0.5 ? whole + 1 : whole;
}

}  // namespace trimlet
