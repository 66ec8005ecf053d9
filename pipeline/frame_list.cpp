/*
 * Keeps the Additive frame-layer list in step with each gathered snapshot by comparing it with the
 * pipeline's previous settings copy. updateFrameList applies one rule per call and returns. When
 * the edge type changes, appendForNewSide adds a layer, reading the new side's amount through
 * sideAmount.
 */
#include "pipeline/frame_list.h"

namespace trimlet {

namespace {

int sideAmount(const CropSettings& s, EdgeType side) {
  switch (side) {
    case EdgeType::kLeft: return s.cutLeft;
    case EdgeType::kRight: return s.cutRight;
    case EdgeType::kTop: return s.cutTop;
    case EdgeType::kBottom: return s.cutBottom;
    default: return s.cutValue;
  }
}

void appendForNewSide(std::vector<FrameLayer>& layers, const CropSettings& next) {
  if (next.edgeType == EdgeType::kAll) {
    // A zero All edge resets the list, so it ends as the single layer (All, 0, colour).
    if (next.cutValue == 0) layers.clear();
    layers.push_back(FrameLayer{EdgeType::kAll, next.cutValue, next.frameColor});
  } else {
    layers.push_back(FrameLayer{next.edgeType, sideAmount(next, next.edgeType), next.frameColor});
  }
}

}  // namespace

void updateFrameList(std::vector<FrameLayer>& layers, const CropSettings& previous,
                     const CropSettings& next) {
  if (next.additive != previous.additive) {
    layers.clear();
    if (next.additive) layers.push_back(FrameLayer{next.edgeType, next.cutValue, next.frameColor});
    return;
  }
  if (!next.additive) return;

  const bool amountOrColourChanged =
      next.cutValue != previous.cutValue || next.frameColor != previous.frameColor;
  if (amountOrColourChanged && next.edgeType == previous.edgeType) {
    // Example: on Left, changing CutValue from 5 to 8 rewrites the last layer's amount to 8
    // instead of adding a layer.
    if (next.cutValue != 0 || next.edgeType != EdgeType::kAll) {
      if (layers.empty()) {
        // Nothing to adjust yet: the change starts the first layer.
        layers.push_back(FrameLayer{next.edgeType, next.cutValue, next.frameColor});
      } else {
        layers.back().amount = next.cutValue;
        layers.back().color = next.frameColor;
      }
    } else {
      layers.clear();
      layers.push_back(FrameLayer{EdgeType::kAll, 0, next.frameColor});
    }
    return;
  }
  if (next.edgeType != previous.edgeType) appendForNewSide(layers, next);
}

}  // namespace trimlet
