// The preview pane: construction, the pane's operations and the pipeline's
// host. Layout and input are in form_rlower_input.cpp.
#include "preview/form_rlower.h"

#include "pipeline/piece_layout.h"

#include <QApplication>

#include "app/base/message_box.h"
#include "preview/chosen_file.h"
#include "preview/image_view.h"
#include "preview/model/parent_folder.h"
#include "preview/model/preview_pane_layout.h"
#include "preview/model/read_failure_text.h"
#include "preview/preview_ids.h"
#include "preview/preview_pictures.h"
#include "preview/transparent_bitmap.h"

namespace trimlet {

namespace {

// True only when a list pane exists and it reports no chosen file. With no list pane, the views
// are not blanked.
bool listHasNoFileChosen() {
  const FileListPort* list = theApp().ListPane;
  return list != nullptr && list->NoFileChosen();
}

// A view as the pane holds it: its id as object name, the mouse falling
// through to the pane, grey while the list has no chosen file.
void setUpView(CImageView* view, int id) {
  // The view's id becomes its object name, written as a decimal string.
  view->setObjectName(QString::number(id));
  view->setAttribute(Qt::WA_TransparentForMouseEvents);
  view->setFocusPolicy(Qt::NoFocus);
  view->setBlankWhile(listHasNoFileChosen);
}

}  // namespace

CFormRLower::CFormRLower(QWidget* parent, CropSession& session) : CFormRLower(parent, &session) {}

CFormRLower::CFormRLower(QWidget* parent) : CFormRLower(parent, nullptr) {}

// With a null session, the pane owns a fresh CropSession, and session_ refers to it; otherwise
// session_ refers to the one given, and ownSession_ stays empty.
CFormRLower::CFormRLower(QWidget* parent, CropSession* session)
    : QWidget(parent),
      ownSession_(session == nullptr ? std::make_unique<CropSession>() : nullptr),
      session_(session != nullptr ? *session : *ownSession_),
      pipeline_(session_.pipeline()),
      viewHost_(session_, [this] { return firstFolderShown_; }),
      arrowWidth_(preview::kArrowWidth),
      arrowHeight_(preview::kArrowHeight) {
  CKivoApp& app = theApp();
  // The pane registers itself with the app; the destructor clears this only if the app still
  // points at this pane.
  app.PreviewPane = this;
  // The pane serves the session as its pipeline view, its failure reports and its source view.
  session_.attachPreview(this, this);
  session_.attachSourceView(this);
  setObjectName(QString::number(preview::kFormId));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);

  // In the order of the form's controls: the arrow, the source, the result.
  arrow_ = new CTransparentBitmap(this);
  arrow_->setObjectName(QString::number(preview::kArrowId));
  arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  arrow_->resize(arrowWidth_, arrowHeight_);
  source_ = new CImageView(viewHost_, false, app.Store, this);
  setUpView(source_, preview::kSourceViewId);
  source_->setCursorTarget(this);
  result_ = new CImageView(viewHost_, true, app.Store, this);
  setUpView(result_, preview::kResultViewId);
  // A change of zoom refreshes the status bar, which shows each view's scale.
  source_->setZoomChanged([this] { reportStatus(); });
  result_->setZoomChanged([this] { reportStatus(); });
  setUpBoxes();
}

CFormRLower::~CFormRLower() {
  // The listener is removed first, and the preview is saved while both views still exist.
  session_.setEditListener(nullptr);
  CKivoApp& app = theApp();
  if (app.Store != nullptr) session_.savePreview(*app.Store);
  session_.attachSourceView(nullptr);
  // The result view first, so that the source view's "Controls" values stay.
  delete result_;
  result_ = nullptr;
  delete source_;
  source_ = nullptr;
  while (busyDepth_ > 0) setBusy(false);
  // The session is detached before the app registration is cleared, so it no longer reports to
  // this pane.
  session_.attachPreview(nullptr, nullptr);
  if (app.PreviewPane == this) app.PreviewPane = nullptr;
}

ImageViewModel& CFormRLower::SourceView() { return source_->model(); }

void CFormRLower::InitialUpdate() {
  if (ProfileStore* store = theApp().Store) {
    session_.loadPreview(*store);
  } else {
    // Without a profile store, the preview loads from an empty MemoryProfileStore.
    MemoryProfileStore defaults;
    session_.loadPreview(defaults);
  }
  arrow_->SetPicture(loadPreviewBitmap(preview::kArrowBitmapId), preview::kArrowKeyColour);
  // The arrow's size comes from the loaded picture, before Layout uses it.
  arrowWidth_ = arrow_->width();
  arrowHeight_ = arrow_->height();
  Layout();
  // Resetting the flag makes the next FolderChanged take the first-folder branch.
  firstFolderShown_ = false;
}

void CFormRLower::OpenImage(const QString& name) { session_.openImage(name.toStdString()); }

void CFormRLower::FolderChanged(const QString& path) {
  const std::string folder = path.toStdString();
  if (!firstFolderShown_) {
    firstFolderShown_ = true;
    if (MainFramePort* frame = theApp().MainFrame) frame->FirstFolderShown(path);
    const FileListPort* list = theApp().ListPane;
    const QString name = list != nullptr ? list->SelectedName() : QString();
    const CropSettings& f = session_.settings();
    // A stored rectangle counts when either its width or its height is positive.
    const bool storedRectangle = f.cropWidth > 0 || f.cropHeight > 0;
    if (!name.isEmpty()) {
      // The remembered file lies in the folder being shown. The stored
      // rectangle is valid before the file is processed, so that in manual
      // mode the first result is already cut by it.
      pipeline_.setCurrentFolder(folder);
      if (storedRectangle) {
        pipeline_.setManualRectangle({f.cropX, f.cropY, f.cropWidth, f.cropHeight}, 0, 0);
      }
      OpenImage(name);
    }
    // The rectangle is set again whether or not a file was opened, so it is in place before
    // applyPanel runs.
    if (storedRectangle) {
      pipeline_.setManualRectangle({f.cropX, f.cropY, f.cropWidth, f.cropHeight}, 0, 0);
    }
    session_.applyPanel();
    // Showing the first folder is no edit to undo.
    boxes_.history().clear();
    // stable_ is taken after the history is cleared, so it is the baseline of the settings and
    // boxes the first folder showed.
    stable_ = {session_.settings(), boxes_.page().boxes};
    historyChanged();
    source_->relayout();
  } else {
    // Every folder after the first clears the preview instead of opening a file.
    ClearPreview();
  }
  pipeline_.setCurrentFolder(folder);
  if (FileListPort* list = theApp().ListPane) list->FillFromFolder(path);
}

void CFormRLower::ClearPreview() { session_.clearPreview(); }

void CFormRLower::SetViewMode(ViewMode mode) {
  if (FileListPort* list = theApp().ListPane) list->SetViewMode(mode);
}

void CFormRLower::ParentFolder() {
  FolderTreePort* tree = theApp().LeftPane;
  if (tree == nullptr) return;
  const std::string parent = parentFolderOf(pipeline_.currentFolder());
  // The current folder changes only when the tree accepted the parent's selection.
  if (tree->SelectFolder(QString::fromStdString(parent))) pipeline_.setCurrentFolder(parent);
}

void CFormRLower::RepaintViews() {
  source_->update();
  result_->update();
}

// --- PipelineView and FailureReports ---------------------------------------------------------

void CFormRLower::showSource(const ImageBuffer& image) {
  source_->SetImage(image.width(), image.height(), image.data(), image.channels());
}

void CFormRLower::showResult(const ImageBuffer& image) {
  std::vector<std::array<QPointF, 4>> outlines;
  if (!pipeline_.pieces().empty()) {
    for (const CropPiece& piece : pipeline_.pieces()) {
      // The corners are computed with the source's height, and each corner becomes one Qt point.
      if (!piece.measured) continue;  // only what straightening or splitting found
      const auto corners = outlineCorners(piece, pipeline_.source().height());
      std::array<QPointF, 4> points;
      for (size_t i = 0; i < 4; ++i) points[i] = QPointF(corners[i].x, corners[i].y);
      outlines.push_back(points);
    }
  }
  source_->setOutlines(std::move(outlines));
  // The pieces become boxes after the outlines are set, whether or not the result is empty.
  takePiecesAsBoxes();
  // No result (a page whose boxes were all removed) leaves the view empty.
  if (image.empty())
    result_->ClearView();
  else
    result_->SetImage(image.width(), image.height(), image.data(), image.channels());
}

void CFormRLower::clearViews() {
  source_->setOutlines({});
  source_->setPhotoBoxes(nullptr);
  // The frame's photo count is cleared along with the views.
  if (MainFramePort* frame = theApp().MainFrame) frame->SetPhotoCount(QString());
  source_->ClearView();
  result_->ClearView();
}

void CFormRLower::imageOpened(const std::string& name) {
  // The history belongs to the image: another one starts afresh, the same
  // one opened again (a setting that reads it anew) keeps it.
  const std::string path = pipeline_.currentFolder() + name;
  // The path combines the current folder and the name; reopening the same path keeps the history
  // and stable_.
  if (path != imagePath_) {
    imagePath_ = path;
    newImage_ = true;
    boxes_.setPage({});
    // A new image starts with the current settings and no boxes as its baseline.
    stable_ = {session_.settings(), {}};
    historyChanged();
  }
  // A new picture shows whole.
  source_->zoom(ZoomCommand::kFit);
  result_->zoom(ZoomCommand::kFit);
  if (MainFramePort* frame = theApp().MainFrame) {
    frame->SetTitle(QString::fromStdString(previewTitle(name)));
    // Manual crop is enabled only when the name maps to a known source format.
    frame->EnableManualCrop(sourceFormatOf(name) != SourceFormat::kNone);
  }
}

void CFormRLower::previewCleared() {
  // With the path cleared, any image opened next counts as new.
  imagePath_.clear();
  newImage_ = true;
  boxes_.setPage({});
  historyChanged();
  if (MainFramePort* frame = theApp().MainFrame) {
    frame->SetTitle(QString::fromStdString(previewTitle(std::string())));
    frame->EnableManualCrop(false);
  }
}

void CFormRLower::updateStatus(const StatusSizes& sizes) {
  MainFramePort* frame = theApp().MainFrame;
  if (frame == nullptr) return;
  const ImageViewModel& s = source_->model();
  const ImageViewModel& r = result_->model();
  // Each view's zoom, fitted or chosen.
  const StatusScales scales = previewStatusScales(!pipeline_.source().empty(), s, r);
  frame->SetStatusValues(sizes.sourceWidth, sizes.sourceHeight, sizes.resultWidth,
                         sizes.resultHeight, scales.source, scales.result);
}

// busyDepth_ counts nested busy calls: each true pushes a wait cursor, and false pops one only
// while the depth is positive, so an extra false has no effect.
void CFormRLower::setBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

void CFormRLower::reportMissingFile() { ShowMessage(QString::fromUtf8(kMissingFileMessage)); }

void CFormRLower::reportReadFailure(const std::string& path, SourceFormat sourceFormat,
                                    const std::string& reason) {
  const ReadFailureText message = readFailureText(path, sourceFormat, reason);
  // errorCaption decides whether the text is shown as an error or as a plain message.
  if (message.errorCaption) {
    ShowError(QString::fromStdString(message.text));
  } else {
    ShowMessage(QString::fromStdString(message.text));
  }
}

// --- SourceViewPort --------------------------------------------------------------------------

bool CFormRLower::pickMode() const { return source_->model().pickMode(); }

// The model takes an int, so true becomes 1 and false becomes 0.
void CFormRLower::setPickMode(bool pick) { source_->model().setPickMode(pick ? 1 : 0); }

void CFormRLower::setSelection(const CropRect& rect) {
  source_->model().setSelectionFromCrop(rect.x, rect.y, rect.width, rect.height);
}

void CFormRLower::fitSelectionSize(int width, int height) {
  source_->model().fitSelectionSize(width, height);
}

bool CFormRLower::wholeSelect() const { return source_->model().wholeSelect(); }

bool CFormRLower::chosenFileExists() {
  // The qualified name calls the free function for the current folder, not this member, which
  // would otherwise call itself.
  return trimlet::chosenFileExists(pipeline_.currentFolder());
}

}  // namespace trimlet
