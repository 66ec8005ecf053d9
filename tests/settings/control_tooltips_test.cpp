// The settings panel's tooltips: each control's from the help of the value
// it edits.
#include <gtest/gtest.h>

#include <string>

#include "engine/settings/setting_table.h"
#include "settings/model/control_tooltips.h"
#include "settings/model/panel_ids.h"

namespace trimlet {
namespace {

struct TipCase {
  int id;
  std::string text;
};
void PrintTo(const TipCase& c, std::ostream* os) { *os << "control " << c.id; }

class ControlTips : public ::testing::TestWithParam<TipCase> {};
TEST_P(ControlTips, SayWhatTheControlDoes) {
  EXPECT_EQ(controlToolTip(GetParam().id), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(
    Panel, ControlTips,
    ::testing::Values(
        TipCase{panel::kToleranceEdit,
                "How far a colour may differ from the crop colour and still be background."},
        // The spin arrows and the edit they step share the text.
        TipCase{panel::kToleranceSpin,
                "How far a colour may differ from the crop colour and still be background."},
        TipCase{panel::kCutValueSpin, "Edge amount, in the unit of Cut Type."},
        TipCase{panel::kFixedWidthEdit, "Width of the fixed size, in pixels."},
        TipCase{panel::kRotationEdit, "Rotation in degrees (Manual Crop)."},
        // A help that already ends a sentence gets no second stop.
        TipCase{panel::kSplitPhotosCheck,
                "Auto Crop: every photo of the page becomes its own result."},
        // Both radios of a choice.
        TipCase{panel::kInwardRadio, "Add a frame around the result, or cut into it."},
        TipCase{panel::kOutwardRadio, "Add a frame around the result, or cut into it."},
        // Colour buttons take their colour's help.
        TipCase{panel::kCropColorButton, "Crop colour: the background that Auto Crop removes."},
        TipCase{panel::kFrameColorButton, "Frame colour: the edge added around the result."},
        TipCase{panel::kFillColorButton, "Fill colour: the canvas around a fixed-size result."},
        // Controls that edit no stored value, and unknown ids, have none.
        TipCase{panel::kNoiseFilteringButton, ""}, TipCase{panel::kAdditiveButton, ""},
        TipCase{0, ""}, TipCase{-1, ""}));

// Every control named in the mapping finds its row: a renamed value in the
// settings table shows up here, not as an empty tooltip in the window.
TEST(ControlTips, EveryMappedControlFindsItsValue) {
  for (int id = 1000; id < 1100; ++id) {
    const auto setting = controlSetting(id);
    if (!setting) continue;
    const std::string name = *setting->name ? setting->name : "Red";
    EXPECT_NE(findSetting(setting->section, name), nullptr) << "control " << id;
    EXPECT_FALSE(controlToolTip(id).empty()) << "control " << id;
  }
}

}  // namespace
}  // namespace trimlet
