// The gather: the panel's values normalised in place and handed over as a
// snapshot, and which of them make the preview run again.
#include "engine/settings/crop_settings.h"

namespace trimlet {

bool sameGatheredValues(const CropSettings& a, const CropSettings& o) {
  return a.tolerance == o.tolerance && a.filterSize == o.filterSize &&
         a.noiseThreshold == o.noiseThreshold && a.cutValue == o.cutValue &&
         a.cutLeft == o.cutLeft && a.cutRight == o.cutRight && a.cutTop == o.cutTop &&
         a.cutBottom == o.cutBottom && a.edgeType == o.edgeType && a.cutType == o.cutType &&
         a.cutDirection == o.cutDirection && a.frameColor == o.frameColor &&
         a.additive == o.additive && a.backgroundColor == o.backgroundColor &&
         a.canvasColor == o.canvasColor && a.autoRotate == o.autoRotate &&
         a.regularRectangle == o.regularRectangle && a.splitPhotos == o.splitPhotos &&
         a.minPhotoPercent == o.minPhotoPercent && a.honourOrientation == o.honourOrientation &&
         a.straightenBy == o.straightenBy && a.contentMargin == o.contentMargin &&
         a.autoBackground == o.autoBackground && a.photoEdge == o.photoEdge &&
         a.splitPages == o.splitPages;
}

CropSettings gatherSettings(CropSettings& s) {
  // The order matters: the threshold is normalised against the filter size
  // already brought into range.
  s.tolerance = normaliseTolerance(s.tolerance);
  s.filterSize = normaliseFilterSize(s.filterSize, s.maxFilterSize);
  s.noiseThreshold = normaliseNoiseThreshold(s.noiseThreshold, s.filterSize);
  s.cutValue = normaliseCutValue(s.cutValue, s.cutType, s.cutDirection, s.inwardCutLimit);
  applyCutDistribution(s);
  s.minPhotoPercent = normaliseMinPhotoPercent(s.minPhotoPercent);
  // A damaged profile's measure falls back to the outline, its margin into range.
  if (s.straightenBy < 0 || s.straightenBy > 2) s.straightenBy = 0;
  s.contentMargin = s.contentMargin < 0 ? 0 : s.contentMargin > 10000 ? 10000 : s.contentMargin;
  s.photoEdge = s.photoEdge == 1 ? 1 : 0;

  return s;
}

}  // namespace trimlet
