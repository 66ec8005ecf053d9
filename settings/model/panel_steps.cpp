// How the panel's number fields step (see panel_steps.h).
#include "settings/model/panel_steps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/settings/setting_table.h"
#include "settings/model/panel_edits.h"
#include "settings/model/panel_ids.h"
#include "settings/model/panel_model.h"

namespace trimlet {

using namespace panel;

namespace {

// Rotation steps between minus and plus this bound.
constexpr double kRotationLimit = 10000.0;
constexpr double kRatioHigh = 10000.0;

// Looks up the high that the setting table stores for the named field; when no row carries that
// name the field gets INT_MAX, so it has no real top.
int storedHighOf(const char* field) {
  for (const SettingRow& row : settingTable())
    if (std::strcmp(row.field, field) == 0) return row.high;
  return INT_MAX;
}

// The top of a rectangle field: what the image leaves beside the other
// field of its side; no top without an image.
double rectangleTop(int imageSize, int other, int least) {
  // Without an image the top is INT_MAX, which leaves the rectangle field unbounded above.
  if (imageSize <= 0) return INT_MAX;
  // The least keeps the top from falling below the field's bottom: with an 800-pixel-wide image
  // and W 300, X tops at 500; with X at 900, W tops at max(1, -100) = 1.
  return std::max<double>(least, static_cast<double>(imageSize) - other);
}

}  // namespace

std::optional<FieldStep> fieldStep(int id, const CropSettings& s, SpinRange cutSpin, int imageWidth,
                                   int imageHeight) {
  switch (id) {
    case kCropXEdit: return FieldStep{1, 0, rectangleTop(imageWidth, s.cropWidth, 0), false};
    case kCropYEdit: return FieldStep{1, 0, rectangleTop(imageHeight, s.cropHeight, 0), false};
    case kCropWidthEdit: return FieldStep{1, 1, rectangleTop(imageWidth, s.cropX, 1), false};
    case kCropHeightEdit: return FieldStep{1, 1, rectangleTop(imageHeight, s.cropY, 1), false};
    case kRatioWidthEdit:
    case kRatioHeightEdit: return FieldStep{1, 1, kRatioHigh, true};
    case kRotationEdit: return FieldStep{0.1, -kRotationLimit, kRotationLimit, true};
    case kToleranceEdit: {
      const SpinRange range = PanelModel::toleranceSpinRange();
      return FieldStep{1, double(range.low), double(range.high), false};
    }
    case kCutValueEdit: return FieldStep{1, double(cutSpin.low), double(cutSpin.high), false};
    case kFixedWidthEdit: return FieldStep{1, 0, double(storedHighOf("fixedWidth")), false};
    case kFixedHeightEdit: return FieldStep{1, 0, double(storedHighOf("fixedHeight")), false};
    case kSidePixelEdit: return FieldStep{1, 0, double(storedHighOf("sidePixel")), false};
    default: return std::nullopt;
  }
}

std::string steppedText(const std::string& text, int steps, const FieldStep& step) {
  std::optional<double> value;
  if (step.real) {
    if (const std::optional<float> real = parseReal(text)) value = *real;
  } else if (const std::optional<int> integer = parseInteger(text)) {
    value = *integer;
  }
  // Text that does not parse as the field's kind starts from the bottom: in a ratio field (low 1),
  // one step up gives the value 2.
  const double from = value.value_or(step.low);
  // std::clamp needs its low not above its high, so a high below the low collapses the range onto
  // the low.
  double to = std::clamp(from + steps * step.step, step.low, std::max(step.low, step.high));
  // Against the direction (a value beyond the range): it stays.
  if (value && ((steps > 0 && to < from) || (steps < 0 && to > from))) to = from;
  if (!step.real) return std::to_string(static_cast<long long>(std::llround(to)));
  // Six significant digits: no binary fraction's dust (0.1 + 0.2) shows.
  return formatReal(static_cast<float>(to));
}

}  // namespace trimlet
