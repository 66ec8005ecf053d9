// Times one frame of an image view on a 12-megapixel picture (4000 x 3000):
// fitted, at 1:1, at 1:1 while the view is panned (a new part every frame),
// at 200 %, and a picture with transparency at 1:1 over the checkerboard.
// A frame is the view painted into an image of its size, as the window's
// backing store receives it; target 16 ms a frame. Prints the best and the
// median of 30 frames. Runs without a display (QT_QPA_PLATFORM=offscreen is
// set when nothing else is). With an argument, the last transparent frame at
// 1:1 is saved there as PNG, to look at.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/image/image_buffer.h"
#include "preview/image_view.h"
#include "preview/model/image_view_host.h"

using namespace trimlet;

namespace {

// A host that holds no crop and never re-runs anything.
class StillHost : public ImageViewHost {
 public:
  CropRect crop() const override { return {}; }
  void setCrop(const CropRect&) override {}
  void showCrop() override {}
  void refreshPanel() override {}
  bool fixedRatio() const override { return false; }
  float fixedRatioWidth() const override { return 1; }
  float fixedRatioHeight() const override { return 1; }
  bool imageSeen() const override { return true; }
  bool firstFolderShown() const override { return true; }
  SourceSize sourceSize() const override { return {4000, 3000}; }
  void applyManualRectangle() override {}
  bool chosenFileExists() const override { return true; }
  void reportChosenFileMissing() override {}
  void colourPicked(int, int) override {}
};

ImageBuffer page(int channels) {
  ImageBuffer image = ImageBuffer::create(4000, 3000, channels).take();
  for (int y = 0; y < 3000; ++y)
    for (int x = 0; x < 4000; ++x) {
      uint8_t* p = image.at(x, y);
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x ^ y);
      if (channels == 4) p[3] = (x / 64 + y / 64) % 3 == 0 ? 0 : 200;
    }
  return image;
}

QImage measure(const char* name, CImageView& view, const std::function<void()>& beforeFrame) {
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> ms;
  for (int i = 0; i < 30; ++i) {
    beforeFrame();
    const auto t0 = std::chrono::steady_clock::now();
    view.render(&frame);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  %-40s best %6.2f ms  median %6.2f ms   (target 16 ms)\n", name, ms.front(),
              ms[ms.size() / 2]);
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  StillHost host;
  CImageView view(host, true, nullptr, nullptr);
  view.resize(1000, 700);
  const ImageBuffer opaque = page(3);
  if (!view.SetImage(opaque.width(), opaque.height(), opaque.data(), opaque.channels())) return 1;
  std::printf("a frame of a 1000 x 700 view on a 4000 x 3000 picture\n");
  measure("fitted", view, [] {});
  view.zoom(ZoomCommand::kActual);
  measure("1:1", view, [] {});
  int step = 0;
  measure("1:1, panned 37 px every frame", view, [&] {
    const int d = (step++ / 10) % 2 == 0 ? -37 : 37;
    view.panBy(QPoint(d, d));
  });
  view.zoom(ZoomCommand::kIn);
  view.zoom(ZoomCommand::kIn);
  measure("200 %", view, [] {});
  const ImageBuffer translucent = page(4);
  if (!view.SetImage(translucent.width(), translucent.height(), translucent.data(), 4)) return 1;
  view.zoom(ZoomCommand::kActual);
  const QImage transparent = measure("1:1, transparent over the checkerboard", view, [] {});
  if (argc > 1 && !transparent.save(QString::fromLocal8Bit(argv[1]))) return 1;
  view.zoom(ZoomCommand::kFit);
  measure("fitted, transparent", view, [] {});
  return 0;
}
