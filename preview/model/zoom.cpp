// Zoom and pan arithmetic of the image views (see zoom.h).
#include "preview/model/zoom.h"

#include <algorithm>
#include <cmath>

namespace trimlet {

namespace {

// Steps are compared with a little slack, so a zoom that arrived at a step
// by arithmetic (2 / 3 x 3 / 2) counts as that step.
constexpr double kSlack = 1e-9;

bool nothingToShow(ZoomSize view, ZoomSize image) {
  return view.width < 1 || view.height < 1 || image.width < 1 || image.height < 1;
}

// The origin along one axis: centred when the drawn image is narrower than
// the view, else between view - drawn and 0.
double clampAxis(double origin, double drawn, int view) {
  if (drawn <= view) return (view - drawn) / 2;
  return std::clamp(origin, view - drawn, 0.0);
}

}  // namespace

const std::vector<double>& zoomSteps() {
  static const std::vector<double> steps = {1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
                                            1.0 / 2,  2.0 / 3,  1.0,     1.5,     2.0,     3.0,
                                            4.0,      6.0,      8.0,     12.0,    16.0};
  return steps;
}

double zoomStepIn(double zoom) {
  for (double step : zoomSteps())
    if (step > zoom * (1 + kSlack)) return step;
  return zoomSteps().back();
}

double zoomStepOut(double zoom) {
  const std::vector<double>& steps = zoomSteps();
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
    if (*it < zoom * (1 - kSlack)) return *it;
  return steps.front();
}

int wheelNotches(int* accumulated, int delta) {
  *accumulated += delta;
  const int notches = *accumulated / 120;  // toward zero: the rest keeps its sign
  *accumulated -= notches * 120;
  return notches;
}

double fitZoom(ZoomSize view, ZoomSize image) {
  if (nothingToShow(view, image)) return 1.0;
  return std::min({1.0, static_cast<double>(view.width) / image.width,
                   static_cast<double>(view.height) / image.height});
}

ZoomState fitState(ZoomSize view, ZoomSize image) {
  ZoomState state;
  state.fit = true;
  state.zoom = fitZoom(view, image);
  return clampPan(state, view, image);
}

ZoomState zoomAbout(const ZoomState& state, double zoom, double fixedX, double fixedY,
                    ZoomSize view, ZoomSize image) {
  if (nothingToShow(view, image) || !(zoom > 0) || !(state.zoom > 0)) return state;
  zoom = std::clamp(zoom, zoomSteps().front(), zoomSteps().back());
  // The image point under the fixed point, then the origin that puts it there
  // again at the new zoom.
  const double u = (fixedX - state.originX) / state.zoom;
  const double v = (fixedY - state.originY) / state.zoom;
  ZoomState next;
  next.fit = false;
  next.zoom = zoom;
  next.originX = fixedX - u * zoom;
  next.originY = fixedY - v * zoom;
  return clampPan(next, view, image);
}

ZoomState clampPan(const ZoomState& state, ZoomSize view, ZoomSize image) {
  if (nothingToShow(view, image)) return state;
  ZoomState next = state;
  next.originX = clampAxis(state.originX, image.width * state.zoom, view.width);
  next.originY = clampAxis(state.originY, image.height * state.zoom, view.height);
  return next;
}

ZoomState panBy(const ZoomState& state, double dx, double dy, ZoomSize view, ZoomSize image) {
  ZoomState next = state;
  next.originX += dx;
  next.originY += dy;
  return clampPan(next, view, image);
}

DrawnImage drawnImage(const ZoomState& state, ZoomSize image) {
  return DrawnImage{state.originX, state.originY, image.width * state.zoom,
                    image.height * state.zoom};
}

int zoomPercent(double zoom) {
  if (!(zoom > 0)) return 0;
  return static_cast<int>(std::min(100 * zoom + kSlack, 1e6));
}

std::string scaleText(int percent) { return std::to_string(percent) + "%"; }

}  // namespace trimlet
