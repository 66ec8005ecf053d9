// Geometry of the preview pane.
#include "preview/model/preview_pane_layout.h"

#include <algorithm>

namespace trimlet {

PaneLayout layoutPreviewPane(int clientWidth, int clientHeight, int arrowWidth, int arrowHeight) {
  const int w = clientWidth;
  const int h = clientHeight;
  const int aw = arrowWidth;
  const int ah = arrowHeight;
  // With W = 800 and aw = 40, the width is 400 - 20 - 10 = 370, so the source view spans x 5..375.
  const int viewWidth = std::max(0, w / 2 - aw / 2 - 10);
  const int viewHeight = std::max(0, h - 10);
  PaneLayout layout;
  layout.sourceView = {5, 5, 5 + viewWidth, 5 + viewHeight};
  // Continuing that example: the arrow spans 380..420, so the result view starts at 40 + 380 + 5 =
  // 425, 5 pixels past the arrow, just as the source view ends 5 pixels before it.
  const int resultLeft = aw + w / 2 - aw / 2 + 5;
  layout.resultView = {resultLeft, 5, resultLeft + viewWidth, 5 + viewHeight};
  const int arrowLeft = w / 2 - aw / 2;
  const int arrowTop = h / 2 - ah / 2;
  layout.arrow = {arrowLeft, arrowTop, arrowLeft + aw, arrowTop + ah};
  return layout;
}

std::optional<ViewPoint> forwardToSourceView(ViewPoint p, int sourceViewWidth,
                                             int sourceViewHeight) {
  // Both ends are inclusive, so x = vw + 5 still reaches the view, as x = vw.
  if (p.x < 5 || p.x > sourceViewWidth + 5 || p.y < 5 || p.y > sourceViewHeight + 5) {
    return std::nullopt;
  }
  return ViewPoint{p.x - 5, p.y - 5};
}

ViewKey translateArrowKey(ViewKey key) {
  switch (key) {
    case ViewKey::kLeft: return ViewKey::kA;
    case ViewKey::kUp: return ViewKey::kW;
    case ViewKey::kRight: return ViewKey::kD;
    case ViewKey::kDown: return ViewKey::kS;
    default: return key;
  }
}

StatusScales previewStatusScales(bool holdsSourcePixels, const ImageViewModel& source,
                                 const ImageViewModel& result) {
  // Both scales are 0 until the pipeline holds source pixels.
  if (!holdsSourcePixels) return {};
  return {source.hasImage() ? source.displayScale() : 0,
          result.hasImage() ? result.displayScale() : 0};
}

}  // namespace trimlet
