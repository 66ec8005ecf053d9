// Times the preview's road after an accepted edit on a 12-megapixel JPEG
// (4000 x 3000, a picture on a white page), through ImagePipeline with a
// settings panel and views that show nothing: opening the file, then a
// tolerance edit in Auto Crop (target 50 ms) and a rotation edit in Manual
// Crop (target 150 ms); then on a 12-megapixel album page with Split Photos,
// the time from an edit of a photo box (moved, turned, one move of a drag)
// to the new result
// (target 50 ms), and from a drawn box to its result (the album finder runs
// on the drawn area first: target 250 ms). Prints the best of five runs,
// wall clock and this program's processor time.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/image/buffer_pool.h"
#include "imagefile/image_format.h"
#include "pipeline/album_road.h"
#include "pipeline/crop_session.h"
#include "preview/model/photo_box_session.h"
#include "preview/model/photo_box_snap.h"
#include "tests/support/album_page.h"

using namespace trimlet;

namespace {

class NoView : public PipelineView, public FailureReports {};

void measure(const char* name, double target, const std::function<void()>& step) {
  double bestWall = 1e9, bestCpu = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    step();
    const double cpu = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    if (wall < bestWall) bestWall = wall;
    if (cpu < bestCpu) bestCpu = cpu;
  }
  std::printf("  %-34s %7.1f ms wall  %7.1f ms cpu   (target %.0f ms)\n", name, bestWall, bestCpu,
              target);
}

std::vector<GivenBox> givenBoxes(const PhotoPage& page) {
  std::vector<GivenBox> given;
  for (const PhotoBox& b : page.boxes)
    given.push_back({ScreenRect{b.cx, b.cy, b.width, b.height, b.angle}, b.confidence});
  return given;
}

// Four prints on a dark platen, 4000 x 3000, split; each edit is a key on
// the first box and the boxes cut again, as the source view does.
void measureBoxEdits(const std::string& folder) {
  test::AlbumRecipe recipe;
  recipe.width = 4000;
  recipe.height = 3000;
  recipe.platen = Rgb{20, 20, 24};
  auto print = [](double cx, double cy, double degrees, uint32_t pattern) {
    test::AlbumPrint p;
    p.picture = ScreenRect{cx, cy, 1500, 1050, degrees};
    p.pattern = pattern;
    return p;
  };
  recipe.prints = {print(1000, 750, 1.5, 1), print(3000, 750, -2.0, 2), print(1000, 2250, 0.5, 3),
                   print(3000, 2250, 3.0, 4)};
  if (!writeImageFile(SourceFormat::kJpeg, folder + "album.jpg", test::makeAlbumPage(recipe),
                      WriteOptions()))
    return;
  CropSession crop;
  NoView view;
  crop.attachPreview(&view, &view);
  ImagePipeline& pipeline = crop.pipeline();
  pipeline.setCurrentFolder(folder);
  crop.settings().splitPhotos = 1;
  crop.settings().autoBackground = 1;
  crop.applyPanel();
  crop.openImage("album.jpg");
  PhotoBoxSession session;
  PhotoPage page{4000, 3000, {}};
  for (const CropPiece& piece : pipeline.pieces())
    if (piece.found)
      page.boxes.push_back({piece.found->cx, piece.found->cy, piece.found->width,
                            piece.found->height, piece.found->degrees, piece.confidence});
  session.setPage(page);
  session.key(BoxKey::kTab, false, false);
  std::printf("photo boxes on a 4000 x 3000 album page (%zu photos)\n", page.boxes.size());
  bool right = true;
  measure("box moved, cut as it lies", 50, [&] {
    session.key((right = !right) ? BoxKey::kRight : BoxKey::kLeft, false, false);
    crop.applyBoxes(givenBoxes(session.page()));
  });
  // A box drawn loosely around the third print: fitted to it, then cut.
  const PhotoBox drawn{1000, 2250, 1700, 1250, 0, 1};
  measure("box drawn, snapped and cut", 250, [&] {
    PhotoPage edited = session.page();
    edited.boxes[2] = snapPhotoBox(pipeline.source(), drawn).box;
    crop.applyBoxes(givenBoxes(edited));
  });
  crop.settings().autoRotate = 1;
  crop.applyPanel();
  measure("box turned 0.1 deg, straightened", 50, [&] {
    session.key((right = !right) ? BoxKey::kTurnClockwise : BoxKey::kTurnAnticlockwise, false,
                false);
    crop.applyBoxes(givenBoxes(session.page()));
  });
  std::printf("  (pieces kept from the cut before: %zu of %zu)\n", pipeline.boxPiecesReused(),
              session.page().boxes.size());
  // A mouse drag of the second box, the result following each move (the
  // view at 100 %, so view points are image points).
  const PhotoBox second = session.page().boxes[1];
  session.setView(BoxViewTransform{});
  session.press({second.cx, second.cy});
  int step = 0;
  measure("box dragged, one move, straightened", 50, [&] {
    ++step;
    session.move({second.cx + 3 * step, second.cy + step}, false);
    crop.applyBoxes(givenBoxes(session.page()));
  });
  session.release({second.cx + 3 * step, second.cy + step}, false);
}

}  // namespace

int main() {
  // As on the window's thread: large blocks kept from one run to the next.
  trimlet::BufferPoolScope pool(trimlet::kInteractivePoolBlocks, trimlet::kInteractivePoolBytes);
  const std::string folder =
      (std::filesystem::temp_directory_path() / "trimlet_preview_bench/").string();
  std::filesystem::create_directories(folder);
  auto page = ImageBuffer::create(4000, 3000, 3);
  if (!page) return 1;
  for (int y = 0; y < 3000; ++y)
    for (int x = 0; x < 4000; ++x) {
      uint8_t* p = page->at(x, y);
      const bool picture = x > 600 && x < 3400 && y > 500 && y < 2500;
      p[0] = picture ? static_cast<uint8_t>(x) : 255;
      p[1] = picture ? static_cast<uint8_t>(y) : 255;
      p[2] = picture ? 90 : 255;
    }
  WriteOptions options;
  if (!writeImageFile(SourceFormat::kJpeg, folder + "page.jpg", *page, options)) return 1;

  CropSession session;
  NoView view;
  session.attachPreview(&view, &view);
  session.pipeline().setCurrentFolder(folder);
  CropSettings& fields = session.settings();
  fields.tolerance = 20;
  session.applyPanel();
  std::printf("preview of a 4000 x 3000 JPEG\n");
  measure("open the file", 150, [&] { session.openImage("page.jpg"); });
  int tolerance = 20;
  measure("Auto Crop: tolerance edited", 50, [&] {
    fields.tolerance = (tolerance = tolerance == 20 ? 21 : 20);
    session.applyPanel();
  });
  fields.croppingMode = CroppingMode::kManual;
  session.openImage("page.jpg");
  float degrees = 10.0f;
  measure("Manual Crop: rotation edited", 150, [&] {
    fields.rotationDegree = (degrees = degrees == 10.0f ? 11.0f : 10.0f);
    session.applyCrop();
  });
  measureBoxEdits(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
