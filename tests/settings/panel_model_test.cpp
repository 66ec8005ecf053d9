// The crop settings panel's rules without widgets: the field checks on
// leaving and on Enter, the processing each notification asks for, the cut
// spin's ranges and the enabling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/model/panel_ids.h"
#include "settings/model/panel_messages.h"
#include "settings/model/panel_model.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using namespace panel;

// Records what the panel asks of the program.
class RecordingHost : public PanelHost {
 public:
  // Each of the four processing requests is logged by name in `calls`, so a test can compare the
  // exact order. The queries answer from the public fields below, so a test sets the image size,
  // mode or dialog outcome before it acts.
  void applySettings() override { calls.push_back("ApplySettings"); }
  void applyCrop() override { calls.push_back("ApplyCrop"); }
  void applyManualRectangle() override { calls.push_back("ApplyManualRectangle"); }
  void openCurrentFile() override { calls.push_back("OpenImage"); }
  bool manualRectValid() const override { return manualValid; }
  int imageWidth() const override { return width; }
  int imageHeight() const override { return height; }
  CroppingMode viewMode() const override { return mode; }
  void setViewMode(CroppingMode m) override { mode = m; }
  void setViewSelection(const CropRect& rect) override { selection = rect; }
  void resizeViewSelection(int w, int h) override { resized = CropRect{0, 0, w, h}; }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void focusControl(int id) override { focus = id; }
  // On Cancel the references keep their values and false is returned. On OK, dialogSize and
  // dialogThreshold (5 and 10 unless changed) are written through.
  bool runNoiseFilterDialog(int& size, int& threshold) override {
    if (!dialogOk) return false;
    size = dialogSize;
    threshold = dialogThreshold;
    return true;
  }
  // As with the noise dialog: Cancel leaves `colour` alone, and OK hands over `chosen` ({1, 2,
  // 3}).
  bool chooseColour(Rgb& colour) override {
    if (!colourOk) return false;
    colour = chosen;
    return true;
  }

  // Only applySettings, applyCrop, applyManualRectangle and openCurrentFile push here, so an empty
  // vector means nothing was processed.
  std::vector<std::string> calls;
  std::vector<std::string> messages;
  bool manualValid = false;
  int width = 640;
  int height = 480;
  CroppingMode mode = CroppingMode::kAuto;
  // The -1 rectangles show whether the model ever set or resized a selection.
  CropRect selection{-1, -1, -1, -1};
  CropRect resized{-1, -1, -1, -1};
  // 0 means no focus request has been seen. Tests reset it to 0 before checking whether a step
  // moved the focus.
  int focus = 0;
  bool dialogOk = true;
  int dialogSize = 5;
  int dialogThreshold = 10;
  bool colourOk = true;
  Rgb chosen{1, 2, 3};
};

class PanelModelTest : public ::testing::Test {
 protected:
  // `model` is declared after `settings` and `host`, so both exist when it binds to them.
  // imageSeen is set to 1 so rectangle edits are processed unless a test clears it.
  PanelModelTest() : model(settings, host) { settings.imageSeen = 1; }
  // Types `text` into the edit and leaves it.
  void leave(int id, const std::string& text) {
    // The text is only checked when the edit is left, so setText alone changes no setting.
    model.setText(id, text);
    model.editLeft(id);
  }
  // Enter runs its own checks and limits, and moves the focus when the value is accepted.
  void enter(int id, const std::string& text) {
    model.setText(id, text);
    model.enterPressed(id);
  }
  CropSettings settings;
  RecordingHost host;
  PanelModel model{settings, host};
};

// Leaving the X edit is checked against the image width of 640: 600 + 50 = 650 reaches past the
// right edge, so the value and the edit's text go back to 10, kSelectionInside is shown and
// nothing is processed; 590 + 50 = 640 ends exactly on the edge and is accepted.
TEST_F(PanelModelTest, AnXOutsideTheImageIsRefusedAndPutBack) {
  settings.cropX = 10;
  settings.cropWidth = 50;
  model.show();
  leave(kCropXEdit, "600");
  EXPECT_EQ(settings.cropX, 10);
  EXPECT_EQ(model.text(kCropXEdit), "10");
  EXPECT_EQ(host.messages, std::vector<std::string>{kSelectionInside});
  EXPECT_TRUE(host.calls.empty());

  // This second leave is accepted. The selection's y and height of 1 are the settings' starting
  // cropY and cropHeight.
  leave(kCropXEdit, "590");
  EXPECT_EQ(settings.cropX, 590);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyManualRectangle"});
  EXPECT_EQ(host.selection, (CropRect{590, 1, 50, 1}));
}

// With imageSeen 0 the value is still stored, but no processing is asked of the host.
TEST_F(PanelModelTest, ARectangleIsProcessedOnlyOnceAnImageWasSeen) {
  settings.imageSeen = 0;
  leave(kCropXEdit, "5");
  EXPECT_EQ(settings.cropX, 5);
  EXPECT_TRUE(host.calls.empty());
}

// A zero width is refused both ways, and the width keeps its starting value of 1. On Enter a
// refused value leaves the focus in place, while an accepted one (30) moves it on to the height
// edit.
TEST_F(PanelModelTest, AZeroWidthIsRefusedOnLeavingAndOnEnter) {
  leave(kCropWidthEdit, "0");
  EXPECT_EQ(settings.cropWidth, 1);
  EXPECT_EQ(host.messages.back(), kCropWidthZero);
  host.focus = 0;
  enter(kCropWidthEdit, "0");
  EXPECT_EQ(host.messages.back(), kCropWidthZero);
  EXPECT_EQ(host.focus, 0);  // the focus stays
  enter(kCropWidthEdit, "30");
  EXPECT_EQ(host.focus, kCropHeightEdit);
}

// Text that does not parse as an integer restores the old value and text, and sends the focus back
// to the edit. "12,5" uses a comma, which the real parser rejects with its own message.
TEST_F(PanelModelTest, TextThatIsNotANumberKeepsThePreviousValue) {
  leave(kCropYEdit, "ten");
  EXPECT_EQ(host.messages, std::vector<std::string>{kEnterInteger});
  EXPECT_EQ(settings.cropY, 1);
  EXPECT_EQ(model.text(kCropYEdit), "1");
  EXPECT_EQ(host.focus, kCropYEdit);
  leave(kRotationEdit, "12,5");
  EXPECT_EQ(host.messages.back(), kEnterNumber);
  EXPECT_EQ(settings.rotationDegree, 0.0f);
}

// Each row gives the Fixed Size state, whether the width is confirmed with Enter or by leaving,
// the typed text, the width expected afterwards and the message expected.
struct FixedCase {
  bool fixedSize;
  bool enter;
  std::string text;
  int expected;
  const char* message;  // nullptr: accepted
};
void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << (c.enter ? "Enter" : "leave") << " with Fixed Size " << (c.fixedSize ? "on" : "off")
      << ": " << c.text;
}
class FixedWidthChecks : public PanelModelTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedWidthChecks, FollowTheLimitsOfLeavingAndEnter) {
  const FixedCase& c = GetParam();
  settings.fixedSize = c.fixedSize ? 1 : 0;
  // 7 is the value in force before typing, so any refused row expects 7.
  settings.fixedWidth = 7;
  model.show();
  if (c.enter)
    enter(kFixedWidthEdit, c.text);
  else
    leave(kFixedWidthEdit, c.text);
  EXPECT_EQ(settings.fixedWidth, c.expected);
  if (c.message)
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
  else
    EXPECT_TRUE(host.messages.empty());
}

// Leaving accepts 5000 with Fixed Size on and 50000 with it off, but refuses 10001 with it on.
// Enter refuses 5000 (on) and 4001 (off) with its own message. -1 is refused as kFixedWidthZero,
// yet 0 is accepted on leaving.
INSTANTIATE_TEST_SUITE_P(Table, FixedWidthChecks,
                         ::testing::Values(FixedCase{true, false, "5000", 5000, nullptr},
                                           FixedCase{true, true, "5000", 7, kFixedWidthLargeEnter},
                                           FixedCase{false, false, "50000", 50000, nullptr},
                                           FixedCase{false, true, "4001", 7, kFixedWidthLargeEnter},
                                           FixedCase{true, false, "10001", 7, kFixedWidthLarge},
                                           FixedCase{true, false, "-1", 7, kFixedWidthZero},
                                           FixedCase{true, false, "0", 0, nullptr}));

// The bounds ±10000 are inclusive, and 10000.5 is refused. Each accepted change is processed with
// ApplyCrop while the manual rectangle is invalid, which gives two calls in all.
TEST_F(PanelModelTest, RotationLimitsAndProcessingWhenChanged) {
  leave(kRotationEdit, "-10000");
  EXPECT_EQ(settings.rotationDegree, -10000.0f);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyCrop"});
  leave(kRotationEdit, "10000");
  EXPECT_EQ(settings.rotationDegree, 10000.0f);
  leave(kRotationEdit, "10000.5");
  EXPECT_EQ(settings.rotationDegree, 10000.0f);
  EXPECT_EQ(host.messages, std::vector<std::string>{kRotationRange});
  // Unchanged since last applied: nothing more is processed.
  EXPECT_EQ(host.calls.size(), 2u);
  // Once the manual rectangle is valid, a changed rotation is processed with ApplyManualRectangle
  // instead. rotationApplied then holds the angle last processed.
  host.manualValid = true;
  leave(kRotationEdit, "2.5");
  EXPECT_EQ(host.calls.back(), "ApplyManualRectangle");
  EXPECT_FLOAT_EQ(model.rotationApplied(), 2.5f);
}

// The side length's messages depend on the way it is confirmed: leaving with 4001 gives
// kPixelsLarge, and Enter with -3 gives kPixelZeroEnter. An accepted Enter moves the focus to the
// side list.
TEST_F(PanelModelTest, SideLengthMessagesDifferOnLeavingAndOnEnter) {
  leave(kSidePixelEdit, "4001");
  EXPECT_EQ(host.messages.back(), kPixelsLarge);
  enter(kSidePixelEdit, "-3");
  EXPECT_EQ(host.messages.back(), kPixelZeroEnter);
  enter(kSidePixelEdit, "40");
  EXPECT_EQ(host.focus, kSideList);
}

// Enter cycles through the seven manual fields and back to X, and swaps between the two fixed-size
// edits. enterPressed reports whether it handled the key, and it does not for the tolerance edit.
TEST_F(PanelModelTest, EnterMovesTheFocusAroundTheManualFields) {
  const std::vector<std::pair<int, int>> order = {{kCropXEdit, kCropYEdit},
                                                  {kCropYEdit, kCropWidthEdit},
                                                  {kCropWidthEdit, kCropHeightEdit},
                                                  {kCropHeightEdit, kRatioWidthEdit},
                                                  {kRatioWidthEdit, kRatioHeightEdit},
                                                  {kRatioHeightEdit, kRotationEdit},
                                                  {kRotationEdit, kCropXEdit},
                                                  {kFixedWidthEdit, kFixedHeightEdit},
                                                  {kFixedHeightEdit, kFixedWidthEdit}};
  for (const auto& [from, to] : order) {
    EXPECT_TRUE(model.enterPressed(from));
    EXPECT_EQ(host.focus, to) << from;
  }
  EXPECT_FALSE(model.enterPressed(kToleranceEdit));
}

// With unit 0 the spin tops out at 100. With unit 1 it reaches 1000 outward, but inward it is
// capped by the limit set here (37). Each of the four choices is processed with ApplySettings.
TEST_F(PanelModelTest, TheCutSpinFollowsUnitAndDirection) {
  model.setInwardCutLimit(37);
  model.cutUnitSelected(0);
  EXPECT_EQ(model.cutSpinRange().high, 100);
  model.cutDirectionClicked(CutDirection::kOutward);
  model.cutUnitSelected(1);
  EXPECT_EQ(model.cutSpinRange().high, 1000);
  model.cutDirectionClicked(CutDirection::kInward);
  EXPECT_EQ(model.cutSpinRange().high, 37);
  EXPECT_EQ(settings.cutDirection, CutDirection::kInward);
  EXPECT_EQ(host.calls.size(), 4u);  // each processes with ApplySettings
}

// Moving from Manual to Auto reopens the image once. A click on the mode already chosen sends
// nothing. In Auto the tolerance is enabled and the rectangle fields are not.
TEST_F(PanelModelTest, AutoCropTwiceReloadsOnlyOnce) {
  host.mode = CroppingMode::kManual;
  settings.croppingMode = CroppingMode::kManual;
  model.croppingModeClicked(CroppingMode::kAuto);
  model.croppingModeClicked(CroppingMode::kAuto);
  EXPECT_EQ(host.calls, std::vector<std::string>{"OpenImage"});
  EXPECT_EQ(settings.croppingMode, CroppingMode::kAuto);
  EXPECT_TRUE(model.enables().enabled(kToleranceEdit));
  EXPECT_FALSE(model.enables().enabled(kCropXEdit));
}

// Straighten By applies the settings only when the choice changes, and
// stays enabled in Manual Crop, as Auto Rotation does.
TEST_F(PanelModelTest, StraightenByIsAppliedWhenItChanges) {
  // Picking 1 a second time sends nothing, and 7 leaves the choice at 1 without a call, so only
  // one ApplySettings is sent.
  model.straightenBySelected(1);
  model.straightenBySelected(1);
  model.straightenBySelected(7);
  EXPECT_EQ(settings.straightenBy, 1);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplySettings"});
  model.croppingModeClicked(CroppingMode::kManual);
  EXPECT_TRUE(model.enables().enabled(kStraightenByList));
}

TEST_F(PanelModelTest, ClearingFixedSizeLeavesTheFillColourEnabled) {
  // The fill colour button stays enabled whether Fixed Size is set or cleared. The size radio and
  // the width edit follow the check.
  model.fixedSizeClicked(true);
  EXPECT_TRUE(model.enables().enabled(kFillColorButton));
  model.fixedSizeClicked(false);
  EXPECT_TRUE(model.enables().enabled(kFillColorButton));
  EXPECT_FALSE(model.enables().enabled(kSizeWidthHeightRadio));
  EXPECT_FALSE(model.enables().enabled(kFixedWidthEdit));
  // Set without a size: nothing; cleared: the crop again.
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyCrop"});
}

// With edgeType kTop the typed amount lands only in cutTop. The value is not processed until the
// additive button sends ApplySettings.
TEST_F(PanelModelTest, ATypedCutValueIsDistributedButNotProcessed) {
  settings.edgeType = EdgeType::kTop;
  leave(kCutValueEdit, "30");
  EXPECT_EQ(settings.cutTop, 30);
  EXPECT_EQ(settings.cutLeft, 0);
  EXPECT_TRUE(host.calls.empty());
  model.additiveClicked();
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplySettings"});
}

// Values above 100 are brought down to 100 in both the setting and the edit's text, with no
// message.
TEST_F(PanelModelTest, ToleranceIsNormalisedSilently) {
  leave(kToleranceEdit, "150");
  EXPECT_EQ(settings.tolerance, 100);
  EXPECT_EQ(model.text(kToleranceEdit), "100");
  EXPECT_TRUE(host.messages.empty());
}

// Moving the spin writes its edit's text and applies. gather then reads the edits back, so the
// returned settings carry 21.
TEST_F(PanelModelTest, ASpinWritesItsEditAndTheGatherTakesIt) {
  model.spinMoved(kToleranceSpin, 21);
  EXPECT_EQ(model.text(kToleranceEdit), "21");
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplySettings"});
  EXPECT_EQ(model.gather().tolerance, 21);
}

// A 1:2 ratio on a width of 300 asks for a height of 600. The image is only 480 high, so the
// height ends at 480 and the view's selection is resized to the resulting width. A zero ratio
// height is refused and 2.0 is kept.
TEST_F(PanelModelTest, FixedRatioFitsTheRectangleAndTheSelection) {
  settings.cropX = 0;
  settings.cropY = 0;
  settings.cropWidth = 300;
  settings.cropHeight = 100;
  settings.fixedRatioWidth = 1.0f;
  settings.fixedRatioHeight = 2.0f;
  model.show();
  model.fixedRatioClicked(true);
  EXPECT_EQ(settings.cropHeight, 600 > 480 ? 480 : 600);
  EXPECT_EQ(host.resized.width, settings.cropWidth);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyManualRectangle"});
  EXPECT_TRUE(model.enables().enabled(kRatioWidthEdit));
  leave(kRatioHeightEdit, "0");
  EXPECT_EQ(host.messages, std::vector<std::string>{kRatioHeightZero});
  EXPECT_EQ(settings.fixedRatioHeight, 2.0f);
  model.fixedRatioClicked(false);
  EXPECT_FALSE(model.enables().enabled(kRatioWidthEdit));
}

// Cancelled dialogs change nothing, leaving filterSize at 3 and the frame colour white. Accepted
// ones take the host's 5/10 and {1, 2, 3}, and each sends one ApplySettings.
TEST_F(PanelModelTest, DialogsHandOverOnlyOnOk) {
  host.dialogOk = false;
  model.noiseFilteringClicked();
  EXPECT_EQ(settings.filterSize, 3);
  EXPECT_TRUE(host.calls.empty());
  host.dialogOk = true;
  model.noiseFilteringClicked();
  EXPECT_EQ(settings.filterSize, 5);
  EXPECT_EQ(settings.noiseThreshold, 10);
  host.colourOk = false;
  model.colourButtonClicked(kFrameColorButton);
  EXPECT_EQ(settings.frameColor, (Rgb{255, 255, 255}));
  host.colourOk = true;
  model.colourButtonClicked(kFrameColorButton);
  EXPECT_EQ(settings.frameColor, (Rgb{1, 2, 3}));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ApplySettings", "ApplySettings"}));
}

// Choosing the side-length mode clears fillColorCheck, enables the side edit, disables the fixed
// width edit and processes the crop. Going back to width-and-height sets fillColorCheck to 1
// again.
TEST_F(PanelModelTest, TheSideLengthRadioClearsFillColorCheck) {
  settings.fixedSize = 1;
  model.sizeModeClicked(SizeMode::kOneSide);
  EXPECT_EQ(settings.fillColorCheck, 0);
  EXPECT_EQ(settings.sizeMode, SizeMode::kOneSide);
  EXPECT_TRUE(model.enables().enabled(kSidePixelEdit));
  EXPECT_FALSE(model.enables().enabled(kFixedWidthEdit));
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyCrop"});
  model.sizeModeClicked(SizeMode::kWidthHeight);
  EXPECT_EQ(settings.fillColorCheck, 1);
}

// Surrounding spaces and a sign are allowed, but trailing letters, empty text and 99999999999
// (beyond int) give no value. Reals accept exponent form and refuse "nan". formatReal drops
// trailing zeros: 4/3 gives "1.33333" and -12.25 gives "-12.25".
TEST(PanelEdits, ParseIntegersAndRealsStrictly) {
  EXPECT_EQ(parseInteger(" 12 "), 12);
  EXPECT_EQ(parseInteger("-7"), -7);
  EXPECT_FALSE(parseInteger("12abc"));
  EXPECT_FALSE(parseInteger(""));
  EXPECT_FALSE(parseInteger("99999999999"));
  EXPECT_EQ(parseReal("1.5"), 1.5f);
  EXPECT_EQ(parseReal("-1e2"), -100.0f);
  EXPECT_FALSE(parseReal("nan"));
  EXPECT_FALSE(parseReal("1.5x"));
  EXPECT_EQ(formatReal(4.0f / 3.0f), "1.33333");
  EXPECT_EQ(formatReal(-12.25f), "-12.25");
}

}  // namespace
}  // namespace trimlet
