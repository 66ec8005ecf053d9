#pragma once
// CFormRLower: the preview pane, below the settings. It shows the chosen
// image (source view, left) and the cropped result (result view, right) with
// an arrow between them, and is where the user draws the manual crop
// rectangle or picks the crop colour. It hosts the session's pipeline
// (crop_session.h) and reads and writes the session's settings record; built
// without a session it works over one of its own.
//
//   construction    stores itself as the application's PreviewPane and
//                   attaches itself to the session as the pipeline's host
//                   and as the source view the panel drives;
//                   builds the views (source 1003 with its selection, result
//                   1004 without) and the arrow 1005
//   InitialUpdate   the pipeline's start-up values from the store, the arrow
//                   picture (26601, key colour 0, 128, 128), layout; the
//                   first-folder flag is clear; the first folder shown is
//                   told to the frame (where Save Image's dialog opens)
//   destruction     writes the preview's stored values, then destroys the
//                   result view before the source view (both write the
//                   "Controls" values; the source view's stay)
//
// Input: the views let the mouse fall through to the pane, which forwards
// moves, left presses and releases and right presses inside the source view's
// area to it at (x - 5, y - 5); while the source view holds the mouse (from a
// left press to its release) every move and the release go to it wherever the
// mouse is. The result view gets no input. The pane takes the keyboard focus
// when clicked (or tabbed to); it turns Left, Up, Right, Down into A, W, D, S
// and gives those four letters to the source view.
//
// Photo boxes (form_rlower_boxes.cpp): with Split Photos on in Auto Crop, the
// photos the pipeline found are editable boxes on the source view
// (photo_box_session.h): the left mouse button and the keys edit them
// instead of picking the crop colour or moving the selection, a double click
// snaps a box to the photo inside it again, and a drawn box is snapped when
// it is added (photo_box_snap.h). Tab and Shift+Tab go from box to box and
// leave the pane after the last (first) one. Every edit is cut at once (the
// pipeline's given boxes) and shown in the result view; the status bar
// shows the count ("4 photos"). The undo history of the image shown holds
// the box edits and the settings panel's edits (each recorded by the
// session's edit listener); it is cleared when another image is chosen.
//
// Zoom and pan (form_rlower_zoom.cpp), on either view, the one under the
// mouse: Ctrl+wheel zooms about the mouse; the plain wheel scrolls a zoomed
// view (Shift+wheel sideways); a drag with the middle button, or with the
// left button while Space is held, pans it, and so do Alt+arrows (an eighth
// of the view a press, Shift: the whole view). The View menu's zoom commands
// and their keys act on the view under the mouse, else on the source view;
// Ctrl+1 means 1:1 while the pane has the focus (elsewhere it stays the file
// list's Large Icon). A new file shows fitted in both views.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/base/kivo_app.h"
#include "preview/model/photo_box_session.h"

#include "pipeline/crop_session.h"
#include "pipeline/image_pipeline.h"
#include "preview/pane_view_host.h"

namespace trimlet {

class CImageView;
class CTransparentBitmap;

class CFormRLower : public QWidget,
                    public PreviewPanePort,
                    public PipelineView,
                    public FailureReports,
                    public SourceViewPort {
 public:
  CFormRLower(QWidget* parent, CropSession& session);
  explicit CFormRLower(QWidget* parent);
  ~CFormRLower() override;

  // PreviewPanePort.
  ImagePipeline& Pipeline() { return pipeline_; }
  ImageViewModel& SourceView() override;
  void OpenImage(const QString& name) override;
  void FolderChanged(const QString& path) override;
  void ClearPreview() override;
  void SetViewMode(ViewMode mode) override;
  void ParentFolder() override;
  void RepaintViews() override;
  void InitialUpdate() override;
  bool Undo() override;
  bool Redo() override;
  QString UndoText() const override;
  QString RedoText() const override;
  void Zoom(ZoomCommand command) override;

  // PipelineView.
  void showSource(const ImageBuffer& image) override;
  void showResult(const ImageBuffer& image) override;
  void clearViews() override;
  void imageOpened(const std::string& name) override;
  void previewCleared() override;
  void updateStatus(const StatusSizes& sizes) override;
  void setBusy(bool busy) override;
  bool wholeSelect() const override;
  bool chosenFileExists() override;

  // FailureReports.
  void reportMissingFile() override;
  void reportReadFailure(const std::string& path, SourceFormat sourceFormat,
                         const std::string& reason) override;

  // SourceViewPort: the source view's model.
  bool pickMode() const override;
  void setPickMode(bool pick) override;
  void setSelection(const CropRect& rect) override;
  void fitSelectionSize(int width, int height) override;
  void repaint() override { RepaintViews(); }

  CImageView* sourceView() const { return source_; }
  CImageView* resultView() const { return result_; }
  CTransparentBitmap* arrow() const { return arrow_; }
  QSize arrowSize() const { return {arrowWidth_, arrowHeight_}; }
  bool firstFolderShown() const { return firstFolderShown_; }
  // The photo boxes of the image shown, and whether they are being edited.
  PhotoBoxSession& photoBoxes() { return boxes_; }
  bool boxMode() const;

  // Lays the views and the arrow out for the pane's size, then reports to
  // the status bar.
  void Layout();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  CFormRLower(QWidget* parent, CropSession* session);

  // The source view's point for a pane position, if the mouse goes to it.
  std::optional<QPoint> sourcePoint(QPoint panePosition) const;
  void reportStatus();

  // Photo boxes (form_rlower_boxes.cpp).
  void setUpBoxes();
  // The boxes of the pipeline's pieces: all new for another image, found
  // again (the history kept) for the same one.
  void takePiecesAsBoxes();
  // After the boxes changed or the focus moved: repaint, count, cut the
  // boxes when they differ from those shown, tell the frame and screen
  // readers. `edited`: a user's edit, the state an undo step starts from.
  void boxesChanged(bool edited);
  // The mouse on the boxes at a point of the source view.
  void boxPress(QPoint at);
  void boxMove(QPoint at, bool fine);
  void boxRelease(QPoint at, bool fine);
  bool boxKey(QKeyEvent* event);
  void settingsEdited();
  void historyChanged();
  // The boxes cut by the pipeline and shown in the result view.
  void cutBoxes();

  struct EditState {
    CropSettings settings;
    std::vector<PhotoBox> boxes;
  };
  void restoreState(const EditState& state);

  // Zoom and pan input (form_rlower_zoom.cpp). The view under a pane
  // position and that position in the view's pixels, or nullptr.
  CImageView* viewAt(QPoint panePosition, QPointF* inView) const;
  // The view the zoom commands act on.
  CImageView* zoomTarget() const;
  // Alt+arrows pan the zoom target; true when the key was one of them.
  bool panKey(QKeyEvent* event);
  // A press that starts a pan (middle button, or left with Space held over
  // a view); true when it did.
  bool startPan(QMouseEvent* event);
  // A move or release during a pan; true when it was one.
  bool continuePan(QMouseEvent* event);
  bool endPan(QMouseEvent* event);
  // The open hand while Space is held over a view that can pan.
  void showPanCursor();

  std::unique_ptr<CropSession> ownSession_;  // only when built without one
  CropSession& session_;
  ImagePipeline& pipeline_;
  PaneViewHost viewHost_;
  CImageView* source_ = nullptr;
  CImageView* result_ = nullptr;
  CTransparentBitmap* arrow_ = nullptr;
  int arrowWidth_;
  int arrowHeight_;
  bool firstFolderShown_ = false;
  bool sourceHoldsMouse_ = false;
  CImageView* panning_ = nullptr;             // the view a drag pans
  Qt::MouseButton panButton_ = Qt::NoButton;  // the button whose release ends it
  QPoint panFrom_;
  bool spaceHeld_ = false;
  int wheelRest_ = 0;  // wheel units short of a notch, with Ctrl held
  int busyDepth_ = 0;

  PhotoBoxSession boxes_;
  std::string imagePath_;             // the image the history belongs to
  bool newImage_ = true;              // the next pieces start a new page
  bool cuttingBoxes_ = false;         // the pipeline runs on our boxes
  std::vector<PhotoBox> boxesShown_;  // the boxes the result view shows
  EditState stable_;                  // the state after the last step
  int boxFocusShown_ = -1;
};

}  // namespace trimlet
