// Colours the user chose (an added frame, a fixed-size canvas) are written
// opaque into four-channel results, while the corners a turn exposes stay
// transparent; three-channel results are unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagefile/image_format.h"
#include "output/batch/batch_file.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

const Rgb kRed{255, 0, 0};
// The frame and canvas colour with alpha 255, as expected in four-channel results.
const std::vector<uint8_t> kOpaqueRed{255, 0, 0, 255};
// Each source pixel must come back unchanged, its alpha of 128 included.
const std::vector<uint8_t> kPicture{10, 20, 30, 128};

class KeepAllPolicy : public OverwritePolicy {
 public:
  // Answers false to every keepExisting question and leaves the name it is given unchanged.
  bool keepExisting(std::string&) override { return false; }
};

// A translucent picture, every pixel (10, 20, 30, 128); tolerance 0 keeps
// the whole picture.
CropSettings wholePicture() {
  CropSettings s;
  s.tolerance = 0;
  // PNG output keeps a fourth channel, so alpha can be checked on reading back.
  s.outputFormat = OutputFormat::kPng;
  return s;
}

// A 3-pixel red frame on every side.
CropSettings redFrame() {
  // An outward cut of 3 pixels on every side grows the 8 x 6 picture to 14 x 12.
  CropSettings s = wholePicture();
  s.edgeCheck = 1;
  s.cutDirection = CutDirection::kOutward;
  s.cutType = CutType::kPixels;
  s.edgeType = EdgeType::kAll;
  s.cutValue = 3;
  s.frameColor = kRed;
  return s;
}

// An 8 x 6 picture on a 12 x 10 red canvas.
CropSettings redCanvas() {
  CropSettings s = wholePicture();
  // A fixed 12 x 10 canvas filled with the colour; the 8 x 6 picture lies inside it.
  s.fixedSize = 1;
  s.sizeMode = SizeMode::kWidthHeight;
  s.fixedWidth = 12;
  s.fixedHeight = 10;
  s.fillColorCheck = 1;
  s.canvasColor = kRed;
  return s;
}

class OpaqueColours : public ::testing::Test {
 protected:
  // Writes `image` as source.png, runs the batch on it and reads back the
  // PNG written.
  ImageBuffer batchResult(const CropSettings& settings, const ImageBuffer& image) {
    Status written =
        writeImageFile(SourceFormat::kPng, dir.file("source.png"), image, WriteOptions());
    EXPECT_TRUE(written.ok()) << written.reason();
    BatchItem item;
    item.folder = dir.path() + "/";
    item.name = "source.png";
    item.outputFolder = dir.path() + "/";
    item.number = 1;
    // The target name is taken from the outcome, so the test does not rebuild the "_c" postfix
    // naming itself.
    BatchJob job = makeBatchJob(settings, false, false);
    job.affix = "_c";
    job.affixPosition = AffixPosition::kPostfix;
    const BatchFileResult r = processBatchFile(job, item, policy);
    EXPECT_EQ(r.outcome.kind, FileOutcome::Kind::kWritten) << r.outcome.reason;
    auto back = readImageFile(SourceFormat::kPng, r.outcome.target);
    EXPECT_TRUE(back.ok()) << back.reason();
    // On a failed read an empty buffer comes back, so the callers' channel and size ASSERTs fail
    // instead of reading pixels.
    return back.ok() ? back.take() : ImageBuffer();
  }

  test::TempDir dir;
  KeepAllPolicy policy;
};

const ImageBuffer kTranslucent = test::solidImage(8, 6, {10, 20, 30, 128});

// Calls cropImage directly with the batch job's settings, gathered data and frames, plus keepAlpha
// and batch, to check the result before any file is written: 8 + 2 * 3 gives width 14, (0, 0) and
// (13, 11) are opposite frame corners, (3, 3) is the picture's first pixel.
TEST_F(OpaqueColours, TheRoadPaintsAFrameOpaqueAndKeepsThePicturesAlpha) {
  BatchJob job = makeBatchJob(redFrame(), false, false);
  CropInputs in;
  in.settings = job.settings;
  in.gathered = job.gathered;
  in.frames = job.frames;
  in.keepAlpha = true;
  in.batch = true;
  auto out = cropImage(kTranslucent, in);
  ASSERT_TRUE(out.ok()) << out.reason();
  ASSERT_EQ(out->result.width(), 14);
  ASSERT_EQ(out->result.channels(), 4);
  EXPECT_EQ(test::pixelAt(out->result, 0, 0), kOpaqueRed);
  EXPECT_EQ(test::pixelAt(out->result, 13, 11), kOpaqueRed);
  EXPECT_EQ(test::pixelAt(out->result, 3, 3), kPicture);
}

TEST_F(OpaqueColours, ABatchFrameIsReadBackOpaqueRed) {
  const ImageBuffer back = batchResult(redFrame(), kTranslucent);
  ASSERT_EQ(back.channels(), 4);
  ASSERT_EQ(back.width(), 14);
  ASSERT_EQ(back.height(), 12);
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) {
      // On 14 x 12 with a frame of 3, columns 0 to 2 and 11 to 13 and rows 0 to 2 and 9 to 11 are
      // frame; the rest is the picture.
      const bool frame = x < 3 || x >= 11 || y < 3 || y >= 9;
      EXPECT_EQ(test::pixelAt(back, x, y), frame ? kOpaqueRed : kPicture)
          << "column " << x << ", row " << y;
    }
}

TEST_F(OpaqueColours, ABatchCanvasIsReadBackOpaqueRed) {
  const ImageBuffer back = batchResult(redCanvas(), kTranslucent);
  ASSERT_EQ(back.channels(), 4);
  ASSERT_EQ(back.width(), 12);
  ASSERT_EQ(back.height(), 10);
  // The canvas corners (0, 0) and (11, 9) are fill colour and (6, 5) lies inside the picture.
  EXPECT_EQ(test::pixelAt(back, 0, 0), kOpaqueRed);
  EXPECT_EQ(test::pixelAt(back, 11, 9), kOpaqueRed);
  EXPECT_EQ(test::pixelAt(back, 6, 5), kPicture);
}

// A 30 degree turn of an opaque 40 x 30 picture with a 1-pixel frame: the pixel at (1, 1), and the
// one just inside the opposite corner, lie in the corners the turn exposes, alpha 0. The centre
// keeps the source colour with alpha 255.
TEST_F(OpaqueColours, TheCornersATurnExposesStayTransparent) {
  CropSettings s = redFrame();
  s.croppingMode = CroppingMode::kManual;
  s.rotationDegree = 30.0f;
  s.cutValue = 1;
  const ImageBuffer back = batchResult(s, test::solidImage(40, 30, {10, 20, 30, 255}));
  ASSERT_EQ(back.channels(), 4);
  // The frame is opaque all round; just inside it the turned picture's
  // corners are the exposed background, transparent.
  EXPECT_EQ(test::pixelAt(back, 0, 0), kOpaqueRed);
  EXPECT_EQ(test::pixelAt(back, 1, 1)[3], 0);
  EXPECT_EQ(test::pixelAt(back, back.width() - 2, back.height() - 2)[3], 0);
  EXPECT_EQ(test::pixelAt(back, back.width() / 2, back.height() / 2),
            (std::vector<uint8_t>{10, 20, 30, 255}));
}

TEST_F(OpaqueColours, ThreeChannelResultsAreTheColourAsBefore) {
  // A three-channel source stays three channels and the frame is plain red, with no alpha to set.
  const ImageBuffer back = batchResult(redFrame(), test::solidImage(8, 6, {10, 20, 30}));
  ASSERT_EQ(back.channels(), 3);
  EXPECT_EQ(test::pixelAt(back, 0, 0), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(test::pixelAt(back, 3, 3), (std::vector<uint8_t>{10, 20, 30}));
}

}  // namespace
}  // namespace trimlet
