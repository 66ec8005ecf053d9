/*
 * Turns a category and page index into a PagePlan, then into a JPEG and its truth rectangles.
 * planAlbumPage seeds one Rng from the name, the index and the page set, then runs recipe, which
 * sets scan-wide effects, optionally lays a leaf with putLeaf, and places prints through layout
 * and makePrint. It then takes one more draw as the render seed. Every choice comes from that
 * single stream in a fixed order, so adding, removing or reordering a draw anywhere changes every
 * later feature of the page. makeAlbumPage renders the plan, flips it bottom-up, writes it and
 * reports truthOf's rectangles.
 */
#include "album_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "album_page_plan.h"
#include "engine/image/image_buffer.h"
#include "imagefile/image_format.h"

namespace trimlet::album {

namespace {

const Color kWhitePlaten{246, 246, 243}, kGreyPlaten{148, 150, 152}, kBlackPlaten{16, 16, 18};
const Color kCream{236, 226, 196}, kIvory{244, 239, 224}, kBlack{26, 26, 28},
    kBurgundy{108, 30, 40}, kKraft{168, 128, 88}, kWhiteLeaf{247, 247, 243}, kSage{122, 136, 118},
    kNavy{40, 50, 82};
const Color kWhiteBorder{250, 250, 246}, kCreamBorder{240, 232, 208};

// A rectangle in page pixels. layout splits its width among cells and its height among rows.
struct Area {
  double x0, y0, x1, y1;
};

struct Look {  // how the prints of a page are made
  double realShare = 0.65;
  double borderChance = 0;
  double borderMin = 0.04, borderMax = 0.09;  // of the print's shorter side
  double scallopChance = 0;
  double fadeMin = 0, fadeMax = 0.08;
  double contrastMin = 0.9, contrastMax = 1.05;
  double cornerChance = 0, tapeChance = 0, captionChance = 0;
  double tiltMax = 3;
  double fixedTilt = 0;  // added to every group's tilt
  int plainScenes = 0;   // how many prints must be a plain-area scene
};

PrintPlan makePrint(Rng& rng, PictureLibrary& lib, const Look& look, bool plain) {
  PrintPlan p;
  // A real photograph needs a non-empty library and a passing draw. Plain prints always get one of
  // the three plain drawn scenes.
  if (!plain && lib.photoCount() > 0 && rng.chance(look.realShare)) {
    p.photo = rng.below(lib.photoCount());
  } else {
    const Scene plainScenes[] = {Scene::kSky, Scene::kSnow, Scene::kWhiteWall};
    const Scene busy[] = {Scene::kLandscape, Scene::kPeople, Scene::kRoom};
    p.scene = plain ? plainScenes[rng.below(3)] : busy[rng.below(3)];
  }
  p.sceneSeed = rng.next();
  p.fade = rng.uniform(look.fadeMin, look.fadeMax);
  p.contrast = rng.uniform(look.contrastMin, look.contrastMax);
  p.warmth = rng.uniform(0, 0.6);
  if (rng.chance(look.borderChance)) {
    // Stored as a fraction for now: layout multiplies it by the print's pixel height. Likewise,
    // scallop 1 only marks a scalloped edge until layout gives it a depth.
    p.border = rng.uniform(look.borderMin, look.borderMax);  // scaled later
    p.borderColor = rng.chance(0.6) ? kWhiteBorder : kCreamBorder;
    if (rng.chance(look.scallopChance)) p.scallop = 1;
  }
  if (rng.chance(look.cornerChance)) {
    p.corners = true;
    const int kind = rng.below(3);
    p.cornerColor = kind == 0   ? Color{22, 22, 22}
                    : kind == 1 ? Color{176, 142, 70}
                                : Color{235, 235, 235};
    // Kind 2, the light corners, are drawn at 0.45 alpha; kinds 0 and 1 are opaque.
    p.cornerAlpha = kind == 2 ? 0.45 : 1.0;
  } else if (rng.chance(look.tapeChance)) {
    p.tape = true;
  }
  p.caption = rng.chance(look.captionChance);
  return p;
}

// Lays `groups` out on a grid over `area`: a group is a row of prints of one
// height with `gap` pixels between them (0: touching along a straight
// seam), turned together.
std::vector<PrintPlan> layout(Rng& rng, PictureLibrary& lib, const Area& area,
                              const std::vector<int>& groups, double gap, const Look& look,
                              double fillMin, double fillMax) {
  const int n = int(groups.size());
  std::vector<PrintPlan> out;
  if (n == 0) return out;
  const double aw = area.x1 - area.x0, ah = area.y1 - area.y0;
  // One to three groups fill a single row, four make a 2 x 2 grid, and five or more go in rows of
  // three. Three groups in a tall area (height over 0.75 of width) go two plus one.
  int cols = n <= 3 ? n : (n <= 4 ? 2 : 3);
  if (n == 3 && ah > 0.75 * aw) cols = 2;
  const int rows = (n + cols - 1) / cols;
  const double ch = ah / rows;
  // Within a row, a cell's width follows the number of prints its group holds.
  std::vector<double> cellX(static_cast<size_t>(n)), cellW(static_cast<size_t>(n));
  for (int r = 0; r < rows; ++r) {
    int sum = 0;
    // Example: a row with groups {2, 1} gives the first cell 2/3 of the area's width and the
    // second 1/3.
    for (int g = r * cols; g < std::min(n, (r + 1) * cols); ++g) sum += groups[size_t(g)];
    double x = area.x0;
    for (int g = r * cols; g < std::min(n, (r + 1) * cols); ++g) {
      cellX[size_t(g)] = x;
      cellW[size_t(g)] = aw * groups[size_t(g)] / sum;
      x += cellW[size_t(g)];
    }
  }
  // Counts down across all groups in order, so the earliest prints laid out are the plain ones.
  int plainLeft = look.plainScenes;
  for (int g = 0; g < n; ++g) {
    const int k = groups[size_t(g)];
    const double cw = cellW[size_t(g)];
    std::vector<PrintPlan> prints;
    std::vector<double> aspect;
    // Only a lone print may be portrait; a chain keeps landscape aspects so its prints share one
    // height.
    const bool portrait = k == 1 && rng.chance(0.3);
    bool anyCaption = false;
    for (int i = 0; i < k; ++i) {
      prints.push_back(makePrint(rng, lib, look, plainLeft > 0));
      if (plainLeft > 0) --plainLeft;
      const double aspects[] = {1.5, 4.0 / 3, 1.0, 1.4, 1.25};
      double a = aspects[rng.below(5)];
      if (portrait) a = 1 / a;
      aspect.push_back(a);
      anyCaption = anyCaption || prints.back().caption;
    }
    // A chain shares one border width and edge, as prints of one roll do.
    const double borderFrac = prints[0].border;
    for (auto& p : prints) {
      p.border = borderFrac;
      p.scallop = prints[0].scallop;
    }
    const double tilt = look.fixedTilt + rng.uniform(-look.tiltMax, look.tiltMax);
    // tilt stays in degrees for RotatedRect; t is its radian form for the trigonometry below.
    const double t = tilt * 3.14159265358979 / 180;
    // Sizes for a print height of 1, then scaled to the cell.
    double gw1 = 0;
    for (int i = 0; i < k; ++i) gw1 += aspect[size_t(i)] + 2 * borderFrac;
    const double gh1 = 1 + 2 * borderFrac;
    // A group with any caption sizes itself against only 80% of the row height.
    const double roomH = ch * (anyCaption ? 0.8 : 1.0);
    // The bounding box of the group turned by t, at print height 1: a w x h box spans w|cos t| +
    // h|sin t| across and w|sin t| + h|cos t| down.
    const double bw1 = gw1 * std::fabs(std::cos(t)) + gh1 * std::fabs(std::sin(t));
    const double bh1 = gw1 * std::fabs(std::sin(t)) + gh1 * std::fabs(std::cos(t));
    const double gapRoom = gap * (k - 1);
    const double fill = rng.uniform(fillMin, fillMax);
    // The largest print height whose turned group fits the fill share of the cell in both
    // directions. Gaps are subtracted in pixels because they do not scale with h. Example: cw 600,
    // roomH 400, fill 0.8, one 1.5 print, no border, no tilt gives min(480 / 1.5, 320 / 1) = 320.
    const double h = std::min((fill * cw - gapRoom) / bw1, fill * roomH / bh1);
    const double border = borderFrac * h;
    const double gw = gw1 * h + gapRoom, gh = gh1 * h;
    const double bw = gw * std::fabs(std::cos(t)) + gh * std::fabs(std::sin(t));
    const double bh = gw * std::fabs(std::sin(t)) + gh * std::fabs(std::cos(t));
    const int row = g / cols;
    // The group is centred in its cell and jittered by at most 40% of the spare room each way, so
    // a group that fits stays inside its cell.
    const double gx = cellX[size_t(g)] + 0.5 * cw + rng.uniform(-0.4, 0.4) * std::max(0.0, cw - bw);
    const double gy =
        area.y0 + row * ch + roomH / 2 + rng.uniform(-0.4, 0.4) * std::max(0.0, roomH - bh);
    double start = -gw / 2;
    for (int i = 0; i < k; ++i) {
      PrintPlan& p = prints[size_t(i)];
      const double w = aspect[size_t(i)] * h;
      // Prints run along the group's own axis from -gw / 2, and each centre is rotated about the
      // group centre by t, so a chain turns as one piece. Example: two 1.5 prints at h 100, no
      // border, gap 3 give gw 303 and centres at -76.5 and +76.5.
      const double off = start + border + w / 2;
      start += w + 2 * border + gap;
      p.picture = {gx + off * std::cos(t), gy + off * std::sin(t), w, h, tilt};
      p.border = border;
      // The scallop mark becomes a depth of 45% of the border, at least 1.5 pixels. The period
      // follows the print height, with at least 4 pixels.
      p.scallop = p.scallop > 0 ? std::max(1.5, 0.45 * border) : 0;
      p.scallopPeriod = std::max(4.0, 0.035 * h);
      // Only the first print of a chain keeps its caption.
      if (i > 0) p.caption = false;
      out.push_back(p);
    }
  }
  return out;
}

// Set by setPageSet and mixed into every seed: a category and index give the same page within one
// set and a different page in another set.
uint64_t pageSet = 0;

uint64_t seedOf(const std::string& name, int index) {
  uint64_t h = 1469598103934665603ull ^ (pageSet * 0xD6E8FEB86659FD93ull);
  // Hashes the name byte by byte, then mixes in the index, so pages differ by both category and
  // position.
  for (char c : name) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h ^ (uint64_t(index) * 0x9E3779B97F4A7C15ull);
}

Color pick(Rng& rng, const std::vector<Color>& colors) {
  // Picks uniformly, so repeating a colour in the list weights it, as kWhitePlaten twice in the
  // single recipe.
  return colors[size_t(rng.below(int(colors.size())))];
}

// A leaf on the platen: inside the scan with a margin of platen, or larger
// than the scan on some sides. Returns the area for prints.
Area putLeaf(PagePlan& plan, Rng& rng, const Color& color) {
  plan.leaf = true;
  plan.leafColor = color;
  // The texture follows the colour: kraft fibres when red matches kKraft, felt for any red under
  // 40, and otherwise linen on 35% of draws.
  plan.leafTexture = color.r == kKraft.r ? 1 : (color.r < 40 ? 2 : (rng.chance(0.35) ? 3 : 0));
  const double w = plan.width, h = plan.height;
  double m[4];  // left, top, right, bottom: negative runs off the scan
  // Each side on its own either runs 2% off the scan (35% of draws) or keeps a 1-6% margin, so a
  // leaf can overhang on any set of sides.
  for (double& v : m) v = rng.chance(0.35) ? -0.02 : rng.uniform(0.01, 0.06);
  plan.leafRect.cx = w * (m[0] + (1 - m[2])) / 2;
  plan.leafRect.cy = h * (m[1] + (1 - m[3])) / 2;
  plan.leafRect.width = w * (1 - m[0] - m[2]);
  plan.leafRect.height = h * (1 - m[1] - m[3]);
  plan.leafRect.angle = rng.uniform(-0.6, 0.6);
  const double inset = 0.045;
  // The print area treats an overhang as a zero margin, then insets 4.5% from each side. Example:
  // width 1400 with m[0] = -0.02 gives x0 = 63.
  return {w * (std::max(m[0], 0.0) + inset), h * (std::max(m[1], 0.0) + inset),
          w * (1 - std::max(m[2], 0.0) - inset), h * (1 - std::max(m[3], 0.0) - inset)};
}

Area platenArea(const PagePlan& plan) {
  return {0.05 * plan.width, 0.05 * plan.height, 0.95 * plan.width, 0.95 * plan.height};
}

std::vector<int> singles(int n) { return std::vector<int>(size_t(n), 1); }

const std::vector<Color> kLeaves = {kCream, kIvory,     kBlack, kBurgundy,
                                    kKraft, kWhiteLeaf, kSage,  kNavy};

void recipe(const std::string& category, int index, bool large, PictureLibrary& lib, PagePlan& plan,
            Rng& rng) {
  plan.width = large ? 4200 : 1400;
  plan.height = large ? 2900 : 1000;
  plan.dpi = large ? 300 : 100;
  plan.platen = kWhitePlaten;
  plan.lidShadow = rng.chance(0.6) ? rng.uniform(0.1, 0.4) : 0;
  plan.lidSide = rng.below(4);
  plan.vignette = rng.uniform(0.03, 0.12);
  // Dust scales with page area: 1400 x 1000 divided by 6000-12000 gives about 116 to 233 specks.
  plan.dust = int(plan.width * double(plan.height) / rng.uniform(6000, 12000));
  plan.hairs = rng.below(4);
  plan.noise = rng.uniform(1.2, 3.0);
  plan.jpegQuality = 80 + rng.below(13);
  Look look;
  const std::string c = category;
  if (c == "large-12mp") {
    const char* mixes[] = {"leaf-colour", "bordered", "scalloped", "corners-tape", "touching",
                           "spread",      "faded",    "uniform",   "sleeve-glare", "dark-platen"};
    // Recurses into a sub-category chosen by index mod 10, with large forced on. The scan-wide
    // draws above run again inside the call and overwrite these values.
    return recipe(mixes[index % 10], index, true, lib, plan, rng);
  }
  if (c == "loose-white" || c == "dark-platen" || c == "single") {
    if (c == "dark-platen") plan.platen = rng.chance(0.6) ? kBlackPlaten : kGreyPlaten;
    if (c == "single")
      plan.platen = pick(rng, {kWhitePlaten, kWhitePlaten, kGreyPlaten, kBlackPlaten});
    // Loose and dark-platen pages always show at least 0.15 of lid shadow.
    if (c != "single") plan.lidShadow = std::max(plan.lidShadow, 0.15);
    look.tiltMax = 5;
    look.borderChance = c == "loose-white" ? 0.45 : 0.3;
    const int n = c == "single" ? 1 : 1 + rng.below(4);
    const bool onLeaf = c == "single" && rng.chance(0.3);
    const Area a = onLeaf ? putLeaf(plan, rng, pick(rng, kLeaves)) : platenArea(plan);
    plan.prints = layout(rng, lib, a, singles(n), 0, look, c == "single" ? 0.75 : 0.62,
                         c == "single" ? 0.95 : 0.88);
    return;
  }
  if (c == "blank") {
    // An empty leaf, often with the corners or tape of prints taken out.
    if (rng.chance(0.7)) {
      const Area a = putLeaf(plan, rng, pick(rng, kLeaves));
      if (rng.chance(0.6)) {
        look.cornerChance = 0.7;
        look.tapeChance = 1;
        plan.prints = layout(rng, lib, a, singles(1 + rng.below(3)), 0, look, 0.6, 0.85);
        // Absent prints keep their corners and tape for drawing, but truthOf skips them, so a
        // blank page has no truth rectangles.
        for (PrintPlan& p : plan.prints) p.absent = true;
      }
    }
    plan.looseCaptions = rng.below(3);
    return;
  }
  if (c == "tilt-45") {
    // Every group gets ±45 degrees plus up to 4 degrees of jitter. truthOf later rewrites such
    // angles into (-45, 45] and swaps the sides.
    look.fixedTilt = rng.chance(0.5) ? 45 : -45;
    look.tiltMax = 4;
    look.borderChance = 0.3;
    const Area a = rng.chance(0.5) ? putLeaf(plan, rng, pick(rng, kLeaves)) : platenArea(plan);
    plan.prints = layout(rng, lib, a, singles(1 + rng.below(2)), 0, look, 0.7, 0.92);
    return;
  }
  // The leaf colour and print count are drawn before the branches, even for branches that redraw
  // them, so these draws happen for every category below.
  Color leaf = pick(rng, kLeaves);
  int n = 2 + rng.below(4);
  std::vector<int> groups;
  double gap = 0;
  double fillMin = 0.62, fillMax = 0.86;
  if (c == "leaf-colour") {
    look.captionChance = 0.4;
  } else if (c == "bordered" || c == "scalloped") {
    leaf = pick(rng, {kCream, kIvory, kWhiteLeaf, kKraft, kBlack, kBurgundy});
    look.borderChance = 1;
    look.scallopChance = c == "scalloped" ? 1 : 0;
    look.captionChance = 0.25;
    n = 2 + rng.below(3);
  } else if (c == "corners-tape") {
    look.cornerChance = 0.6;
    look.tapeChance = 1;
    look.captionChance = 0.6;
    look.borderChance = 0.4;
    n = 2 + rng.below(3);
  } else if (c == "touching" || c == "gutter-300dpi") {
    gap = c == "touching" ? 0 : 3;
    look.tiltMax = 2;
    look.borderChance = c == "touching" ? 0.25 : 0.2;
    groups.push_back(2 + rng.below(2));
    for (int i = rng.below(3); i > 0; --i) groups.push_back(1);
    // Moves the chain to a random position among the single prints.
    std::swap(groups[0], groups[size_t(rng.below(int(groups.size())))]);
    fillMin = 0.8, fillMax = 0.92;
  } else if (c == "faded") {
    leaf = pick(rng, {kCream, kIvory, kWhiteLeaf, kCream});
    look.fadeMin = 0.4, look.fadeMax = 0.7;
    look.contrastMin = 0.45, look.contrastMax = 0.7;
    look.borderChance = 0.3;
    n = 2 + rng.below(3);
  } else if (c == "uniform") {
    leaf = pick(rng, {kWhiteLeaf, kCream, kIvory});
    look.plainScenes = 1 + rng.below(2);
    n = 1 + rng.below(3);
    // Caps plain scenes at the print count; layout stops asking for plain scenes once its count
    // reaches zero.
    look.plainScenes = std::min(look.plainScenes, n);
  } else if (c == "sleeve-glare") {
    plan.glare = rng.uniform(0.5, 0.85);
    plan.adhesive = rng.chance(0.6);
    look.captionChance = 0.3;
  } else if (c == "spread") {
    look.captionChance = 0.3;
    look.borderChance = 0.3;
  }
  if (groups.empty()) groups = singles(n);
  // Only uniform pages may skip the leaf; every other category reaching here lays one.
  const bool onPlaten = c == "uniform" && rng.chance(0.3);
  const Area a = onPlaten ? platenArea(plan) : putLeaf(plan, rng, leaf);
  if (c == "spread") {
    plan.spread = true;
    // The binding sits within 2% of the page width of the leaf centre. A band of 5% of the width
    // on each side of it stays free of prints.
    plan.bindingX = plan.leafRect.cx + rng.uniform(-0.02, 0.02) * plan.width;
    const double band = 0.05 * plan.width;
    const Area left{a.x0, a.y0, plan.bindingX - band, a.y1};
    const Area right{plan.bindingX + band, a.y0, a.x1, a.y1};
    // Spreads ignore the groups and gap chosen above: each half gets one to three single prints,
    // laid out on its own.
    plan.prints = layout(rng, lib, left, singles(1 + rng.below(3)), 0, look, fillMin, fillMax);
    auto more = layout(rng, lib, right, singles(1 + rng.below(3)), 0, look, fillMin, fillMax);
    plan.prints.insert(plan.prints.end(), more.begin(), more.end());
    return;
  }
  plan.prints = layout(rng, lib, a, groups, gap, look, fillMin, fillMax);
}

}  // namespace

const std::vector<Category>& categories() {
  static const std::vector<Category> list = {
      {"loose-white", "loose prints on a white platen, some with white borders", false},
      {"dark-platen", "loose prints on a black or grey platen", false},
      {"leaf-colour", "prints on a coloured album leaf", false},
      {"bordered", "prints with white or cream paper borders", false},
      {"scalloped", "bordered prints with scalloped edges", false},
      {"corners-tape", "photo corners, tape and captions", false},
      {"touching", "prints touching along a straight seam", false},
      {"faded", "pale, faded, low-contrast prints", false},
      {"uniform", "photos with a large plain sky, snow or white wall", false},
      {"sleeve-glare", "glare of a plastic sleeve", false},
      {"tilt-45", "prints laid at 45 degrees", false},
      {"spread", "two-page spreads with the binding", false},
      {"blank", "pages without a photo", false},
      {"single", "one photo on the platen", false},
      {"gutter-300dpi", "prints 3 pixels apart, 300 dpi (12 MP)", true},
      {"large-12mp", "mixed album pages at 300 dpi (12 MP)", true},
  };
  return list;
}

PagePlan planAlbumPage(const Category& category, int index, PictureLibrary& pictures,
                       uint64_t* renderSeed) {
  Rng rng(seedOf(category.name, index));
  PagePlan plan;
  recipe(category.name, index, category.large, pictures, plan, rng);
  *renderSeed = rng.next();
  return plan;
}

std::vector<RotatedRect> truthOf(const PagePlan& plan) {
  std::vector<RotatedRect> out;
  for (const PrintPlan& p : plan.prints) {
    if (p.absent) continue;
    RotatedRect r = p.picture;
    // One way of writing each rectangle: the angle in (-45, 45], the sides
    // swapped for every quarter turn taken off.
    while (r.angle > 90) r.angle -= 180;
    while (r.angle <= -90) r.angle += 180;
    if (r.angle > 45) {
      r.angle -= 90;
      std::swap(r.width, r.height);
    } else if (r.angle <= -45) {
      r.angle += 90;
      std::swap(r.width, r.height);
    }
    out.push_back(r);
  }
  return out;
}

bool makeAlbumPage(const Category& category, int index, PictureLibrary& pictures,
                   const std::string& path, PageTruth* truth, std::string* error) {
  uint64_t renderSeed = 0;
  const PagePlan plan = planAlbumPage(category, index, pictures, &renderSeed);
  const Canvas canvas = renderPage(plan, pictures, renderSeed);
  // If creating the buffer fails, its reason goes to *error and no file is written.
  auto buffer = ImageBuffer::create(canvas.width, canvas.height, 3);
  if (!buffer) {
    *error = buffer.reason();
    return false;
  }
  for (int y = 0; y < canvas.height; ++y) {
    // The canvas is top-down, the buffer bottom-up.
    std::copy_n(&canvas.rgb[size_t(y) * size_t(canvas.width) * 3], size_t(canvas.width) * 3,
                buffer->row(canvas.height - 1 - y));
  }
  WriteOptions options;
  options.jpegQuality = plan.jpegQuality;
  const Status written = writeImageFile(SourceFormat::kJpeg, path, *buffer, options);
  if (!written) {
    *error = written.reason();
    return false;
  }
  // truth is filled only after the file has been written successfully.
  truth->category = category.name;
  truth->width = plan.width;
  truth->height = plan.height;
  truth->photos = truthOf(plan);
  return true;
}

void setPageSet(uint64_t set) { pageSet = set; }

}  // namespace trimlet::album
