// The window's settings record and pipeline (see crop_session.h).
#include "pipeline/crop_session.h"

#include "engine/settings/settings_persistence.h"

namespace trimlet {

// The pipeline reports to the session, which disables the panel and passes
// the report on to the preview.
CropSession::CropSession() { pipeline_.setHost(nullptr, this); }

// The pipeline's host is this session, not `reports`: its failures come back through
// reportMissingFile and reportReadFailure below, which disable the panel before passing them on. A
// null view makes the pipeline fall back to its own silent view.
void CropSession::attachPreview(PipelineView* view, FailureReports* reports) {
  reports_ = reports;
  pipeline_.setHost(view, this);
}

// Set in the record before the run, so it stays set even when the pipeline rejects the name's
// format and returns an empty update.
void CropSession::openImage(const std::string& name) {
  settings_.imageSeen = 1;
  take(pipeline_.OpenImage(name, settings_));
}

// The pipeline compares `next` with its own settings copy, not with the record; an unchanged
// snapshot yields an empty update and no run.
void CropSession::applySettings(const CropSettings& next) {
  take(pipeline_.ApplySettings(next, settings_));
}

void CropSession::applyCrop() { take(pipeline_.ApplyCrop(settings_)); }

void CropSession::applyManualRectangle() { take(pipeline_.ApplyManualRectangle(settings_)); }

bool CropSession::applyBoxes(const std::vector<GivenBox>& boxes) {
  bool ok = false;
  // The pipeline sets `ok`; it starts false so nothing counts as cut unless the pipeline says so.
  take(pipeline_.ApplyBoxes(boxes, settings_, ok));
  return ok;
}

bool CropSession::applyBoxes(const GivenPage& page) {
  bool ok = false;
  take(pipeline_.ApplyBoxes(page, settings_, ok));
  return ok;
}

void CropSession::clearPreview() {
  pipeline_.clearPreview();
  disableAll();
}

void CropSession::loadPreview(ProfileStore& store) {
  const EdgeType storedEdge = readPreviewSettings(store, settings_);
  // The pipeline's copy is taken before maxFilterSize is overwritten, so the copy keeps the stored
  // value while the record holds kMaxFilterSize.
  pipeline_.start(settings_, storedEdge);
  settings_.maxFilterSize = kMaxFilterSize;
  showFields();
}

void CropSession::savePreview(ProfileStore& store) const { writePreviewSettings(store, settings_); }

CropSettings CropSession::gather() {
  return panel_ != nullptr ? panel_->gather() : gatherSettings(settings_);
}

void CropSession::showFields() {
  if (panel_ != nullptr) panel_->showFields();
}

void CropSession::disableAll() {
  if (panel_ != nullptr) panel_->disableAll();
}

void CropSession::take(const PanelUpdate& update) {
  CropSettings& f = settings_;
  if (update.crop) {
    f.cropX = update.crop->x;
    f.cropY = update.crop->y;
    f.cropWidth = update.crop->width;
    f.cropHeight = update.crop->height;
  }
  if (update.fixedSize) {
    f.fixedWidth = update.fixedSize->width;
    f.fixedHeight = update.fixedSize->height;
  }
  if (update.cutLeft) f.cutLeft = *update.cutLeft;
  if (update.cutRight) f.cutRight = *update.cutRight;
  if (update.cutTop) f.cutTop = *update.cutTop;
  if (update.cutBottom) f.cutBottom = *update.cutBottom;
  if (update.cutValue) f.cutValue = *update.cutValue;
  if (update.inwardCutLimit) {
    // With a panel the limit goes through it, and the panel edits this same record; without one
    // the record takes the normalised value directly.
    if (panel_ != nullptr) {
      panel_->setInwardCutLimit(*update.inwardCutLimit);
    } else {
      f.inwardCutLimit = normaliseInwardCutLimit(*update.inwardCutLimit);
    }
  }
  if (update.showsFields()) showFields();
}

void CropSession::reportMissingFile() {
  disableAll();
  if (reports_ != nullptr) reports_->reportMissingFile();
}

void CropSession::reportReadFailure(const std::string& path, SourceFormat format,
                                    const std::string& reason) {
  disableAll();
  if (reports_ != nullptr) reports_->reportReadFailure(path, format, reason);
}

}  // namespace trimlet
