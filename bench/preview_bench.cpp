// Times the preview's road after an accepted edit on a 12-megapixel JPEG
// (4000 x 3000, a picture on a white page), through ImagePipeline with a
// settings panel and views that show nothing: opening the file, then a
// tolerance edit in Auto Crop (target 50 ms) and a rotation edit in Manual
// Crop (target 150 ms). Prints the best of five runs, wall clock and this
// program's processor time.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/image/buffer_pool.h"
#include "imagefile/image_format.h"
#include "pipeline/crop_session.h"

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
  std::filesystem::remove_all(folder);
  return 0;
}
