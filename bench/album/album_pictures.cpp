/*
 * Collects photograph files from folders and turns them into small RGB pictures on demand, and
 * paints synthetic scenes from a seed. The constructor only walks the folders and records sorted,
 * de-duplicated paths; photo(i) reads and box-averages a file the first time it is asked for, then
 * serves the same result afterwards. cache_, tried_ and paths_ share one index. drawScene takes
 * all its random choices from one Rng seeded with its seed. It picks layout and colours first,
 * then paints each pixel: a base colour by scene, then ellipse blobs, then grain that is much
 * weaker for the plain scenes.
 */
#include "album_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "imagefile/image_format.h"

namespace trimlet::album {

namespace fs = std::filesystem;

PictureLibrary::PictureLibrary(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    // The error_code overloads keep a failing entry from throwing: any error sets ec and ends the
    // walk of that folder, and the next folder is still scanned.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string path = it->path().string();
      std::string ext = it->path().extension().string();
      // Lower-cased so that ".JPG" and ".Png" pass the filter below.
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (ext != ".jpg" && ext != ".png") continue;
      // Stripes, logos and flat patterns are not photographs.
      if (path.find("/abstract/") != std::string::npos ||
          path.find("/desktop/") != std::string::npos)
        continue;
      paths_.push_back(path);
    }
  }
  // Sorting gives a fixed index for each path. unique then drops a path seen twice, when a folder
  // is listed twice or lies inside another listed folder with the same spelling.
  std::sort(paths_.begin(), paths_.end());
  paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
  // Both vectors run parallel to paths_. photo(i) does not check i, so callers must keep 0 <= i <
  // photoCount().
  cache_.resize(paths_.size());
  tried_.assign(paths_.size(), false);
}

const Picture* PictureLibrary::photo(int i) {
  const size_t k = size_t(i);
  // A failed read is remembered too: tried_ is already set and cache_ holds null, so a bad file is
  // never read twice.
  if (tried_[k]) return cache_[k].get();
  tried_[k] = true;
  auto read = readImageFile(sourceFormatOf(paths_[k]), paths_[k]);
  if (!read) return nullptr;
  const ImageBuffer& img = *read;
  // Step is the integer shrink factor. For example, 4000 x 3000 with kLongSide 1400 gives
  // ceil(2.86) = 3, so the result is 1333 x 1000. Anything up to 1400 on its long side gets step
  // 1.
  const int step =
      std::max(1, int(std::ceil(double(std::max(img.width(), img.height())) / kLongSide)));
  auto pic = std::make_unique<Picture>();
  // Integer division drops the leftover source pixels that do not fill a whole step x step block.
  // These lie on the picture's right and bottom edges.
  pic->width = img.width() / step;
  pic->height = img.height() / step;
  // Too small after shrinking counts as unreadable, and the null cache entry is returned from then
  // on.
  if (pic->width < 16 || pic->height < 16) return nullptr;
  pic->rgb.resize(size_t(pic->width) * size_t(pic->height) * 3);
  const int ch = img.channels();
  for (int y = 0; y < pic->height; ++y) {
    for (int x = 0; x < pic->width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < step; ++dy) {
        // Buffer rows are bottom-up; the picture's are top-down.
        const int row = img.height() - 1 - (y * step + dy);
        for (int dx = 0; dx < step; ++dx) {
          const uint8_t* p = img.at(x * step + dx, row);
          // A one- or two-channel buffer repeats channel 0 into R, G and B. With three or more
          // channels only the first three are used.
          for (int c = 0; c < 3; ++c) sum[c] += p[ch >= 3 ? c : 0];
        }
      }
      uint8_t* out = &pic->rgb[(size_t(y) * size_t(pic->width) + size_t(x)) * 3];
      // Plain integer mean of the block, truncated toward zero.
      for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (step * step));
    }
  }
  cache_[k] = std::move(pic);
  return cache_[k].get();
}

namespace {

// An ellipse to paint over the scene: centre (x, y) and radii rx, ry in pixels.
struct Blob {
  double x, y, rx, ry;
  Color color;
};

}  // namespace

Picture drawScene(Scene scene, uint64_t seed, int width, int height) {
  Rng rng(seed);
  Picture pic;
  // Sizes below 16 are raised to 16, so a degenerate request still yields a usable picture.
  pic.width = std::max(16, width);
  pic.height = std::max(16, height);
  pic.rgb.resize(size_t(pic.width) * size_t(pic.height) * 3);
  const double w = pic.width;
  const double h = pic.height;
  // Taken before any layout draw. Every noise field below is keyed from it, with fixed offsets
  // such as +3, +9 and +17.
  const uint32_t nseed = uint32_t(rng.next());

  // The horizon and the share of the frame the plain area takes.
  double horizon = rng.uniform(0.45, 0.7);
  // Sky pushes the horizon low in the frame so the sky fills most of it. Snow lifts it to the
  // upper third so the snow field dominates.
  if (scene == Scene::kSky) horizon = rng.uniform(0.78, 0.9);
  if (scene == Scene::kSnow) horizon = rng.uniform(0.15, 0.3);
  const Color skyTop = scene == Scene::kSky
                           ? Color{float(rng.uniform(150, 190)), float(rng.uniform(185, 215)), 240}
                           : Color{90, float(rng.uniform(130, 160)), 205};
  const Color skyLow = {float(rng.uniform(215, 240)), 232, 245};
  const Color ground = {float(rng.uniform(60, 110)), float(rng.uniform(90, 140)),
                        float(rng.uniform(40, 70))};
  const Color snow = {float(rng.uniform(238, 248)), float(rng.uniform(240, 250)), 252};
  const Color wall = {float(rng.uniform(232, 246)), float(rng.uniform(230, 242)),
                      float(rng.uniform(222, 236))};
  const Color roomWall = {float(rng.uniform(150, 210)), float(rng.uniform(130, 190)),
                          float(rng.uniform(100, 160))};

  std::vector<Blob> blobs;
  // kPeople gets 2 + below(3) figures. Landscape gets below(2). Every other scene gets one more
  // than below(2).
  const int people = scene == Scene::kPeople ? 2 + rng.below(3)
                                             : rng.below(2) + (scene == Scene::kLandscape ? 0 : 1);
  for (int i = 0; i < people; ++i) {
    const double px = rng.uniform(0.2, 0.8) * w;
    const double size = rng.uniform(0.08, 0.16) * h * (scene == Scene::kPeople ? 2.2 : 1);
    // Figures stand near the floor on a white wall. Elsewhere they stand at least 0.05 h below the
    // horizon and never above 0.75 h.
    const double base = (scene == Scene::kWhiteWall ? 0.95 : std::max(horizon + 0.05, 0.75)) * h;
    const Color coat = {float(rng.uniform(20, 200)), float(rng.uniform(20, 120)),
                        float(rng.uniform(20, 160))};
    const Color skin = {float(rng.uniform(170, 225)), float(rng.uniform(130, 180)),
                        float(rng.uniform(100, 150))};
    // Body and head overlap slightly. With size 100, the body spans base-105 to base-5 and the
    // head spans base-129 to base-101.
    blobs.push_back({px, base - size * 0.55, size * 0.22, size * 0.5, coat});
    blobs.push_back({px, base - size * 1.15, size * 0.12, size * 0.14, skin});
  }
  const int trees = scene == Scene::kLandscape ? 3 + rng.below(6)
                                               : (scene == Scene::kSnow ? 1 + rng.below(2) : 0);
  for (int i = 0; i < trees; ++i) {
    const double tx = rng.uniform(0.0, 1.0) * w;
    const double size = rng.uniform(0.08, 0.25) * h;
    // A tree's centre sits 0.6 size above the horizon and its half-height is 0.7 size, so its foot
    // reaches 0.1 size into the ground.
    blobs.push_back(
        {tx,
         horizon * h - size * 0.6,
         size * 0.35,
         size * 0.7,
         {float(rng.uniform(20, 50)), float(rng.uniform(50, 90)), float(rng.uniform(20, 40))}});
  }
  // A window and a picture frame on the walls.
  const double winX = rng.uniform(0.15, 0.6) * w, winY = rng.uniform(0.15, 0.35) * h;
  const double winW = rng.uniform(0.12, 0.25) * w, winH = rng.uniform(0.2, 0.35) * h;
  // sunY is at most 0.3 * horizon * h, so the sun's centre stays well above the horizon line.
  const double sunX = rng.uniform(0.1, 0.9) * w, sunY = rng.uniform(0.08, 0.3) * h * horizon;
  const double hillAmp = rng.uniform(0.03, 0.08) * h;
  const double hillFreq = rng.uniform(2, 6);

  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const double fx = x + 0.5, fy = y + 0.5;
      const double grain = fractal(nseed, fx, fy, 0.08 * w, 4) - 0.5;
      Color c;
      switch (scene) {
        case Scene::kLandscape:
        case Scene::kPeople:
        case Scene::kSky:
        case Scene::kSnow: {
          // hillFreq * 6.28 makes about hillFreq whole waves across the width. nseed % 7 shifts
          // their phase.
          const double hill =
              horizon * h + hillAmp * std::sin(fx / w * hillFreq * 6.28 + double(nseed % 7));
          if (fy < hill) {
            // fy / hill runs from 0 at the top to 1 at the hill line.
            c = mix(skyTop, skyLow, fy / hill);
            if (scene != Scene::kSky && scene != Scene::kSnow) {
              const double cloud = fractal(nseed + 9, fx, fy, 0.2 * w, 3);
              // Clouds appear only where the fractal exceeds 0.6. Their weight reaches full white
              // at 0.85.
              if (cloud > 0.6) c = mix(c, {245, 245, 248}, std::min(1.0, (cloud - 0.6) * 4));
            } else {
              // The plain area: a faint, smooth gradient and nothing else.
              c = mix(c, skyLow, 0.3 + 0.1 * grain);
            }
            const double sd = std::hypot(fx - sunX, fy - sunY);
            if (scene == Scene::kLandscape && sd < 0.05 * w) c = mix(c, {255, 245, 200}, 0.9);
          } else if (scene == Scene::kSnow) {
            c = mix(snow, {225, 230, 240}, 0.15 + 0.1 * grain);
          } else {
            // Depth goes from 0 at the hill to about 1 at the bottom. The +1 keeps the division
            // finite when the hill line reaches h.
            const double depth = (fy - hill) / (h - hill + 1);
            c = mix(ground, {ground.r * 0.6f, ground.g * 0.7f, ground.b * 0.6f}, depth);
            // The weight is negative where the fractal is under 0.3, so this step can push the
            // colour away from the dark tone as well as toward it.
            c = mix(c, {30, 40, 20}, 0.4 * (fractal(nseed + 3, fx, fy, 0.03 * w, 3) - 0.3));
          }
          break;
        }
        case Scene::kRoom:
        case Scene::kWhiteWall: {
          const Color base = scene == Scene::kWhiteWall ? wall : roomWall;
          // The white wall keeps only a thin floor strip at the bottom, so the wall reaches the
          // picture's top and side edges.
          const double floorY = (scene == Scene::kWhiteWall ? 0.92 : 0.72) * h;
          if (fy > floorY) {
            c = mix({120, 90, 60}, {70, 50, 35}, (fy - floorY) / (h - floorY + 1));
          } else {
            // Darkens from left to right. At the right edge the weight is 0.6, about 4% darker
            // than the base.
            c = mix(base, {base.r * 0.93f, base.g * 0.93f, base.b * 0.93f},
                    fx / w * 0.6 + 0.05 * grain);
          }
          // The window has a 6-pixel wooden frame. Its glass is a vertical gradient from top to
          // bottom of the opening.
          if (fx > winX && fx < winX + winW && fy > winY && fy < winY + winH) {
            const bool frame =
                fx < winX + 6 || fx > winX + winW - 6 || fy < winY + 6 || fy > winY + winH - 6;
            c = frame ? Color{90, 70, 50}
                      : mix({150, 190, 230}, {200, 220, 240}, (fy - winY) / winH);
          }
          break;
        }
      }
      // Blobs paint in push order: people, then trees. The weight (1 - d) * 8 is full for d <
      // 0.875, which leaves a soft rim. For example, d = 0.95 gives 0.4.
      for (const Blob& b : blobs) {
        const double dx = (fx - b.x) / b.rx, dy = (fy - b.y) / b.ry;
        const double d = dx * dx + dy * dy;
        if (d < 1) c = mix(c, b.color, std::min(1.0, (1 - d) * 8));
      }
      const double fine = (valueNoise(nseed + 17, fx, fy, 2.0) - 0.5) * 10;
      const bool plain =
          (scene == Scene::kSky || scene == Scene::kSnow || scene == Scene::kWhiteWall);
      // Plain scenes keep their large flat areas nearly flat. Grain of 0.2 adds 0.4 levels there
      // instead of 4.
      const double g = (plain ? 0.3 : 1.0) * fine + (plain ? 2.0 : 20.0) * grain;
      uint8_t* out = &pic.rgb[(size_t(y) * size_t(pic.width) + size_t(x)) * 3];
      // Clamped in double before the narrowing cast, since noise can push a channel past 0 or 255.
      out[0] = uint8_t(std::clamp(c.r + g, 0.0, 255.0));
      out[1] = uint8_t(std::clamp(c.g + g, 0.0, 255.0));
      out[2] = uint8_t(std::clamp(c.b + g, 0.0, 255.0));
    }
  }
  return pic;
}

}  // namespace trimlet::album
