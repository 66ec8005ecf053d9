// The number fields stepped by the keys and the wheel: the steps and ranges,
// the stepped texts, and how a step is applied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/model/panel_ids.h"
#include "settings/model/panel_model.h"
#include "settings/model/panel_steps.h"

namespace trimlet {
namespace {

using namespace panel;

// `steps` is signed: negative steps go down, and ±10 stands for a page key, as page_up shows.
// `name` becomes the test's name.
struct StepCase {
  const char* name;
  std::string text;
  int steps;
  FieldStep step;
  std::string expected;
};

class SteppedText : public testing::TestWithParam<StepCase> {};

TEST_P(SteppedText, MovesWithinTheRange) {
  const StepCase& c = GetParam();
  EXPECT_EQ(steppedText(c.text, c.steps, c.step), c.expected)
      << "'" << c.text << "' by " << c.steps;
}

// The first three members are the step, the low end and the high end: whole steps over 0..100,
// tenths over ±10000, and whole steps from 1 to 10000. The fourth is set for the two fields whose
// cases keep decimals.
const FieldStep kPercent{1, 0, 100, false};
const FieldStep kDegrees{0.1, -10000, 10000, true};
const FieldStep kRatio{1, 1, 10000, true};

// Text that is not a number starts from the low end, so "abc" + 1 gives 1 and "" - 1 is clamped to
// 0. A value above the top is not pulled down by a step up (150 stays 150), but a step down clamps
// it to 100 rather than 149. 0.2 + 0.1 is printed as "0.3", and 1.5 - 1 is clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, SteppedText,
    testing::Values(StepCase{"up", "20", 1, kPercent, "21"},
                    StepCase{"down", "20", -1, kPercent, "19"},
                    StepCase{"page_up", "20", 10, kPercent, "30"},
                    StepCase{"stops_at_the_top", "95", 10, kPercent, "100"},
                    StepCase{"stops_at_the_bottom", "0", -1, kPercent, "0"},
                    StepCase{"spaces_and_sign", " +7 ", 1, kPercent, "8"},
                    StepCase{"not_a_number_starts_low", "abc", 1, kPercent, "1"},
                    StepCase{"empty_starts_low", "", -1, kPercent, "0"},
                    StepCase{"beyond_the_top_not_pulled_back_up", "150", 1, kPercent, "150"},
                    StepCase{"beyond_the_top_steps_down_into_range", "150", -1, kPercent, "100"},
                    StepCase{"tenths_of_a_degree", "0", 1, kDegrees, "0.1"},
                    StepCase{"no_binary_dust", "0.2", 1, kDegrees, "0.3"},
                    StepCase{"below_zero", "0", -3, kDegrees, "-0.3"},
                    StepCase{"degree_limit", "10000", 1, kDegrees, "10000"},
                    StepCase{"ratio_keeps_its_fraction", "1.5", 1, kRatio, "2.5"},
                    StepCase{"ratio_never_below_one", "1.5", -1, kRatio, "1"}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Each top keeps the rectangle inside the 640 x 480 image: x up to 640 - 100 = 540 and y up to 480
// - 50 = 430. The width can reach 640 - 10 = 630 and the height 480 - 20 = 460, with width's low
// end at 1. The cut value takes the range passed in, and controls that are not stepped fields
// return no step.
TEST(FieldStep, RectangleStaysInsideTheImage) {
  CropSettings s;
  s.cropX = 10;
  s.cropY = 20;
  s.cropWidth = 100;
  s.cropHeight = 50;
  const SpinRange cut{0, 30};
  EXPECT_EQ(fieldStep(kCropXEdit, s, cut, 640, 480)->high, 540);
  EXPECT_EQ(fieldStep(kCropYEdit, s, cut, 640, 480)->high, 430);
  EXPECT_EQ(fieldStep(kCropWidthEdit, s, cut, 640, 480)->high, 630);
  EXPECT_EQ(fieldStep(kCropWidthEdit, s, cut, 640, 480)->low, 1);
  EXPECT_EQ(fieldStep(kCropHeightEdit, s, cut, 640, 480)->high, 460);
  // Without an image there is no top to keep to.
  EXPECT_GT(fieldStep(kCropXEdit, s, cut, 0, 0)->high, 1e9);
  EXPECT_EQ(fieldStep(kCutValueEdit, s, cut, 640, 480)->high, 30);
  EXPECT_DOUBLE_EQ(fieldStep(kRotationEdit, s, cut, 640, 480)->step, 0.1);
  EXPECT_FALSE(fieldStep(kFixedSizeCheck, s, cut, 640, 480).has_value());
  EXPECT_FALSE(fieldStep(kToleranceSpin, s, cut, 640, 480).has_value());
}

// What the panel asks of the program when a field is stepped.
class CallLog : public PanelHost {
 public:
  // The host always reports a valid rectangle in Manual mode on a 640 x 480 image. Only processing
  // requests, messages and the view's selection are recorded.
  void applySettings() override { calls.push_back("ApplySettings"); }
  void applyCrop() override { calls.push_back("ApplyCrop"); }
  void applyManualRectangle() override { calls.push_back("ApplyManualRectangle"); }
  void openCurrentFile() override {}
  bool manualRectValid() const override { return true; }
  int imageWidth() const override { return 640; }
  int imageHeight() const override { return 480; }
  CroppingMode viewMode() const override { return CroppingMode::kManual; }
  void setViewMode(CroppingMode) override {}
  void setViewSelection(const CropRect& rect) override { selection = rect; }
  void resizeViewSelection(int, int) override {}
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void focusControl(int) override {}
  bool runNoiseFilterDialog(int&, int&) override { return false; }
  bool chooseColour(Rgb&) override { return false; }

  std::vector<std::string> calls;
  std::vector<std::string> messages;
  CropRect selection{-1, -1, -1, -1};
};

class StepField : public testing::Test {
 protected:
  // show() fills the edits from these settings, since a step starts from an edit's text.
  StepField() {
    settings.imageSeen = 1;
    settings.tolerance = 20;
    settings.cropX = 10;
    settings.cropY = 10;
    settings.cropWidth = 100;
    settings.cropHeight = 100;
    model.show();
  }
  CropSettings settings;
  CallLog host;
  PanelModel model{settings, host};
};

// The tolerance steps as its arrows move it: its text, then ApplySettings.
TEST_F(StepField, ToleranceAsItsArrows) {
  EXPECT_TRUE(model.stepField(kToleranceEdit, 1));
  EXPECT_EQ(model.text(kToleranceEdit), "21");
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplySettings"});
  model.gather();
  EXPECT_EQ(settings.tolerance, 21);
}

// A rectangle field is taken as on leaving it: checked, applied, and the
// view's selection follows.
TEST_F(StepField, RectangleAsOnLeaving) {
  // Ten steps down from 100 give 90, which is handled as on leaving: the value is stored, the
  // manual rectangle is applied and the selection follows.
  EXPECT_TRUE(model.stepField(kCropWidthEdit, -10));
  EXPECT_EQ(settings.cropWidth, 90);
  EXPECT_EQ(model.text(kCropWidthEdit), "90");
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyManualRectangle"});
  EXPECT_EQ(host.selection.width, 90);
  EXPECT_TRUE(host.messages.empty());
  // At the image's edge it stops without a complaint.
  settings.cropX = 540;
  settings.cropWidth = 100;
  model.show();
  EXPECT_TRUE(model.stepField(kCropXEdit, 1));
  EXPECT_EQ(settings.cropX, 540);
  EXPECT_TRUE(host.messages.empty());
}

// A step is refused, changing nothing and sending nothing, when the controls are disabled, when
// the control is not a stepped field, or when the count is zero.
TEST_F(StepField, DisabledAndOtherControlsDoNothing) {
  model.disableAll();
  EXPECT_FALSE(model.stepField(kToleranceEdit, 1));
  model.enableForCurrentImage();
  EXPECT_FALSE(model.stepField(kAutoCropRadio, 1));
  EXPECT_FALSE(model.stepField(kToleranceEdit, 0));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(settings.tolerance, 20);
}

}  // namespace
}  // namespace trimlet
