// Reading and writing the crop settings through the profile store.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/settings/crop_settings.h"
#include "engine/settings/profile_store.h"
#include "engine/settings/settings_keys.h"
#include "engine/settings/settings_persistence.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using namespace keys;

// The integer fields each owner stores, for comparing whole records.
#define PANEL_INT_FIELDS(X)                                                                        \
  X(croppingMode)                                                                                  \
  X(tolerance) X(cropX) X(cropY) X(cropWidth) X(cropHeight) X(fixedRatio) X(flipHorizontal)        \
      X(flipVertical) X(edgeCheck) X(edgeType) X(cutValue) X(cutType) X(cutDirection) X(fixedSize) \
          X(sizeMode) X(fixedWidth) X(fixedHeight) X(selSide) X(sidePixel) X(fillColorCheck)       \
              X(filterSize) X(noiseThreshold)
// Each list is an X-macro: the caller passes a macro that is applied to every integer field name,
// so comparing and filling stay in step with one list.
#define PREVIEW_INT_FIELDS(X)                                                                    \
  X(outputFormat)                                                                                \
  X(jpegQuality) X(targaRLE) X(autoRotate) X(regularRectangle) X(splitPhotos) X(minPhotoPercent) \
      X(honourOrientation) X(losslessJpeg) X(straightenBy) X(contentMargin) \
          X(autoBackground) X(photoEdge) X(splitPages)

// Names every stored field in which the two records differ.
::testing::AssertionResult SameStoredFields(const CropSettings& expected,
                                            const CropSettings& actual) {
  // Each differing field adds a line here; an empty stream means the records match.
  std::ostringstream diff;
// The #field stringizes the name for the message, so every listed field type must be printable
// with operator<<.
#define COMPARE(field)                                                                 \
  if (!(expected.field == actual.field)) {                                             \
    diff << "\n  " #field ": expected " << expected.field << ", got " << actual.field; \
  }
  PANEL_INT_FIELDS(COMPARE)
  PREVIEW_INT_FIELDS(COMPARE)
  COMPARE(fixedRatioWidth)
  COMPARE(fixedRatioHeight)
  COMPARE(rotationDegree)
#undef COMPARE
  for (const auto& [name, e, a] :
       {std::tuple{"frameColor", expected.frameColor, actual.frameColor},
        std::tuple{"backgroundColor", expected.backgroundColor, actual.backgroundColor},
        std::tuple{"canvasColor", expected.canvasColor, actual.canvasColor}}) {
    if (e != a) diff << "\n  " << name << " differs";
  }
  // The assertion result carries the diff text into the googletest failure message.
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff.str();
}

// A record in which every stored field differs from its default.
CropSettings unusualSettings() {
  CropSettings s;
  // Every integer field gets its own number from 1000 upward, so a read or write that swaps two
  // fields shows up as a difference.
  int next = 1000;
// The cast lets enum fields take the counter value too.
#define SET(field) s.field = static_cast<decltype(s.field)>(next++);
  PANEL_INT_FIELDS(SET)
  PREVIEW_INT_FIELDS(SET)
#undef SET
  s.fixedRatioWidth = 16.0f;
  s.fixedRatioHeight = 9.0f;
  s.rotationDegree = 90.5f;
  s.frameColor = Rgb{1, 2, 3};
  s.backgroundColor = Rgb{40, 50, 60};
  s.canvasColor = Rgb{255, 0, 128};
  return s;
}

TEST(SettingsFirstStart, EmptyStoreGivesTheDefaults) {
  MemoryProfileStore store;
  // Starting from all-unusual values means a field the read leaves alone would still differ from
  // the defaults.
  CropSettings s = unusualSettings();
  readPanelSettings(store, s);
  // With nothing stored, the preview read returns kAll as the edge type.
  EXPECT_EQ(readPreviewSettings(store, s), EdgeType::kAll);
  // Auto crop, tolerance 0, rectangle (1, 1, 1, 1), ratio 1 : 1 not fixed, no
  // flips, rotation 0, edge off on All, 0 pixels outward, fixed size off at
  // 0 x 0, side 100 on the long side, filter 3 / 6, JPEG 75, Targa RLE on,
  // output JPEG, all colours white: the record's own defaults.
  EXPECT_TRUE(SameStoredFields(CropSettings{}, s));
  EXPECT_EQ(s.cropX, 1);
  EXPECT_EQ(s.sidePixel, 100);
  EXPECT_EQ(s.cutType, CutType::kPixels);
  EXPECT_EQ(s.jpegQuality, 75);
  EXPECT_EQ(s.canvasColor, (Rgb{255, 255, 255}));
}

// Fields that are never stored are reset by the panel read whatever they held before; the maximum
// filter size comes back as 49.
TEST(SettingsFirstStart, UnstoredFieldsStartAfresh) {
  MemoryProfileStore store;
  CropSettings s;
  s.cutLeft = s.cutRight = s.cutTop = s.cutBottom = 4;
  s.additive = 1;
  s.inwardCutLimit = 99;
  s.imageSeen = 1;
  s.maxFilterSize = 11;
  readPanelSettings(store, s);
  EXPECT_EQ(s.cutLeft + s.cutRight + s.cutTop + s.cutBottom, 0);
  EXPECT_EQ(s.additive, 0);
  EXPECT_EQ(s.inwardCutLimit, 0);
  EXPECT_EQ(s.imageSeen, 0);
  EXPECT_EQ(s.maxFilterSize, 49);
}

// The store logs each read as Section/Name, so the list fixes both which keys the panel reads and
// their order.
TEST(SettingsRead, PanelReadsInItsConstructionOrder) {
  MemoryProfileStore store;
  CropSettings s;
  readPanelSettings(store, s);
  const std::vector<std::string> expected = {
      "Crop Edge Info/Cut Value",
      "Auto Crop Info/Tolerance",
      "Fixed Size Info/Fixed Width",
      "Fixed Size Info/Fixed Height",
      "Manual Crop Info/FixedRatio Height",
      "Manual Crop Info/FixedRatio Width",
      "Manual Crop Info/Cropping Mode",
      "Crop Edge Info/Edge Check",
      "Manual Crop Info/Fixed Ratio",
      "Manual Crop Info/FlipHorizontal",
      "Manual Crop Info/FlipVertical",
      "Fixed Size Info/Fixed Size",
      "Fixed Size Info/FillColor Check",
      "Fixed Size Info/Size Mode",
      "Manual Crop Info/CropX",
      "Manual Crop Info/CropY",
      "Manual Crop Info/CropWidth",
      "Manual Crop Info/CropHeight",
      "Manual Crop Info/Rotation Degree",
      "Manual Crop Info/Decimal Point of Ratio Width",
      "Manual Crop Info/Decimal Point of Ratio Height",
      "Manual Crop Info/Sign of Rotation Degree",
      "Manual Crop Info/Decimal Point",
      "Noise Filtering/Filter Size",
      "Noise Filtering/Noise Threshold",
      "Fixed Size Info/Sel Side",
      "Fixed Size Info/Side Pixel",
      "Crop Edge Info/Edge Type",
      "Crop Edge Info/Cut Type",
      "Crop Edge Info/Cut Direction",
  };
  EXPECT_EQ(store.readLog(), expected);
}

// Only green is stored for the background, so red and blue keep their default of 255.
TEST(SettingsRead, PreviewReadsItsOwnValuesAndTheEdgeType) {
  MemoryProfileStore store;
  store.writeInt(kCropEdgeInfo, kEdgeType, toInt(EdgeType::kTop));
  store.writeInt("Image Option", "Jpeg quality", 90);
  store.writeInt("Background Option", kGreen, 12);
  CropSettings s;
  EXPECT_EQ(readPreviewSettings(store, s), EdgeType::kTop);
  EXPECT_EQ(s.jpegQuality, 90);
  EXPECT_EQ(s.backgroundColor, (Rgb{255, 12, 255}));
  EXPECT_EQ(s.edgeType, EdgeType::kAll);  // the panel's field is not the preview's to set
  const std::vector<std::string>& log = store.readLog();
  ASSERT_FALSE(log.empty());
  // The edge type is read after every other preview value.
  EXPECT_EQ(log.back(), "Crop Edge Info/Edge Type");
  // 3 options + 9 colour components + 2 flags, the nine later values, then
  // the edge type: the older values keep their places.
  ASSERT_EQ(log.size(), 24u);
  EXPECT_EQ(log[13], "Image Option/Regular Rectangle");
  // Entries 14 to 22, between the older values and the closing edge type read.
  const std::vector<std::string> later(log.begin() + 14, log.end() - 1);
  EXPECT_EQ(later, (std::vector<std::string>{
                       "Image Option/Split Photos", "Image Option/Min Photo Percent",
                       "Image Option/Honour Orientation", "Image Option/Lossless JPEG",
                       "Image Option/Straighten By", "Image Option/Content Margin",
                       "Image Option/Auto Background", "Image Option/Photo Edge",
                       "Image Option/Split Pages"}));
}

TEST(SettingsFirstStart, PhotoAndFileOptionsHaveTheirDefaults) {
  MemoryProfileStore store;
  // Starting from unusual values shows the read actually writes each default rather than leaving
  // the field untouched.
  CropSettings s = unusualSettings();
  readPreviewSettings(store, s);
  EXPECT_EQ(s.autoRotate, 0);
  EXPECT_EQ(s.splitPhotos, 0);
  EXPECT_EQ(s.minPhotoPercent, 2);
  EXPECT_EQ(s.honourOrientation, 1);
  EXPECT_EQ(s.losslessJpeg, 0);
  EXPECT_EQ(s.straightenBy, 0);
  EXPECT_EQ(s.contentMargin, 0);
  // The album finder stays off, so stored profiles keep their results.
  EXPECT_EQ(s.autoBackground, 0);
  EXPECT_EQ(s.photoEdge, 0);
  EXPECT_EQ(s.splitPages, 0);
}

// The read copies stored values unchecked; gatherSettings brings them into range: filter size 8
// becomes 9, tolerance 300 becomes 100, and threshold 80 stays as it is.
TEST(SettingsRead, StoredValuesAreTakenAsTheyAreUntilTheGather) {
  MemoryProfileStore store;
  store.writeInt("Noise Filtering", "Filter Size", 8);
  store.writeInt("Noise Filtering", "Noise Threshold", 80);
  store.writeInt("Auto Crop Info", "Tolerance", 300);
  CropSettings s;
  readPanelSettings(store, s);
  EXPECT_EQ(s.filterSize, 8);
  EXPECT_EQ(s.noiseThreshold, 80);
  EXPECT_EQ(s.tolerance, 300);
  const CropSettings g = gatherSettings(s);
  EXPECT_EQ(g.filterSize, 9);
  EXPECT_EQ(g.noiseThreshold, 80);
  EXPECT_EQ(g.tolerance, 100);
}

// A real is stored as seven digits in a string, plus the count of digits before the point and a
// separate sign flag: -12.25 becomes "1225000", point after 2 digits, sign 1.
TEST(SettingsStoredReals, NegativeRotationSurvivesARestartExactly) {
  MemoryProfileStore store;
  CropSettings s;
  s.rotationDegree = -12.25f;
  writePanelSettings(store, s);
  EXPECT_TRUE(store.hasString("Manual Crop Info", "Rotation Degree"));
  EXPECT_FALSE(store.hasInt("Manual Crop Info", "Rotation Degree"));
  EXPECT_EQ(store.stringValue("Manual Crop Info", "Rotation Degree"), "1225000");
  EXPECT_EQ(store.intValue("Manual Crop Info", "Decimal Point"), 2);
  EXPECT_EQ(store.intValue("Manual Crop Info", "Sign of Rotation Degree"), 1);
  CropSettings back;
  readPanelSettings(store, back);
  // Exact equality holds because -12.25 is exactly representable as a float.
  EXPECT_EQ(back.rotationDegree, -12.25f);
}

TEST(SettingsStoredReals, RatioTermsKeepSevenDigitsAndNoSign) {
  MemoryProfileStore store;
  CropSettings s;
  s.fixedRatioWidth = 4.0f / 3.0f;
  s.fixedRatioHeight = 0.75f;
  writePanelSettings(store, s);
  EXPECT_EQ(store.stringValue("Manual Crop Info", "FixedRatio Width"), "1333333");
  EXPECT_EQ(store.intValue("Manual Crop Info", "Decimal Point of Ratio Width"), 1);
  EXPECT_EQ(store.stringValue("Manual Crop Info", "FixedRatio Height"), "7500000");
  EXPECT_EQ(store.intValue("Manual Crop Info", "Decimal Point of Ratio Height"), 0);
  CropSettings back;
  readPanelSettings(store, back);
  EXPECT_EQ(back.fixedRatioWidth, 1.333333f);
  EXPECT_EQ(back.fixedRatioHeight, 0.75f);
}

// "2000000" with the point after five digits reads as 20000.00; writing clamps it, storing
// "1000000" with the same point, which is 10000.00.
TEST(SettingsStoredReals, OutOfRangeRotationIsWrittenBackClamped) {
  MemoryProfileStore store;
  store.writeString("Manual Crop Info", "Rotation Degree", "2000000");
  store.writeInt("Manual Crop Info", "Decimal Point", 5);
  CropSettings s;
  readPanelSettings(store, s);
  EXPECT_EQ(s.rotationDegree, 20000.0f);  // accepted on reading
  writePanelSettings(store, s);
  EXPECT_EQ(store.stringValue("Manual Crop Info", "Rotation Degree"), "1000000");
  EXPECT_EQ(store.intValue("Manual Crop Info", "Decimal Point"), 5);
  EXPECT_EQ(store.intValue("Manual Crop Info", "Sign of Rotation Degree"), 0);
}

// Digits that are not a number read as 0.
TEST(SettingsStoredReals, DamagedDigitsReadAsZero) {
  MemoryProfileStore store;
  store.writeString("Manual Crop Info", "Rotation Degree", "twelve");
  store.writeInt("Manual Crop Info", "Decimal Point", 2);
  store.writeInt("Manual Crop Info", "FixedRatio Width", 1500000);  // wrong kind: the default "1"
  CropSettings s;
  readPanelSettings(store, s);
  EXPECT_EQ(s.rotationDegree, 0.0f);
  EXPECT_EQ(s.fixedRatioWidth, 1.0f);
}

// Writing both halves and reading them back into a fresh record must restore every stored field.
TEST(SettingsWrite, EveryValueSurvivesARestart) {
  MemoryProfileStore store;
  CropSettings s = unusualSettings();
  s.cutLeft = 3;  // never stored
  writePanelSettings(store, s);
  // The panel write leaves the preview's keys alone.
  EXPECT_FALSE(store.hasInt("Image Option", "Jpeg quality"));  // the preview's to write
  writePreviewSettings(store, s);
  // The edge type here was stored by the panel write, since the preview write does not store it.
  EXPECT_EQ(store.intValue(kCropEdgeInfo, kEdgeType), toInt(s.edgeType));

  CropSettings back;
  readPanelSettings(store, back);
  readPreviewSettings(store, back);
  EXPECT_TRUE(SameStoredFields(s, back));
  EXPECT_EQ(back.cutLeft, 0);
}

TEST(SettingsWrite, PreviewWritesItsValuesOnly) {
  MemoryProfileStore store;
  writePreviewSettings(store, unusualSettings());
  EXPECT_FALSE(store.hasInt(kCropEdgeInfo, kEdgeType));  // read by the preview, never written
  EXPECT_FALSE(store.hasInt("Auto Crop Info", "Tolerance"));
  // The canvas colour is stored under FixedColor Option; its blue of 128 comes from
  // unusualSettings.
  EXPECT_EQ(store.intValue("FixedColor Option", kBlue), 128);
  // The panel's read leaves the preview's values alone.
  CropSettings back;
  // The preview read comes first; the later panel read must not overwrite autoRotate or
  // regularRectangle.
  readPreviewSettings(store, back);
  readPanelSettings(store, back);
  EXPECT_EQ(back.autoRotate, unusualSettings().autoRotate);
  EXPECT_EQ(back.regularRectangle, unusualSettings().regularRectangle);
}

// Each section and name holds one value of one kind; a missing value or one of the other kind
// gives the caller's default.
TEST(MemoryStore, KindsAreKeptAndMissingValuesGiveTheDefault) {
  MemoryProfileStore store;
  EXPECT_EQ(store.readInt("A", "x", 5), 5);
  EXPECT_EQ(store.readString("A", "x", "d"), "d");
  store.writeInt("A", "x", 7);
  EXPECT_EQ(store.readInt("A", "x", 5), 7);
  EXPECT_EQ(store.readString("A", "x", "d"), "d");  // an integer is not a string
  store.writeString("A", "x", "text");              // replaces the integer
  EXPECT_EQ(store.readInt("A", "x", 5), 5);
  EXPECT_EQ(store.readString("A", "x", "d"), "text");
  EXPECT_EQ(store.readInt("B", "x", 1), 1);  // sections are separate
  // All seven read calls are logged, including misses and reads of the wrong kind.
  EXPECT_EQ(store.readLog().size(), 7u);
  store.clearReadLog();
  EXPECT_TRUE(store.readLog().empty());
}

}  // namespace
}  // namespace trimlet
