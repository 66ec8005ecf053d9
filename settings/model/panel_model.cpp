// The crop settings panel without its widgets (see panel_model.h).
#include "settings/model/panel_model.h"

#include <cstdint>
#include <cstring>

#include "engine/settings/real_number.h"
#include "engine/settings/setting_table.h"
#include "settings/model/panel_ids.h"
#include "settings/model/panel_messages.h"
#include "settings/model/panel_steps.h"

namespace trimlet {

namespace {

using namespace panel;

enum class Checked { kNotANumber, kRefused, kAccepted };

// Where Enter moves the focus after an accepted value.
int nextFocus(int id) {
  // Enter moves through the manual edits X, Y, W, H, ratio W, ratio H, rotation and back to X. It
  // toggles between fixed W and fixed H, and goes from the side pixel edit to its list. A result
  // of 0 means Enter is not handled.
  switch (id) {
    case kCropXEdit: return kCropYEdit;
    case kCropYEdit: return kCropWidthEdit;
    case kCropWidthEdit: return kCropHeightEdit;
    case kCropHeightEdit: return kRatioWidthEdit;
    case kRatioWidthEdit: return kRatioHeightEdit;
    case kRatioHeightEdit: return kRotationEdit;
    case kRotationEdit: return kCropXEdit;
    case kFixedWidthEdit: return kFixedHeightEdit;
    case kFixedHeightEdit: return kFixedWidthEdit;
    case kSidePixelEdit: return kSideList;
    default: return 0;
  }
}

// Widens to 64 bits so start + size cannot overflow int. For example, start 2000000000 with size
// 2000000000 still compares correctly.
bool beyond(int start, int size, int limit) { return int64_t(start) + size > limit; }

// The top of a field's stored range, as the settings table states it.
int storedHigh(const char* field) {
  // Finds the field's row by name. An unknown field yields 0, so any positive value then counts as
  // above the range.
  for (const SettingRow& row : settingTable())
    if (std::strcmp(row.field, field) == 0) return row.high;
  return 0;
}

// Enter in a fixed-size edit accepts less than the stored range.
constexpr int kFixedSizeEnterHigh = 4000;

}  // namespace

// rotationApplied_ starts at the stored rotation, so leaving the rotation edit re-applies only
// once the value has changed. show() fills every edit's text from the settings.
PanelModel::PanelModel(CropSettings& settings, PanelHost& host)
    : settings_(settings), host_(host), rotationApplied_(settings.rotationDegree) {
  show();
}

const std::string& PanelModel::text(int id) const {
  // Unknown ids get a reference to this static empty string, valid for the program's life; the
  // lookup never inserts into texts_.
  static const std::string kNone;
  auto it = texts_.find(id);
  return it == texts_.end() ? kNone : it->second;
}

void PanelModel::setText(int id, const std::string& text) {
  // Ids that are not panel edits are ignored. Text equal to what is already held is not marked as
  // typed, so commit will not parse it again.
  if (!findPanelEdit(id) || texts_[id] == text) return;
  texts_[id] = text;
  typed_.insert(id);
}

// Parses only the typed edits, in panelEdits order. At the first refused text that edit's text is
// restored from the settings, the message is shown and the edit is focused, and false is returned.
// Edits committed before it keep their new values; later typed edits stay pending.
bool PanelModel::commit() {
  for (const PanelEdit& edit : panelEdits()) {
    if (!typed_.count(edit.id)) continue;
    if (commitEdit(edit, texts_[edit.id], settings_)) {
      typed_.erase(edit.id);
      continue;
    }
    // The id is dropped from typed_ before its text is restored, so the restored text is not
    // committed again.
    typed_.erase(edit.id);
    texts_[edit.id] = editText(edit, settings_);
    host_.showMessage(edit.kind == EditKind::kInteger ? kEnterInteger : kEnterNumber);
    host_.focusControl(edit.id);
    return false;
  }
  return true;
}

void PanelModel::show() {
  // Re-renders every edit from the settings and drops pending typing; any uncommitted text is
  // lost.
  for (const PanelEdit& edit : panelEdits()) texts_[edit.id] = editText(edit, settings_);
  typed_.clear();
}

CropSettings PanelModel::gather() {
  // The result is ignored: a refused text was already reset to its stored value, so the gathered
  // settings hold the last accepted values.
  commit();
  const CropSettings gathered = gatherSettings(settings_);
  show();
  return gathered;
}

void PanelModel::setInwardCutLimit(int limit) {
  // The limit is normalised and stored first, because the spin range is computed from the stored
  // value.
  settings_.inwardCutLimit = normaliseInwardCutLimit(limit);
  cutSpin_ =
      trimlet::cutSpinRange(settings_.cutType, settings_.cutDirection, settings_.inwardCutLimit);
}

void PanelModel::disableAll() { trimlet::disableAll(enables_); }

void PanelModel::enableForMode(CroppingMode mode) {
  trimlet::enableForMode(enables_, mode, settings_);
}

void PanelModel::enableForCurrentImage() { trimlet::enableForCurrentImage(enables_, settings_); }

void PanelModel::initialUpdate(bool noFileChosen) {
  // The order matters: show the texts, reset the cut spin to 0..100, recompute the cut
  // distribution, then set the enables.
  show();
  cutSpin_ = SpinRange{0, 100};
  applyCutDistribution(settings_);
  initialEnables(enables_, settings_, noFileChosen);
}

// --- Checks -----------------------------------------------------------------

const char* PanelModel::check(int id, bool enter) const {
  // Returns a message or nullptr. Without an image (width or height <= 0) only the sign checks of
  // X/Y and W/H apply. With an image 800 wide, cropX 700 and cropWidth 200 give 900 > 800, which
  // returns kSelectionInside.
  const CropSettings& f = settings_;
  const int w = host_.imageWidth();
  const int h = host_.imageHeight();
  const bool image = w > 0 && h > 0;
  switch (id) {
    case kCropXEdit:
      return f.cropX < 0 || (image && beyond(f.cropX, f.cropWidth, w)) ? kSelectionInside : nullptr;
    case kCropYEdit:
      return f.cropY < 0 || (image && beyond(f.cropY, f.cropHeight, h)) ? kSelectionInside
                                                                        : nullptr;
    case kCropWidthEdit:
      if (f.cropWidth <= 0) return kCropWidthZero;
      return image && beyond(f.cropX, f.cropWidth, w) ? kSelectionInside : nullptr;
    case kCropHeightEdit:
      if (f.cropHeight <= 0) return kCropHeightZero;
      return image && beyond(f.cropY, f.cropHeight, h) ? kSelectionInside : nullptr;
    case kRatioWidthEdit: return f.fixedRatioWidth > 0 ? nullptr : kRatioWidthZero;
    case kRatioHeightEdit: return f.fixedRatioHeight > 0 ? nullptr : kRatioHeightZero;
    case kRotationEdit:
      // What the store would clamp is out of range (a value that is not a
      // number among it).
      return clampRotationForStore(f.rotationDegree) != f.rotationDegree ? kRotationRange : nullptr;
    case kFixedWidthEdit:
    case kFixedHeightEdit: {
      const bool width = id == kFixedWidthEdit;
      const int value = width ? f.fixedWidth : f.fixedHeight;
      // On leaving, fixed W/H are not checked while FixedSize is off, but Enter always checks
      // them. A value of 0 passes, since only negative values are refused.
      if (!enter && f.fixedSize == 0) return nullptr;
      if (value < 0) return width ? kFixedWidthZero : kFixedHeightZero;
      // Enter caps at 4000; leaving caps at the table's stored high.
      if (enter && value > kFixedSizeEnterHigh)
        return width ? kFixedWidthLargeEnter : kFixedHeightLargeEnter;
      if (!enter && value > storedHigh(width ? "fixedWidth" : "fixedHeight"))
        return width ? kFixedWidthLarge : kFixedHeightLarge;
      return nullptr;
    }
    case kSidePixelEdit:
      // The side pixel edit is checked whatever FixedSize says; Enter only changes which message
      // is shown.
      if (f.sidePixel < 0) return enter ? kPixelZeroEnter : kPixelsZero;
      if (f.sidePixel > storedHigh("sidePixel")) return enter ? kPixelLargeEnter : kPixelsLarge;
      return nullptr;
    default: return nullptr;
  }
}

bool PanelModel::commitAndCheck(int id, bool enter) {
  const PanelEdit* edit = findPanelEdit(id);
  // The snapshot lets a refused check roll back only this edit's field. Other fields written by
  // the same commit keep their new values.
  CropSettings before = settings_;
  if (!commit()) return false;
  const char* message = check(id, enter);
  if (message == nullptr) return true;
  if (edit->kind == EditKind::kInteger)
    *edit->integer(settings_) = *edit->integer(before);
  else
    *edit->real(settings_) = *edit->real(before);
  show();
  host_.showMessage(message);
  return false;
}

// --- Notifications ------------------------------------------------------------

void PanelModel::croppingModeClicked(CroppingMode mode) {
  // Clicking the mode the view already shows does nothing.
  if (host_.viewMode() == mode) return;
  settings_.croppingMode = mode;
  if (!commit()) return;
  host_.setViewMode(mode);
  enableForMode(mode);
  host_.openCurrentFile();
}

void PanelModel::editLeft(int id) {
  const CropSettings& f = settings_;
  switch (id) {
    case kCropXEdit:
    case kCropYEdit:
    case kCropWidthEdit:
    case kCropHeightEdit: {
      if (!commitAndCheck(id, false)) return;
      const int w = host_.imageWidth();
      const int h = host_.imageHeight();
      // The selection is pushed to the view only when it lies wholly inside the image and the
      // panel is shown. For example, an 800x600 image with X 100, Y 50, W 300, H 200 is applied.
      if (f.cropX >= 0 && f.cropY >= 0 && !beyond(f.cropX, f.cropWidth, w) &&
          !beyond(f.cropY, f.cropHeight, h) && shown()) {
        host_.applyManualRectangle();
        host_.setViewSelection(CropRect{f.cropX, f.cropY, f.cropWidth, f.cropHeight});
      }
      return;
    }
    case kRatioWidthEdit:
    case kRatioHeightEdit:
      // The rectangle is fitted to the ratio only while Fixed Ratio is on.
      if (commitAndCheck(id, false) && f.fixedRatio != 0) fitRatioAndApply();
      return;
    case kRotationEdit: {
      const CropSettings before = settings_;
      if (!commit()) return;
      // A refused rotation is rolled back and reported, but the code still goes on to compare it
      // with the last applied value.
      if (check(id, false) != nullptr) {
        settings_.rotationDegree = before.rotationDegree;
        show();
        host_.showMessage(kRotationRange);
      }
      // Applies only when the shown rotation differs from the last applied one. It uses the manual
      // rectangle when the host holds a valid one, and otherwise runs the crop.
      if (shown() && f.rotationDegree != rotationApplied_) {
        rotationApplied_ = f.rotationDegree;
        if (host_.manualRectValid())
          host_.applyManualRectangle();
        else
          host_.applyCrop();
      }
      show();
      return;
    }
    case kToleranceEdit:
      if (!commit()) return;
      // An out-of-range tolerance is normalised rather than refused.
      settings_.tolerance = normaliseTolerance(settings_.tolerance);
      show();
      return;
    case kCutValueEdit:
      if (!commit()) return;
      // The cut value is normalised against the unit, the direction and the inward limit, and the
      // distribution is then recomputed from it.
      settings_.cutValue = normaliseCutValue(settings_.cutValue, settings_.cutType,
                                             settings_.cutDirection, settings_.inwardCutLimit);
      applyCutDistribution(settings_);
      show();
      return;
    case kFixedWidthEdit:
    case kFixedHeightEdit:
      if (!commitAndCheck(id, false)) return;
      // Zero sizes pass the check but are not applied; both sizes must be positive.
      if (shown() && f.fixedSize != 0 && f.fixedWidth > 0 && f.fixedHeight > 0) host_.applyCrop();
      return;
    case kSidePixelEdit:
      if (!commitAndCheck(id, false)) return;
      if (shown() && f.fixedSize != 0 && f.sidePixel > 0) host_.applyCrop();
      return;
    default: return;
  }
}

bool PanelModel::enterPressed(int id) {
  const int next = nextFocus(id);
  // Returns true for every edit that has a next focus, even when the check fails and the focus
  // stays put. False leaves the Enter key to the caller.
  if (next == 0) return false;
  if (commitAndCheck(id, true)) host_.focusControl(next);
  return true;
}

void PanelModel::fitRatioAndApply() {
  const int w = host_.imageWidth();
  const int h = host_.imageHeight();
  if (w <= 0 || h <= 0) return;  // no image to fit the rectangle into
  CropSettings& f = settings_;
  const CropRect fitted = fitToFixedRatio(CropRect{f.cropX, f.cropY, f.cropWidth, f.cropHeight},
                                          f.fixedRatioWidth, f.fixedRatioHeight, w, h);
  // Only the size is taken from the fitted rectangle; cropX and cropY are kept.
  f.cropWidth = fitted.width;
  f.cropHeight = fitted.height;
  show();
  host_.resizeViewSelection(f.cropWidth, f.cropHeight);
  host_.applyManualRectangle();
}

void PanelModel::fixedRatioClicked(bool on) {
  // The flag is stored before commit. The ratio edits are switched here directly rather than
  // through enableForMode.
  settings_.fixedRatio = on ? 1 : 0;
  if (!commit()) return;
  enables_.set(kRatioWidthEdit, on);
  enables_.set(kRatioHeightEdit, on);
  if (on) fitRatioAndApply();
}

void PanelModel::flipClicked(int id, bool on) {
  (id == kFlipHorizontalCheck ? settings_.flipHorizontal : settings_.flipVertical) = on ? 1 : 0;
  if (!commit()) return;
  host_.applyCrop();
}

void PanelModel::hiddenCheckClicked(int id, bool on) {
  (id == kAutoRotationCheck ? settings_.autoRotate : settings_.regularRectangle) = on ? 1 : 0;
  host_.applySettings();
}

void PanelModel::splitPhotosClicked(bool on) {
  settings_.splitPhotos = on ? 1 : 0;
  host_.applySettings();
}

void PanelModel::straightenBySelected(int index) {
  // Only indexes 0 to 2 are taken, and re-selecting the current index does nothing.
  if (index < 0 || index > 2 || index == settings_.straightenBy) return;
  settings_.straightenBy = index;
  host_.applySettings();
}

void PanelModel::albumOptionClicked(int id, bool on) {
  (id == kSplitPagesCheck ? settings_.splitPages : settings_.autoBackground) = on ? 1 : 0;
  host_.applySettings();
}

void PanelModel::colourButtonClicked(int id) {
  // Any other id is ignored. The dialog starts from the current colour, and the colour is written
  // only when the dialog accepts.
  Rgb* target = id == kCropColorButton    ? &settings_.backgroundColor
                : id == kFrameColorButton ? &settings_.frameColor
                : id == kFillColorButton  ? &settings_.canvasColor
                                          : nullptr;
  if (target == nullptr) return;
  Rgb chosen = *target;
  if (!host_.chooseColour(chosen)) return;
  *target = chosen;
  host_.applySettings();
}

void PanelModel::spinMoved(int id, int value) {
  // The spin value reaches the settings only as the buddy edit's typed text, committed at the next
  // commit.
  const int buddy = id == kToleranceSpin ? kToleranceEdit : id == kCutValueSpin ? kCutValueEdit : 0;
  if (buddy == 0) return;
  setText(buddy, std::to_string(value));
  host_.applySettings();
}

bool PanelModel::stepField(int id, int steps) {
  const std::optional<FieldStep> step =
      fieldStep(id, settings_, cutSpin_, host_.imageWidth(), host_.imageHeight());
  // Returns false for an id with no step, zero steps or a disabled control.
  if (!step || steps == 0 || !enables_.enabled(id)) return false;
  const std::string text = steppedText(texts_[id], steps, *step);
  // Tolerance and cut value go through their spins as text. Other edits get the stepped text and
  // then run the same check and apply as leaving the edit.
  if (id == kToleranceEdit || id == kCutValueEdit) {
    spinMoved(id == kToleranceEdit ? kToleranceSpin : kCutValueSpin, *parseInteger(text));
    return true;
  }
  setText(id, text);
  editLeft(id);
  return true;
}

void PanelModel::noiseFilteringClicked() {
  // The dialog edits local copies; the settings change only when it accepts.
  int size = settings_.filterSize;
  int threshold = settings_.noiseThreshold;
  if (!host_.runNoiseFilterDialog(size, threshold)) return;
  settings_.filterSize = size;
  settings_.noiseThreshold = threshold;
  host_.applySettings();
}

void PanelModel::edgeClicked(bool on) {
  settings_.edgeCheck = on ? 1 : 0;
  if (!commit()) return;
  enableEdgeControls(enables_, on);
  if (shown()) host_.applyCrop();
}

void PanelModel::edgeSideSelected(int index) {
  settings_.edgeType = static_cast<EdgeType>(index);
  if (!commit()) return;
  // The cut distribution is recomputed for the new side before the texts are refreshed.
  applyCutDistribution(settings_);
  show();
  host_.applySettings();
}

void PanelModel::cutUnitSelected(int index) {
  // Index 1 is pixels and any other index is percent. Only the spin range changes; the cut value
  // is not normalised here.
  settings_.cutType = index == 1 ? CutType::kPixels : CutType::kPercent;
  cutSpin_ =
      trimlet::cutSpinRange(settings_.cutType, settings_.cutDirection, settings_.inwardCutLimit);
  show();
  host_.applySettings();
}

void PanelModel::cutDirectionClicked(CutDirection direction) {
  settings_.cutDirection = direction;
  // Inward the spin takes the pixel limit whatever the unit; the gather
  // still brings a percent back to 100.
  const CutType unit = direction == CutDirection::kInward ? CutType::kPixels : settings_.cutType;
  cutSpin_ = trimlet::cutSpinRange(unit, direction, settings_.inwardCutLimit);
  host_.applySettings();
}

void PanelModel::additiveClicked() {
  // Toggles between 0 and 1; any nonzero value becomes 0.
  settings_.additive = settings_.additive ? 0 : 1;
  host_.applySettings();
}

// With FixedSize, the crop runs only when both sizes are positive. Without it, the host's manual
// rectangle is used if valid, and otherwise the crop runs.
void PanelModel::processFixedSize() {
  const CropSettings& f = settings_;
  if (f.fixedSize != 0) {
    if (f.fixedWidth > 0 && f.fixedHeight > 0) host_.applyCrop();
  } else if (host_.manualRectValid()) {
    host_.applyManualRectangle();
  } else {
    host_.applyCrop();
  }
}

void PanelModel::fixedSizeClicked(bool on) {
  settings_.fixedSize = on ? 1 : 0;
  if (!commit()) return;
  // The enables are updated before anything is applied.
  enableForFixedSize(enables_, settings_);
  processFixedSize();
}

void PanelModel::sizeModeClicked(SizeMode mode) {
  settings_.sizeMode = mode;
  if (!commit()) return;
  const bool oneSide = mode == SizeMode::kOneSide;
  // Scaling one side leaves no canvas to fill.
  settings_.fillColorCheck = oneSide ? 0 : 1;
  enableSizeFields(enables_, mode);
  // The fill colour button is on in either size mode.
  enables_.set(kFillColorButton, true);
  if (!oneSide) {
    processFixedSize();
  } else if (shown() && settings_.fixedSize != 0 && settings_.sidePixel > 0) {
    host_.applyCrop();
  }
}

void PanelModel::sideSelected(int index) {
  // The side list index is stored, and the texts are refreshed before any apply.
  settings_.selSide = static_cast<SelSide>(index);
  show();
  if (shown() && settings_.fixedSize != 0 && settings_.sidePixel > 0) host_.applyCrop();
}

}  // namespace trimlet
