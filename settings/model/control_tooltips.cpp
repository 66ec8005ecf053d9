// Tooltips of the settings panel's controls (see control_tooltips.h).
#include "settings/model/control_tooltips.h"

#include <cctype>

#include "engine/settings/setting_table.h"
#include "settings/model/panel_ids.h"

namespace trimlet {

namespace {

// One control id paired with the section and value name that control edits; a lookup takes the
// first row whose id matches.
struct ControlRow {
  int id;
  ControlSetting setting;
};

// Section names shared by several rows, so every row of one section points at the same literal.
constexpr const char* kManual = "Manual Crop Info";
constexpr const char* kAuto = "Auto Crop Info";
constexpr const char* kEdge = "Crop Edge Info";
constexpr const char* kFixed = "Fixed Size Info";
constexpr const char* kImage = "Image Option";

// Both radios of one choice, and an edit with its spin, carry the same setting and so share one
// tooltip. A colour button has an empty name. The Noise Filtering and Additive buttons have no
// row, so for them controlSetting gives nothing.
const ControlRow kControls[] = {
    {panel::kManualCropRadio, {kManual, "Cropping Mode"}},
    {panel::kAutoCropRadio, {kManual, "Cropping Mode"}},
    {panel::kCropXEdit, {kManual, "CropX"}},
    {panel::kCropYEdit, {kManual, "CropY"}},
    {panel::kCropWidthEdit, {kManual, "CropWidth"}},
    {panel::kCropHeightEdit, {kManual, "CropHeight"}},
    {panel::kFixedRatioCheck, {kManual, "Fixed Ratio"}},
    {panel::kRatioWidthEdit, {kManual, "FixedRatio Width"}},
    {panel::kRatioHeightEdit, {kManual, "FixedRatio Height"}},
    {panel::kMakeSquareCheck, {kImage, "Regular Rectangle"}},
    {panel::kAutoRotationCheck, {kImage, "Auto Rotate"}},
    {panel::kFlipHorizontalCheck, {kManual, "FlipHorizontal"}},
    {panel::kFlipVerticalCheck, {kManual, "FlipVertical"}},
    {panel::kRotationEdit, {kManual, "Rotation Degree"}},
    {panel::kCropColorButton, {"Background Option", ""}},
    {panel::kToleranceEdit, {kAuto, "Tolerance"}},
    {panel::kToleranceSpin, {kAuto, "Tolerance"}},
    {panel::kSplitPhotosCheck, {kImage, "Split Photos"}},
    {panel::kEdgeCheck, {kEdge, "Edge Check"}},
    {panel::kEdgeSideList, {kEdge, "Edge Type"}},
    {panel::kCutValueEdit, {kEdge, "Cut Value"}},
    {panel::kCutValueSpin, {kEdge, "Cut Value"}},
    {panel::kCutUnitList, {kEdge, "Cut Type"}},
    {panel::kFrameColorButton, {"Fill Option", ""}},
    {panel::kInwardRadio, {kEdge, "Cut Direction"}},
    {panel::kOutwardRadio, {kEdge, "Cut Direction"}},
    {panel::kFixedSizeCheck, {kFixed, "Fixed Size"}},
    {panel::kSizeWidthHeightRadio, {kFixed, "Size Mode"}},
    {panel::kFixedWidthEdit, {kFixed, "Fixed Width"}},
    {panel::kFixedHeightEdit, {kFixed, "Fixed Height"}},
    {panel::kSideLengthRadio, {kFixed, "Size Mode"}},
    {panel::kSideList, {kFixed, "Sel Side"}},
    {panel::kSidePixelEdit, {kFixed, "Side Pixel"}},
    {panel::kFillColorButton, {"FixedColor Option", ""}},
};

}  // namespace

// A linear scan over kControls; an id with no row, known or not, gives std::nullopt.
std::optional<ControlSetting> controlSetting(int controlId) {
  for (const ControlRow& row : kControls)
    if (row.id == controlId) return row.setting;
  return std::nullopt;
}

std::string controlToolTip(int controlId) {
  const std::optional<ControlSetting> setting = controlSetting(controlId);
  if (!setting) return std::string();
  // A colour row answers for any of its components.
  const std::string name = *setting->name ? setting->name : "Red";
  const SettingRow* row = findSetting(setting->section, name);
  // A missing row, a null help or an empty help gives an empty tooltip; the empty check also keeps
  // text[0] and text.back() below within the string.
  if (!row || !row->help || !*row->help) return std::string();
  std::string text = row->help;
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  // "how far a colour may differ" becomes "How far a colour may differ."; text that already ends
  // in '.' gets no second one.
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace trimlet
