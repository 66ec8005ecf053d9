// The preview pane's photo boxes: taking them from the pipeline's pieces,
// the mouse and the keys on them, cutting them, and the undo history of the
// image shown (see form_rlower.h).
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

#include "app/base/message_box.h"
#include "pipeline/album_road.h"
#include "pipeline/piece_layout.h"
#include "preview/form_rlower.h"
#include "preview/image_view.h"
#include "preview/model/photo_box_cursor.h"
#include "preview/model/photo_box_snap.h"
#include "preview/model/settings_step.h"
#include "preview/photo_box_accessible.h"
#include "preview/photo_box_overlay.h"

namespace trimlet {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A piece as a box: the finder's rectangle when it has one, else its
// measured outline (buffer rows grow upward, so its turn is mirrored).
std::optional<PhotoBox> boxOfPiece(const CropPiece& piece, int sourceHeight) {
  if (piece.found) {
    const ScreenRect& r = *piece.found;
    return PhotoBox{r.cx, r.cy, r.width, r.height, r.degrees, piece.confidence};
  }
  if (!piece.measured) return std::nullopt;
  const auto c = outlineCorners(piece, sourceHeight);
  PhotoBox box;
  box.cx = (c[0].x + c[2].x) / 2;
  box.cy = (c[0].y + c[2].y) / 2;
  box.width = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
  box.height = std::hypot(c[2].x - c[1].x, c[2].y - c[1].y);
  box.angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * 180 / kPi;
  box.confidence = piece.confidence;
  return box;
}

bool sameBoxes(const std::vector<PhotoBox>& a, const std::vector<PhotoBox>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].cx != b[i].cx || a[i].cy != b[i].cy || a[i].width != b[i].width ||
        a[i].height != b[i].height || a[i].angle != b[i].angle) {
      return false;
    }
  }
  return true;
}

QCursor boxCursor(BoxPart part, double angle) {
  if (part == BoxPart::kRotate) return QCursor(Qt::OpenHandCursor);
  switch (cursorForBoxPart(part, angle)) {
    case CursorShape::kDiagonalNwSe: return QCursor(Qt::SizeFDiagCursor);
    case CursorShape::kVertical: return QCursor(Qt::SizeVerCursor);
    case CursorShape::kDiagonalNeSw: return QCursor(Qt::SizeBDiagCursor);
    case CursorShape::kHorizontal: return QCursor(Qt::SizeHorCursor);
    case CursorShape::kMove: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::CrossCursor);
  }
}

BoxPoint boxPoint(QPoint p) { return {double(p.x()), double(p.y())}; }

std::vector<GivenBox> givenOf(const std::vector<PhotoBox>& boxes) {
  std::vector<GivenBox> given;
  for (const PhotoBox& b : boxes) {
    given.push_back({ScreenRect{b.cx, b.cy, b.width, b.height, b.angle}, b.confidence});
  }
  return given;
}

}  // namespace

void CFormRLower::setUpBoxes() {
  installPhotoBoxAccessibility();
  source_->setProperty("trimletPhotoBoxes", true);
  // A drawn box, or one double-clicked, is fitted to the photo inside it.
  // On a large area the finder takes a moment: the wait cursor shows it.
  boxes_.setSnapper([this](const PhotoBox& box) {
    setBusy(true);
    const SnapResult snapped =
        snapPhotoBox(pipeline_.source(), box, session_.settings().photoEdge == 1);
    setBusy(false);
    return snapped.box;
  });
  session_.setEditListener([this] { settingsEdited(); });
}

bool CFormRLower::boxMode() const {
  const CropSettings& f = session_.settings();
  return f.croppingMode == CroppingMode::kAuto && f.splitPhotos != 0 && f.splitPages == 0 &&
         pipeline_.imageShown() && !pipeline_.source().empty();
}

void CFormRLower::takePiecesAsBoxes() {
  // The result of our own boxes, now or on a re-run of the crop that keeps
  // them: the pieces are what we gave.
  if (cuttingBoxes_ || (pipeline_.givenBoxes() && !newImage_)) return;
  const ImageBuffer& source = pipeline_.source();
  PhotoPage page{source.width(), source.height(), {}};
  if (boxMode()) {
    for (const CropPiece& piece : pipeline_.pieces()) {
      if (auto box = boxOfPiece(piece, source.height())) page.boxes.push_back(*box);
    }
  }
  const bool samePage = boxes_.page().width == page.width && boxes_.page().height == page.height;
  if (newImage_ || !samePage) {
    boxes_.setPage(page);
    newImage_ = false;
    stable_ = {session_.settings(), boxes_.page().boxes};
  } else {
    boxes_.replaceBoxes(page.boxes);
  }
  boxesShown_ = boxes_.page().boxes;
  source_->setPhotoBoxes(boxMode() ? &boxes_ : nullptr);
  boxesChanged(false);
}

void CFormRLower::boxesChanged(bool edited) {
  source_->update();
  const bool shown = boxMode();
  if (MainFramePort* frame = theApp().MainFrame) {
    frame->SetPhotoCount(shown ? QString::fromStdString(boxes_.statusText()) : QString());
  }
  if (shown && !sameBoxes(boxes_.page().boxes, boxesShown_)) {
    boxesShown_ = boxes_.page().boxes;
    cuttingBoxes_ = true;
    cutBoxes();
    cuttingBoxes_ = false;
  }
  if (edited) stable_.boxes = boxes_.page().boxes;
  notifyPhotoBoxesChanged(source_);
  if (boxes_.focus() != boxFocusShown_) {
    boxFocusShown_ = boxes_.focus();
    notifyPhotoBoxFocus(source_, boxFocusShown_);
  }
  historyChanged();
}

void CFormRLower::historyChanged() {
  if (MainFramePort* frame = theApp().MainFrame) frame->EditHistoryChanged();
}

// --- Mouse and keys -----------------------------------------------------------------------------

void CFormRLower::boxPress(QPoint at) {
  boxes_.setView(boxViewTransform(source_->model()));
  const BoxHit hit = boxes_.press(boxPoint(at));
  setCursor(hit.index >= 0 ? boxCursor(hit.part, boxes_.page().boxes[size_t(hit.index)].angle)
                           : QCursor(Qt::CrossCursor));
  source_->update();
  if (boxes_.focus() != boxFocusShown_) {
    boxFocusShown_ = boxes_.focus();
    notifyPhotoBoxFocus(source_, boxFocusShown_);
  }
}

void CFormRLower::boxMove(QPoint at, bool fine) {
  if (boxes_.dragging()) {
    if (!boxes_.move(boxPoint(at), fine)) return;
    source_->update();
    // The result view follows the drag: only the dragged box is cut again,
    // so this keeps up with the mouse (moves that come faster than the cuts
    // are merged by the event queue). A position that cannot be cut keeps
    // the last result; the release reports it. The undo step is the
    // release's.
    if (!sameBoxes(boxes_.page().boxes, boxesShown_)) {
      cuttingBoxes_ = true;
      if (session_.applyBoxes(givenOf(boxes_.page().boxes))) boxesShown_ = boxes_.page().boxes;
      cuttingBoxes_ = false;
    }
    return;
  }
  boxes_.setView(boxViewTransform(source_->model()));
  const BoxHit hit =
      hitTestPage(boxes_.page(), boxViewTransform(source_->model()), boxPoint(at), boxes_.focus());
  setCursor(hit.index >= 0 ? boxCursor(hit.part, boxes_.page().boxes[size_t(hit.index)].angle)
                           : QCursor(Qt::CrossCursor));
}

void CFormRLower::boxRelease(QPoint at, bool fine) {
  const bool changed = boxes_.release(boxPoint(at), fine);
  source_->update();
  if (changed) {
    boxesChanged(true);
  } else if (!sameBoxes(boxes_.page().boxes, boxesShown_)) {
    boxesChanged(false);  // back where it started: the result the drag moved comes back
  }
}

void CFormRLower::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::optional<QPoint> q = sourcePoint(event->position().toPoint());
  if (!boxMode() || event->button() != Qt::LeftButton || !q) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  boxes_.setView(boxViewTransform(source_->model()));
  if (boxes_.snapAt(boxPoint(*q))) {
    boxesChanged(true);
  } else {
    boxPress(*q);  // on an empty place the press starts a drawing as usual
    sourceHoldsMouse_ = true;
  }
}

bool CFormRLower::boxKey(QKeyEvent* event) {
  if (!boxMode()) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->key() == Qt::Key_Escape) {
    if (!boxes_.cancelDrag()) return false;
    // The result went with the drag: it comes back with the box.
    boxesChanged(false);
    return true;
  }
  BoxKey key = BoxKey::kOther;
  switch (event->key()) {
    case Qt::Key_Left: key = BoxKey::kLeft; break;
    case Qt::Key_Up: key = BoxKey::kUp; break;
    case Qt::Key_Right: key = BoxKey::kRight; break;
    case Qt::Key_Down: key = BoxKey::kDown; break;
    case Qt::Key_BracketLeft: key = BoxKey::kTurnAnticlockwise; break;
    case Qt::Key_BracketRight: key = BoxKey::kTurnClockwise; break;
    case Qt::Key_Delete: key = BoxKey::kDelete; break;
    case Qt::Key_Insert: key = BoxKey::kInsert; break;
    default: return false;
  }
  const bool arrow =
      key == BoxKey::kLeft || key == BoxKey::kUp || key == BoxKey::kRight || key == BoxKey::kDown;
  // With no box focused the arrows keep moving the selection as before.
  if (arrow && boxes_.focus() < 0) return false;
  if (!boxes_.key(key, (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0)) {
    return false;
  }
  boxesChanged(true);
  return true;
}

bool CFormRLower::focusNextPrevChild(bool next) {
  const int count = int(boxes_.page().boxes.size());
  if (!boxMode() || !hasFocus() || count == 0) return QWidget::focusNextPrevChild(next);
  const int focus = boxes_.focus();
  // After the last box (before the first) the focus leaves the pane, so the
  // keyboard never gets stuck on the boxes.
  if (focus >= 0 && focus == (next ? count - 1 : 0)) {
    boxes_.clearFocus();
    boxesChanged(false);
    return QWidget::focusNextPrevChild(next);
  }
  boxes_.key(BoxKey::kTab, !next, false);
  boxesChanged(false);
  return true;
}

// --- Undo and redo ------------------------------------------------------------------------------

void CFormRLower::settingsEdited() {
  const CropSettings& after = session_.settings();
  const std::string name = settingsEditName(stable_.settings, after);
  EditState now{after, boxes_.page().boxes};
  if (!name.empty()) {
    boxes_.history().record(snapshotStep<EditState>(
        name, stable_, now, [this](const EditState& state) { restoreState(state); }));
  }
  stable_ = std::move(now);
  historyChanged();
}

void CFormRLower::restoreState(const EditState& state) {
  session_.settings() = state.settings;
  session_.showFields();
  if (SettingsPanePort* panel = theApp().SettingsPane) {
    panel->EnableForMode(state.settings.croppingMode);
  }
  source_->model().setPickMode(state.settings.croppingMode == CroppingMode::kAuto ? 1 : 0);
  // The settings put back are run as the panel runs them: a re-run when a
  // gathered value differs, else the shown image through the road again.
  const CropSettings gathered = session_.gather();
  if (sameGatheredValues(gathered, pipeline_.settingsCopy())) {
    if (pipeline_.imageShown()) session_.openImage(pipeline_.currentFileName());
  } else {
    session_.applySettings(gathered);
  }
  boxes_.restoreBoxes(state.boxes);
  stable_ = {session_.settings(), boxes_.page().boxes};
}

bool CFormRLower::Undo() {
  if (!boxes_.undo()) return false;
  boxesChanged(true);
  stable_.settings = session_.settings();
  return true;
}

bool CFormRLower::Redo() {
  if (!boxes_.redo()) return false;
  boxesChanged(true);
  stable_.settings = session_.settings();
  return true;
}

QString CFormRLower::UndoText() const {
  return QString::fromStdString(boxes_.history().undoText());
}

QString CFormRLower::RedoText() const {
  return QString::fromStdString(boxes_.history().redoText());
}

// --- The pipeline -------------------------------------------------------------------------------

void CFormRLower::cutBoxes() {
  setBusy(true);
  const bool cut = session_.applyBoxes(givenOf(boxes_.page().boxes));
  setBusy(false);
  if (!cut) ShowError(QString::fromStdString(pipeline_.boxesFailure()));
}

}  // namespace trimlet
