// The enabling rules of the crop settings panel (see panel_enable.h).
#include "settings/model/panel_enable.h"

#include "settings/model/panel_ids.h"

namespace trimlet {

using namespace panel;

namespace {

// The edge frame's controls, switched together by EdgeCheck. kEdgeCheck itself is not among them,
// so the check stays clickable while its controls are off.
const std::vector<int> kEdgeControls = {kEdgeSideList, kCutValueEdit,     kCutValueSpin,
                                        kCutUnitList,  kFrameColorButton, kInwardRadio,
                                        kOutwardRadio, kAdditiveButton};

// Writes each listed id in turn; ids not listed keep their state.
void setAll(PanelEnables& enables, const std::vector<int>& ids, bool on) {
  for (int id : ids) enables.set(id, on);
}

}  // namespace

// kOneSide turns the side pixel edit and its list on and W/H off; any other SizeMode does the
// opposite.
void enableSizeFields(PanelEnables& enables, SizeMode sizeMode) {
  const bool sides = sizeMode == SizeMode::kOneSide;
  setAll(enables, {kFixedWidthEdit, kFixedHeightEdit}, !sides);
  setAll(enables, {kSidePixelEdit, kSideList}, sides);
}

// Seeds the map with every panel id as true, so every panel control starts enabled.
PanelEnables::PanelEnables() {
  for (int id : controlIds()) enabled_[id] = true;
}

// An id that is neither a panel id nor ever set reads as disabled.
bool PanelEnables::enabled(int id) const {
  const auto it = enabled_.find(id);
  return it != enabled_.end() && it->second;
}

void PanelEnables::set(int id, bool on) { enabled_[id] = on; }

// A function-local static: it is built on the first call and then shared by every PanelEnables.
const std::vector<int>& PanelEnables::controlIds() {
  static const std::vector<int> ids = {
      kAutoRotationCheck,
      kSplitPhotosCheck,
      kStraightenByList,
      kAutoBackgroundCheck,
      kSplitPagesCheck,
      kCutUnitList,
      kMakeSquareCheck,
      kToleranceEdit,
      kEdgeSideList,
      kCutValueEdit,
      kCropXEdit,
      kCropYEdit,
      kToleranceSpin,
      kCutValueSpin,
      kCropWidthEdit,
      kCropHeightEdit,
      kFlipVerticalCheck,
      kRotationEdit,
      kFixedWidthEdit,
      kFixedHeightEdit,
      kFlipHorizontalCheck,
      kRatioWidthEdit,
      kRatioHeightEdit,
      kFixedRatioCheck,
      kAutoCropRadio,
      kManualCropRadio,
      kEdgeCheck,
      kSidePixelEdit,
      kFixedSizeCheck,
      kFillColorButton,
      kNoiseFilteringButton,
      kInwardRadio,
      kOutwardRadio,
      kFrameColorButton,
      kCropColorButton,
      kAdditiveButton,
      kSideList,
      kSizeWidthHeightRadio,
      kSideLengthRadio,
  };
  return ids;
}

void disableAll(PanelEnables& enables) {
  // Six ids are left alone: auto rotation, make square, split photos, the straighten-by list, auto
  // background and split pages. Every other panel control is switched off.
  for (int id : PanelEnables::controlIds()) {
    if (id != kAutoRotationCheck && id != kMakeSquareCheck && id != kSplitPhotosCheck &&
        id != kStraightenByList && id != kAutoBackgroundCheck && id != kSplitPagesCheck)
      enables.set(id, false);
  }
}

void enableForMode(PanelEnables& enables, CroppingMode croppingMode, const CropSettings& settings) {
  // Any mode other than kAuto counts as manual.
  const bool manual = croppingMode != CroppingMode::kAuto;
  setAll(enables,
         {kCropXEdit, kCropYEdit, kCropWidthEdit, kCropHeightEdit, kFlipHorizontalCheck,
          kFlipVerticalCheck, kFixedRatioCheck, kRotationEdit},
         manual);
  // The ratio edits follow the mode stored in settings, not the croppingMode argument. They are on
  // only with FixedRatio set and that stored mode not kAuto.
  const bool ratio = settings.fixedRatio != 0 && settings.croppingMode != CroppingMode::kAuto;
  setAll(enables, {kRatioWidthEdit, kRatioHeightEdit}, ratio);
  setAll(enables, {kCropColorButton, kNoiseFilteringButton, kToleranceEdit, kToleranceSpin},
         !manual);
}

void enableForCurrentImage(PanelEnables& enables, const CropSettings& settings) {
  setAll(enables, {kAutoCropRadio, kManualCropRadio, kEdgeCheck, kFixedSizeCheck, kFillColorButton},
         true);
  enableForMode(enables, settings.croppingMode, settings);
  // The edge controls are only ever switched on here; with EdgeCheck 0 they keep whatever state
  // they had.
  if (settings.edgeCheck != 0) setAll(enables, kEdgeControls, true);
  if (settings.fixedSize != 0) {
    setAll(enables, {kSizeWidthHeightRadio, kSideLengthRadio}, true);
    enableSizeFields(enables, settings.sizeMode);
  } else {
    setAll(enables,
           {kFixedWidthEdit, kFixedHeightEdit, kSidePixelEdit, kSideList, kSizeWidthHeightRadio,
            kSideLengthRadio},
           false);
  }
}

// The order matters: the size fields are first set by SizeMode and then turned off without
// FixedSize. disableAll runs last, so with no file chosen it overrides every earlier step except
// the six options it spares.
void initialEnables(PanelEnables& enables, const CropSettings& settings, bool noFileChosen) {
  enableForMode(enables, settings.croppingMode, settings);
  enableSizeFields(enables, settings.sizeMode);
  if (settings.edgeCheck == 0) setAll(enables, kEdgeControls, false);
  if (settings.fixedSize == 0) {
    setAll(enables,
           {kSizeWidthHeightRadio, kSideLengthRadio, kSidePixelEdit, kFixedWidthEdit,
            kFixedHeightEdit, kSideList},
           false);
  }
  if (noFileChosen) disableAll(enables);
}

void enableEdgeControls(PanelEnables& enables, bool on) { setAll(enables, kEdgeControls, on); }

// The fill colour button is switched on with FixedSize but never switched off here.
void enableForFixedSize(PanelEnables& enables, const CropSettings& settings) {
  if (settings.fixedSize != 0) {
    setAll(enables, {kSizeWidthHeightRadio, kSideLengthRadio, kFillColorButton}, true);
    enableSizeFields(enables, settings.sizeMode);
  } else {
    setAll(enables,
           {kSizeWidthHeightRadio, kSideLengthRadio, kSidePixelEdit, kFixedWidthEdit,
            kFixedHeightEdit, kSideList},
           false);
  }
}

}  // namespace trimlet
