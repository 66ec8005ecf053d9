// The accessible photo boxes of the source view (see photo_box_accessible.h).
#include "preview/photo_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPolygonF>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

#include "preview/image_view.h"
#include "preview/photo_box_overlay.h"

namespace trimlet {
namespace {

// A null view, or a view without photo boxes, counts as zero boxes, so every child reads as
// invalid instead of touching a null pointer.
int boxCount(const CImageView* view) {
  const PhotoBoxSession* boxes = view != nullptr ? view->photoBoxes() : nullptr;
  return boxes != nullptr ? int(boxes->page().boxes.size()) : 0;
}

// One box: no object of its own, read through the view each time.
class PhotoBoxAccessible : public QAccessibleInterface {
 public:
  // Holds only the view and an index. The box is looked up again on every query, so edits show at
  // once, and once boxes are removed an index past the end turns invalid.
  PhotoBoxAccessible(CImageView* view, int index) : view_(view), index_(index) {}

  bool isValid() const override { return index_ < boxCount(view_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return QString::fromStdString(photoName(index_));
    if (t == QAccessible::Description) {
      return QString::fromStdString(photoDescription(box()));
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // The corners go through the same transform the overlay paints with. toAlignedRect rounds the
  // bounding box outward, then it moves to screen coordinates, so a turned box reports its
  // axis-aligned bounds.
  QRect rect() const override {
    if (!isValid()) return {};
    const BoxViewTransform t = boxViewTransform(view_->model());
    QPolygonF shape;
    for (const BoxPoint& c : boxCorners(box())) {
      const BoxPoint v = sourceToView(t, c);
      shape << QPointF(v.x, v.y);
    }
    const QRect local = shape.boundingRect().toAlignedRect();
    return QRect(view_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    // isValid comes first, so photoBoxes() is known to be non-null. Focus and selection share one
    // flag: only the focused box is selected.
    const bool focused = isValid() && view_->photoBoxes()->focus() == index_;
    s.focused = focused;
    s.selected = focused;
    if (!isValid()) s.invisible = true;
    return s;
  }

 private:
  // Callers check isValid first, so the index is in range.
  const PhotoBox& box() const { return view_->photoBoxes()->page().boxes[size_t(index_)]; }
  CImageView* view_;
  int index_;
};

// The view, whose children are its boxes.
class PhotoBoxViewAccessible : public QAccessibleWidget {
 public:
  explicit PhotoBoxViewAccessible(CImageView* view)
      : QAccessibleWidget(view, QAccessible::Graphic), view_(view) {}
  // Each child registered by child() is unregistered here, so no registered interface outlives the
  // view it points to.
  ~PhotoBoxViewAccessible() override {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return boxCount(view_); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Children are created lazily and registered in index order, so ids_[i] always belongs to box
    // i. Asking for child 5 with 2 made creates 2 through 5. They are kept when boxes shrink and
    // reused when the count grows again.
    while (int(ids_.size()) <= index) {
      auto* made = new PhotoBoxAccessible(view_, int(ids_.size()));
      ids_.push_back(QAccessible::registerAccessibleInterface(made));
    }
    return QAccessible::accessibleInterface(ids_[size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Bounded by childCount as well, so a kept interface of a removed box is not reported as a
    // child.
    for (size_t i = 0; i < ids_.size() && int(i) < childCount(); ++i) {
      if (QAccessible::accessibleInterface(ids_[i]) == child) return int(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const PhotoBoxSession* boxes = view_->photoBoxes();
    if (boxes == nullptr) return nullptr;
    // x and y are screen coordinates. They map to the widget, then to source pixels through the
    // overlay's transform inverted.
    const QPoint local = view_->mapFromGlobal(QPoint(x, y));
    const BoxViewTransform t = boxViewTransform(view_->model());
    const BoxPoint at = viewToSource(t, {double(local.x()), double(local.y())});
    const std::vector<PhotoBox>& all = boxes->page().boxes;
    for (int i = int(all.size()) - 1; i >= 0; --i) {  // the last drawn lies on top
      // The test treats u as relative to the box's centre along its own sides, so a turned box is
      // hit by its true shape, not its bounds.
      const BoxPoint u = pageToBox(all[size_t(i)], at);
      if (std::fabs(u.x) <= all[size_t(i)].width / 2 && std::fabs(u.y) <= all[size_t(i)].height / 2)
        return child(i);
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const PhotoBoxSession* boxes = view_->photoBoxes();
    // A focus of -1 gives no focused child.
    return boxes != nullptr && boxes->focus() >= 0 ? child(boxes->focus()) : nullptr;
  }

 private:
  CImageView* view_;
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* photoBoxViewFactory(const QString&, QObject* object) {
  auto* view = dynamic_cast<CImageView*>(object);
  // Returning null for any other object leaves it the toolkit's own interface.
  if (view == nullptr || !view->property("trimletPhotoBoxes").toBool()) return nullptr;
  return new PhotoBoxViewAccessible(view);
}

}  // namespace

void installPhotoBoxAccessibility() {
  // A static local is initialised once, thread-safely, so repeated calls install the factory only
  // once.
  static const bool installed = [] {
    QAccessible::installFactory(photoBoxViewFactory);
    return true;
  }();
  (void)installed;
}

void notifyPhotoBoxFocus(CImageView* view, int index) {
  // Nothing is built while no assistive client listens; -1, meaning no box, sends no event.
  if (view == nullptr || index < 0 || !QAccessible::isActive()) return;
  QAccessibleEvent event(view, QAccessible::Focus);
  // The child index makes the event name the box, not the view.
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

void notifyPhotoBoxesChanged(CImageView* view) {
  if (view == nullptr || !QAccessible::isActive()) return;
  // ObjectReorder makes clients re-read the children. The cached ids stay and are revalidated
  // through isValid.
  QAccessibleEvent event(view, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

}  // namespace trimlet
