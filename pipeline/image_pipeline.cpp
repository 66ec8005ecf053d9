/*
 * Runs one preview image from file to shown result and keeps what later runs need. Entry points
 * take the caller's settings record, run on a work copy of it, and collect in a PanelUpdate what
 * the record must take back. OpenImage and ApplySettings go through processShown and processFile,
 * which decode or reuse the source and detect. They then branch to the manual rectangle or to
 * applyCrop, which hands off to given boxes or the photo road when those apply. The settings copy,
 * frame list, crop box and detector persist between calls and are read again by each run.
 */
#include "pipeline/image_pipeline.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/image/pixel_layout.h"
#include "pipeline/photo_road.h"
#include "pipeline/source_image.h"

namespace trimlet {

namespace {

// The host of a pipeline that shows nothing.
PipelineView noView;
// Used by setHost and the default constructor, so view_ and reports_ are never null.
FailureReports noReports;

}  // namespace

ImagePipeline::ImagePipeline(PipelineView& view, FailureReports& reports)
    : view_(&view), reports_(&reports) {}

ImagePipeline::ImagePipeline() : view_(&noView), reports_(&noReports) {}

void ImagePipeline::setHost(PipelineView* view, FailureReports* reports) {
  view_ = view != nullptr ? view : &noView;
  reports_ = reports != nullptr ? reports : &noReports;
}

void ImagePipeline::start(const CropSettings& settings, EdgeType storedEdge) {
  // No cut has been gathered yet: the first gather builds the frame list
  // from nothing and runs.
  const CropSettings none;
  copy_ = settings;
  copy_.edgeType = storedEdge;
  copy_.cutValue = none.cutValue;
  copy_.cutType = none.cutType;
  copy_.cutDirection = none.cutDirection;
  applyCutDistribution(copy_);
  // Resetting Additive to the default means updateFrameList takes a first snapshot with a
  // different Additive as a switch.
  copy_.additive = none.additive;
}

PanelUpdate ImagePipeline::OpenImage(const std::string& name, const CropSettings& settings) {
  PanelUpdate update;
  currentFileName_ = name;
  // Images and views are cleared before the format check, so a name with no known format leaves
  // empty views and imageShown_ unchanged.
  releaseImages();
  view_->clearViews();
  view_->imageOpened(name);
  if (sourceFormatOf(name) == SourceFormat::kNone) return update;
  imageShown_ = true;
  CropSettings work = settings;
  processShown(work, update);
  return update;
}

void ImagePipeline::processShown(CropSettings& work, PanelUpdate& update) {
  keepAlpha_ = false;
  view_->setBusy(true);
  processFile(currentFolder_, currentFileName_, work, update);
  view_->setBusy(false);
  view_->updateStatus(statusSizes());
}

PanelUpdate ImagePipeline::ApplySettings(const CropSettings& next, const CropSettings& settings) {
  PanelUpdate update;
  // The frame list must be updated while copy_ still holds the previous snapshot, since
  // updateFrameList compares against it; held boxes are dropped because the settings changed.
  if (sameGatheredValues(next, copy_)) return update;
  updateFrameList(frames_, copy_, next);
  copy_ = next;
  givenBoxes_.reset();
  if (imageShown_) {
    CropSettings work = settings;
    processShown(work, update);
  }
  return update;
}

bool ImagePipeline::chosenFileMissing() {
  // Reports through reports_, which is the session when one is attached; callers stop their run on
  // true.
  if (view_->chosenFileExists()) return false;
  reports_->reportMissingFile();
  return true;
}

FileOutcome ImagePipeline::processFile(const std::string& folder, const std::string& name,
                                       CropSettings& work, PanelUpdate& update) {
  FileOutcome outcome;
  if (chosenFileMissing()) {
    outcome.kind = FileOutcome::Kind::kMissing;
    return outcome;
  }
  const std::string path = folder + name;
  const bool upright = copy_.honourOrientation != 0;
  const FileStamp stamp = fileStampOf(path);
  // The source held is still the file's own (same path, time and size, read
  // the same way): a settings edit works on it without decoding it again,
  // and the source view already shows it.
  const bool reuse = !source_.empty() && stamp.valid && stamp == sourceStamp_ &&
                     path == sourcePath_ && upright == sourceUpright_;
  // A reused source keeps its given pieces and metadata, and only the result is dropped. Otherwise
  // everything held, given boxes included, is released.
  if (reuse) {
    result_.reset();
  } else {
    releaseImages();
  }
  sourceFormat_ = sourceFormatOf(name);
  if (sourceFormat_ == SourceFormat::kNone) return outcome;

  CropSettings& f = work;
  if (!reuse) {
    ReadOptions options;
    options.applyOrientation = upright;
    auto read = readSourceImage(sourceFormat_, path, options);
    if (!read) {
      view_->clearViews();
      reports_->reportReadFailure(path, sourceFormat_, read.reason());
      outcome.kind = FileOutcome::Kind::kReadFailed;
      outcome.reason = read.reason();
      return outcome;
    }
    sourceReaderChannels_ = read->readerChannels;
    source_ = std::move(read->pixels);
    givenPieces_.clear();
    sourceMetadata_ = std::move(read->metadata);
    sourcePath_ = path;
    sourceStamp_ = stamp;
    sourceUpright_ = upright;
    view_->showSource(source_);
  }
  keepAlpha_ = keepAlphaFor(sourceReaderChannels_, f.outputFormat);

  const bool whole = view_->wholeSelect();
  // WholeSelect forces the manual rectangle to the full source. It is written into both the work
  // copy and the update, so the record follows.
  if (whole) {
    f.cropX = 0;
    f.cropY = 0;
    f.cropWidth = source_.width();
    f.cropHeight = source_.height();
    update.crop = CropRect{f.cropX, f.cropY, f.cropWidth, f.cropHeight};
  }
  configureDetector(detector_, f.croppingMode, copy_, whole);
  Status detected = detector_.detect(source_, copy_.backgroundColor);
  if (!detected) {
    outcome.kind = FileOutcome::Kind::kCropFailed;
    outcome.reason = detected.reason();
    return outcome;
  }

  cropFailed_ = false;
  // A stored manual rectangle in Manual mode is used as the box; otherwise applyCrop chooses one.
  if (f.croppingMode == CroppingMode::kManual && manualRectValid_)
    applyManualRectangle(f, update);
  else
    applyCrop(f, update);
  // result_ is also empty when applyCrop returned early, which then counts as a failure with the
  // generic reason.
  if (cropFailed_ || result_.empty()) {
    outcome.kind = FileOutcome::Kind::kCropFailed;
    outcome.reason = cropFailure_.empty() ? "The image could not be processed." : cropFailure_;
    return outcome;
  }
  outcome.kind = FileOutcome::Kind::kProcessed;
  return outcome;
}

PanelUpdate ImagePipeline::ApplyManualRectangle(const CropSettings& settings) {
  PanelUpdate update;
  applyManualRectangle(settings, update);
  return update;
}

void ImagePipeline::applyManualRectangle(const CropSettings& work, PanelUpdate& update) {
  if (chosenFileMissing() || source_.empty()) return;
  // Marking the rectangle valid makes processFile take this path on later runs in Manual mode.
  manualRectValid_ = true;
  cropBox_ = manualCropBox(CropRect{work.cropX, work.cropY, work.cropWidth, work.cropHeight},
                           source_.width(), source_.height());
  applyCrop(work, update);
  view_->updateStatus(statusSizes());
}

CropInputs ImagePipeline::inputs(const CropSettings& work) const {
  CropInputs in;
  in.settings = work;
  in.gathered = copy_;
  in.frames = frames_;
  in.keepAlpha = keepAlpha_;
  in.manualRectValid = manualRectValid_;
  in.manualBox = cropBox_;
  in.detector = detector_;
  return in;
}

PanelUpdate ImagePipeline::ApplyCrop(const CropSettings& settings) {
  PanelUpdate update;
  applyCrop(settings, update);
  return update;
}

void ImagePipeline::applyCrop(const CropSettings& work, PanelUpdate& update) {
  if (chosenFileMissing() || source_.empty()) return;
  // Held boxes replace the whole crop; this return happens before setBusy(true), so no busy state
  // is left on.
  if (givenBoxes_) {
    cropFailed_ = !applyGivenBoxes(*givenBoxes_, work, update);
    if (cropFailed_) cropFailure_ = boxesFailure_;
    return;
  }
  // setBusy(true) is cleared at the end of this method or inside applyPhotoRoad, whichever path
  // runs.
  view_->setBusy(true);
  cropFailed_ = false;
  CropInputs in = inputs(work);
  if (findsPhotos(in)) {
    in.composite = true;
    applyPhotoRoad(in, update);
    return;
  }
  const CropBox box = chooseCropBox(detector_.rectangle(), in.settings, manualRectValid_, cropBox_,
                                    source_.width(), source_.height());
  // Half the box's shorter side minus one: a 100 x 60 box gives 60 / 2 - 1 = 29. The update
  // carries this, and takeBack overwrites it with the result's limit when the crop succeeds.
  inwardCutLimit_ = std::min(box.width(), box.height()) / 2 - 1;
  update.inwardCutLimit = inwardCutLimit_;
  cropBox_ = box;

  auto out = cropAtBox(source_, box, in);
  if (!out) {
    result_.reset();
    cropFailed_ = true;
    cropFailure_ = out.reason();
  } else {
    takeBack(*out, update);
    inwardCutLimit_ = out->resultCutLimit;
    result_ = std::move(out->result);
    pieces_ = std::move(out->pieces);
    view_->showResult(result_);
  }
  view_->updateStatus(statusSizes());
  view_->setBusy(false);
}

void ImagePipeline::applyPhotoRoad(const CropInputs& in, PanelUpdate& update) {
  auto out = cropPhotos(source_, in);
  if (!out) {
    result_.reset();
    pieces_.clear();
    cropFailed_ = true;
    cropFailure_ = out.reason();
  } else {
    pageBackgrounds_ = out->backgrounds;
    takePhotoRun(*out, update);
    result_ = std::move(out->result);
    pieces_ = std::move(out->pieces);
    view_->showResult(result_);
  }
  view_->updateStatus(statusSizes());
  view_->setBusy(false);
}

const ImageBuffer& ImagePipeline::pieceImage(size_t i) const {
  // A single piece is shown as result_ itself, so its image is read from there.
  return pieces_.size() == 1 ? result_ : pieces_[i].image;
}

void ImagePipeline::takePhotoRun(const CropOutcome& outcome, PanelUpdate& update) {
  // The box's limit goes into the update first; takeBack then replaces it with the result's limit.
  inwardCutLimit_ = outcome.boxCutLimit;
  update.inwardCutLimit = inwardCutLimit_;
  cropBox_ = outcome.box;
  takeBack(outcome, update);
  inwardCutLimit_ = outcome.resultCutLimit;
}

void ImagePipeline::takeBack(const CropOutcome& outcome, PanelUpdate& update) {
  detector_ = outcome.detector;
  if (outcome.scaledSize) update.fixedSize = *outcome.scaledSize;
  update.inwardCutLimit = outcome.resultCutLimit;
  if (outcome.lowered) {
    const SideAmounts& s = outcome.lowered->sides;
    // A side the copy already holds stays as the record has it.
    auto lower = [](int value, std::optional<int>& recordSide, int& copySide) {
      // Example: a lowered left of 12 against a copy holding 12 leaves update.cutLeft unset; 10
      // against 12 sets both to 10.
      if (value == copySide) return;
      recordSide = value;
      copySide = value;
    };
    lower(s.left, update.cutLeft, copy_.cutLeft);
    lower(s.right, update.cutRight, copy_.cutRight);
    lower(s.top, update.cutTop, copy_.cutTop);
    lower(s.bottom, update.cutBottom, copy_.cutBottom);
    // The cut value is always written back when amounts were lowered, which also makes the panel
    // show the record again.
    update.cutValue = outcome.lowered->cutValue;
    copy_.cutValue = outcome.lowered->cutValue;
  }
}

void ImagePipeline::clearPreview() {
  releaseImages();
  // With imageShown_ false, ApplySettings does not re-run until another image is opened.
  imageShown_ = false;
  currentFileName_.clear();
  view_->clearViews();
  view_->previewCleared();
  view_->updateStatus(statusSizes());
}

void ImagePipeline::setManualRectangle(const CropRect& rect, int imageWidth, int imageHeight) {
  // A held source's size takes precedence over the given size. With neither usable, cropBox_ keeps
  // its old value, yet manualRectValid_ is still set.
  if (!source_.empty()) {
    imageWidth = source_.width();
    imageHeight = source_.height();
  }
  if (imageWidth > 0 && imageHeight > 0) cropBox_ = manualCropBox(rect, imageWidth, imageHeight);
  manualRectValid_ = true;
}

StatusSizes ImagePipeline::statusSizes() const {
  StatusSizes sizes;
  sizes.sourceWidth = source_.width();
  sizes.sourceHeight = source_.height();
  sizes.resultWidth = result_.width();
  sizes.resultHeight = result_.height();
  return sizes;
}

FileStamp fileStampOf(const std::string& path) {
  FileStamp stamp;
  // The error_code overloads do not throw. If either lookup fails the stamp is invalid, and
  // invalid stamps never compare equal, so the source is decoded again.
  std::error_code timeError, sizeError;
  stamp.time = std::filesystem::last_write_time(path, timeError);
  stamp.size = std::filesystem::file_size(path, sizeError);
  stamp.valid = !timeError && !sizeError;
  return stamp;
}

void ImagePipeline::releaseImages() {
  source_.reset();
  // Given pieces and boxes are dropped with the source, since they were cut from it.
  givenPieces_.clear();
  sourceMetadata_ = ImageMetadata();
  sourcePath_.clear();
  result_.reset();
  pieces_.clear();
  givenBoxes_.reset();
  pageBackgrounds_.clear();
}

}  // namespace trimlet
