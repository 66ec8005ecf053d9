#pragma once
// What one generated album page holds, decided by its category's recipe
// (album_pages.cpp) and drawn by renderPage (album_render.cpp).

#include <string>
#include <vector>

#include "album_canvas.h"
#include "album_pictures.h"
#include "album_score.h"

namespace trimlet::album {

struct PrintPlan {
  RotatedRect picture;  // the photographic area: the truth
  double border = 0;    // paper border around it, pixels
  Color borderColor{250, 250, 247};
  double scallop = 0;  // depth of a scalloped edge, pixels (0: straight)
  double scallopPeriod = 12;
  int photo = -1;  // the library's photograph, or -1 for a drawn scene
  Scene scene = Scene::kLandscape;
  uint64_t sceneSeed = 0;
  double u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part of the picture printed
  bool portraitTurn = false;              // picture turned a quarter to fit
  double fade = 0;                        // 0 .. 1 toward the paper's colour
  double contrast = 1;
  double warmth = 0;  // yellowing of old prints
  bool corners = false;
  Color cornerColor{20, 20, 20};
  double cornerAlpha = 1;
  bool tape = false;
  bool caption = false;
  bool absent = false;  // the print is gone, its corners and tape stay (no truth)
};

struct PagePlan {
  int width = 1400;
  int height = 1000;
  double dpi = 120;
  Color platen{246, 246, 244};
  bool leaf = false;
  RotatedRect leafRect;
  Color leafColor{238, 228, 200};
  int leafTexture = 0;    // 0 paper, 1 kraft fibres, 2 felt-like black, 3 linen
  bool adhesive = false;  // self-adhesive leaf with its glue ridges
  bool spread = false;
  double bindingX = 0;  // x of the binding (spreads)
  double lidShadow = 0;
  int lidSide = 0;  // 0 top, 1 bottom, 2 left, 3 right
  double vignette = 0.05;
  double glare = 0;
  int dust = 100;
  int hairs = 2;
  double noise = 2.0;
  int jpegQuality = 88;
  int looseCaptions = 0;  // handwriting on the leaf away from any print
  std::vector<PrintPlan> prints;
};

struct Category;

// What page `index` of a category holds, and the seed its drawing takes.
PagePlan planAlbumPage(const Category& category, int index, PictureLibrary& pictures,
                       uint64_t* renderSeed);
// The photographic areas of the prints that are there, one way of writing
// each (album_truth.h).
std::vector<RotatedRect> truthOf(const PagePlan& plan);

// Draws the page; pictures come from the library or are drawn.
Canvas renderPage(const PagePlan& plan, PictureLibrary& pictures, uint64_t seed);

}  // namespace trimlet::album
