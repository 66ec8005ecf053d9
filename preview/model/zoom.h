#pragma once
// Zoom and pan of an image view (the source and the result view alike).
//
// A view shows its image either fitted (Fit, Ctrl+0: the image's own size
// when it fits, else reduced to the view with its proportions kept, never
// enlarged) or at a zoom the user chose: 1:1 (Ctrl+1), the next step in or
// out (Ctrl+= / Ctrl+-, one wheel notch with Ctrl held), always one of
// kZoomSteps, 1/16 to 16.
//
//   zoomStepIn/Out   the next step above / below a zoom (any zoom, a fitted
//                    one included); the largest / smallest step stays.
//   wheelNotches     whole notches of 120 wheel units, the rest kept for the
//                    next event (fine-grained wheels send less than a notch).
//   fitZoom          min(1, view width / image width, view height / image
//                    height); 1 without an image or a view.
//   zoomAbout        the zoom changed with the image point under `fixed` (a
//                    cursor position, or the view's centre for the keys)
//                    staying where it is, as far as the pan limits allow.
//   clampPan         the pan limits: along an axis where the drawn image is
//                    narrower than the view it is centred; where it is wider
//                    it covers the view (origin between view - drawn and 0),
//                    so the picture never leaves the view.
//   panBy            a drag by (dx, dy) view pixels, within the limits.
//   drawnImage       where the image is drawn in view coordinates.
//   zoomPercent      the status bar's scale of a zoom, trunc(100 x zoom);
//   scaleText        printed as the status panes print it: "150%".
// View and image sizes below 1 count as "nothing to show": every function
// then returns the state unchanged (zoom 1, origin 0, 0).

#include <string>
#include <vector>

namespace trimlet {

const std::vector<double>& zoomSteps();

// The zoom commands of the View menu and their keys.
enum class ZoomCommand {
  kIn,      // Ctrl+= / Ctrl++: the next step, about the view's centre
  kOut,     // Ctrl+-: the step before
  kFit,     // Ctrl+0: fitted again
  kActual,  // Ctrl+1 in the preview: 1:1 about the centre
};

struct ZoomSize {
  int width = 0;
  int height = 0;
};

struct ZoomState {
  bool fit = true;    // follow the view's size
  double zoom = 1.0;  // view pixels per image pixel
  // The image's top-left corner in view pixels (0 or negative on an axis
  // where the image is wider than the view).
  double originX = 0.0;
  double originY = 0.0;
};

double zoomStepIn(double zoom);
double zoomStepOut(double zoom);
int wheelNotches(int* accumulated, int delta);

double fitZoom(ZoomSize view, ZoomSize image);
// Fit: the fitted zoom, centred.
ZoomState fitState(ZoomSize view, ZoomSize image);
// A chosen zoom about the view point (fixedX, fixedY).
ZoomState zoomAbout(const ZoomState& state, double zoom, double fixedX, double fixedY,
                    ZoomSize view, ZoomSize image);
ZoomState clampPan(const ZoomState& state, ZoomSize view, ZoomSize image);
ZoomState panBy(const ZoomState& state, double dx, double dy, ZoomSize view, ZoomSize image);

struct DrawnImage {
  double left = 0, top = 0, width = 0, height = 0;
};
DrawnImage drawnImage(const ZoomState& state, ZoomSize image);

int zoomPercent(double zoom);
std::string scaleText(int percent);

}  // namespace trimlet
