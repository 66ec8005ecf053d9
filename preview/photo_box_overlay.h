#pragma once
// The photo boxes drawn over the source view: each box as its turned outline
// (the warning colour, dashed, when its confidence is low), numbered at its
// first corner as the screen reader names it; the focused box drawn thicker
// with square handles on its corners and sides and the round rotation handle
// above its top side; a box being drawn as a dashed rectangle.
//
// boxViewTransform maps the picture's pixels to the view's: the scale of the
// displayed image rectangle to the picture, its corner as the offset.

#include <QColor>

#include "preview/model/image_view_model.h"
#include "preview/model/photo_box_edit.h"
#include "preview/model/photo_box_session.h"

class QPainter;

namespace trimlet {

inline const QColor kBoxColour(30, 150, 255);
inline const QColor kLowConfidenceColour(255, 140, 0);
// The half side of a square handle, in view pixels.
constexpr int kBoxHandleHalf = 3;

BoxViewTransform boxViewTransform(const ImageViewModel& view);

void paintPhotoBoxes(QPainter& painter, const PhotoBoxSession& boxes, const BoxViewTransform& t);

}  // namespace trimlet
