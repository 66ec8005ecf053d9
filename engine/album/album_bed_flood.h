#pragma once
// Following the scanner's bed over the album finder's working grid
// (album_backdrop.h): which cells are platen, `g.platen` holding 1 for the
// bed and 2 for a candidate (a cell near the bed's colour not yet reached).
//
//   stepCells      cells where the colour steps: the cells on either side,
//                  across or down, differ by more than `threshold`.
//   floodFromEdge  keeps as platen the candidates that reach the scan's edge
//                  through each other; the others become 0. With `barrier`
//                  the flood does not pass its cells, and candidates next to
//                  the flooded bed join it afterwards, two cells deep at most.
//   retestByTiles  the bed's colour per tile of the grid (the mean of its
//                  platen cells; tiles with too few take their neighbours'),
//                  every cell tested against the tiles blended at its place
//                  within `tolerance` (without a barrier also within 24 of
//                  its tint: the difference less its mean over the three
//                  channels, as light falling off changes them alike and a
//                  cream leaf does not; on a white or grey bed, the ring's
//                  colour being neutral, also within 24 of its tint, and with
//                  a barrier too wherever the tiles' colour is neutral: the
//                  tiles followed step by step never drift into a cream
//                  leaf's tint; with a barrier, wherever a cell is brighter
//                  than the tiles: glare lifts the bed towards white in its
//                  own tint, not into a washed sky's), and the flood from the edge again, with
//                  a barrier of `stepThreshold` when it is above 0 (and of
//                  half of it between the means of 3 x 3 cells four apart,
//                  where the colour is flat on both sides: a faint straight
//                  edge, not a ramp of light or a ruled line); an area the
//                  barrier kept out stays foreground when it is a large solid
//                  blob shaped like a print (0.5 % of the grid, filling half
//                  its box, its box's shorter side 6 % of the grid's and its
//                  longer at most five times that), and is platen
//                  otherwise. Then, with the barrier, the bed in light that
//                  changes smoothly (a bright or dim patch of it): cells of
//                  the bed's tint (within 12, and 120 off the tiles' colour
//                  at most) one cell clear of the barrier that reach the
//                  platen through each other are platen, when a third of
//                  the outline of the area they make is platen (a pale print
//                  the flood entered through a gap in its edge is held in by
//                  that edge elsewhere). Returns the 75th percentile of the platen
//                  cells' distances to the blended colour, -1 when no tile
//                  held enough platen.
//   edgeBarrier    `stepCells` at `threshold` and the faint steps at half of
//                  it, as `retestByTiles` uses them.
//   keepPaleAreasOffLeaf
//                  the leaf's cells (`leaf` 1) cut off from the rest of the
//                  leaf all round by an edge barrier of `threshold`, in an
//                  area with neither the bed nor the scan's edge within four
//                  cells, that is a large solid blob shaped like a print (as
//                  above): a pale picture's sky or wall within the leaf's
//                  wide tolerance, not the leaf. They become 0, and so do
//                  the barrier's cells in its box more than two cells from
//                  the leaf.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

std::vector<uint8_t> stepCells(const AlbumGrid& g, int threshold);
std::vector<uint8_t> edgeBarrier(const AlbumGrid& g, int threshold);
void keepPaleAreasOffLeaf(const AlbumGrid& g, std::vector<uint8_t>& leaf, int threshold,
                          uint8_t bed = 0);
void floodFromEdge(AlbumGrid& g, const std::vector<uint8_t>* barrier = nullptr);
double retestByTiles(AlbumGrid& g, int tolerance, int stepThreshold = 0);

}  // namespace trimlet
