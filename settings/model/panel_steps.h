#pragma once
// How the panel's number fields step: the Up and Down keys and the wheel
// move a field by its step (Page Up and Page Down by ten steps), as the spin
// arrows move the tolerance and the cut value, and the value is applied as
// the arrows apply theirs.
//
//   field                step   range while stepping
//   X, Y                 1      0 .. image width (height) - W (H)
//   W, H                 1      1 .. image width (height) - X (Y)
//   ratio W, H           1      1 .. 10000
//   rotation             0.1    -10000 .. 10000 degrees
//   tolerance            1      the tolerance spin's range, 0 .. 100
//   cut value            1      the cut spin's range
//   fixed W, H           1      0 .. their stored high
//   side length          1      0 .. its stored high
// Without a current image the rectangle's fields have no top.
//
// A text that is not a number of the field's kind steps from the bottom of
// the range, as the arrows do. A step never moves a value against its
// direction: a value beyond the range, stepped toward it, stays.

#include <optional>
#include <string>

#include "engine/settings/crop_settings.h"

namespace trimlet {

struct FieldStep {
  double step = 1.0;
  double low = 0.0;
  double high = 0.0;
  bool real = false;  // the text is a real number
};

// The step and range of edit `id`, or nothing for a control that is not a
// number field. `imageWidth` and `imageHeight` are 0 without an image.
std::optional<FieldStep> fieldStep(int id, const CropSettings& settings, SpinRange cutSpin,
                                   int imageWidth, int imageHeight);

// `text` moved by `steps` steps (negative: down) within the range, as the
// field shows it.
std::string steppedText(const std::string& text, int steps, const FieldStep& step);

}  // namespace trimlet
