#pragma once
// ImagePipeline: the preview's controller over one image's road. It keeps
// the state between runs (folder, file, source, result, crop box, the frame
// list, the settings copy, the detector) and hands each run to the plain
// road of crop_road.h. It never reaches the settings panel: every entry
// point takes the record it works on and returns what the record and the
// panel must take from the run (PanelUpdate); CropSession writes that back.
//
//   start(settings, edge)  the settings copy from the record as no gather
//                          has seen it yet (no cut, the preview's stored
//                          edge type), at the preview's start-up.
//   OpenImage(name, settings)  show a newly chosen file of the current
//                          folder.
//   ApplySettings(next, settings)  take a gathered snapshot; re-run when a
//                          value it compares changed (sameGatheredValues;
//                          the frame list is updated first).
//   ApplyManualRectangle(settings)  take CropX, CropY, CropWidth, CropHeight
//                          as the crop rectangle and run ApplyCrop.
//   ApplyCrop(settings)    choose the rectangle, run the crop engine, flip
//                          (Manual Crop mode), show; in Auto Crop with Auto
//                          Rotate or Split Photos the photo road
//                          (photo_road.h) instead, showing its pieces side by
//                          side (piece_layout.h).
//   ApplyBoxes(boxes)      cut the given rectangles instead of what the road
//                          finds (cropGivenBoxes, album_road.h) and show
//                          them as the pieces: the result view, the outlines
//                          and what Save Image writes. They stay the current
//                          boxes, through every re-run of the crop, until the
//                          settings or the image change. Their turns' corners
//                          are filled with the platen of the last finder run
//                          unless a GivenPage brings its own backgrounds. No
//                          box shows no result; an unusable box changes
//                          nothing and gives false with the reason in
//                          boxesFailure(). Boxes unchanged since the last
//                          cut on the same source and settings keep their
//                          pieces; only the edited ones are cut again.
//
// `settings` is the record as it stands (mode, manual rectangle, rotation,
// fixed size, output); the pipeline works on a copy of it and keeps the last
// gathered snapshot as its settings copy (tolerance, cut, colours, options).
// A side amount the run lowers is lowered in the settings copy too.
//
// The pieces of the last run (crop_road.h) stay for the window: their boxes
// and outlines on the source (the regions found), their angles and images.
// The picture is read upright by its EXIF orientation unless the settings
// copy's Honour Orientation is off.
//
// A file that cannot be decoded stops that file: the views stay cleared and
// the reader's reason is reported (the host of the reports disables the
// panel); so is a chosen file that has vanished.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/detect/background_detector.h"
#include "engine/image/image_buffer.h"
#include "engine/settings/crop_settings.h"
#include "imagefile/image_format.h"
#include "pipeline/album_road.h"
#include "pipeline/crop_box.h"
#include "pipeline/crop_road.h"
#include "pipeline/file_outcome.h"
#include "pipeline/frame_list.h"
#include "pipeline/pipeline_ports.h"

namespace trimlet {

// When a file was last changed, and its size: a source decoded from it is
// still its own while both stay.
struct FileStamp {
  std::filesystem::file_time_type time{};
  std::uintmax_t size = 0;
  bool valid = false;
  bool operator==(const FileStamp& o) const {
    return valid && o.valid && time == o.time && size == o.size;
  }
};
FileStamp fileStampOf(const std::string& path);

// What a run hands back for the settings record, each value only when the
// run set it: the record takes them, and the panel shows them.
struct [[nodiscard]] PanelUpdate {
  // WholeSelect: the manual rectangle became the whole source.
  std::optional<CropRect> crop;
  // The fixed size reached by scaling one side (width, height).
  std::optional<CropRect> fixedSize;
  // An interactive inward cut lowered to what the picture allows: the cut
  // value, and each side amount that changed.
  std::optional<int> cutValue;
  std::optional<int> cutLeft, cutRight, cutTop, cutBottom;
  // The inward-cut limit the run reached last (its box's, then its
  // result's); the panel's cut range follows it.
  std::optional<int> inwardCutLimit;

  // Whether the panel must show the record again: a value its controls
  // show was set.
  bool showsFields() const { return crop || fixedSize || cutValue; }
};

class ImagePipeline {
 public:
  ImagePipeline(PipelineView& view, FailureReports& reports);
  // Without a host yet: nothing is shown or reported until setHost.
  ImagePipeline();

  // The views and reports from now on; nullptr for either drops it.
  void setHost(PipelineView* view, FailureReports* reports);

  // Start-up of the preview: the settings copy from the record as no gather
  // has seen it yet (no cut gathered, the preview's stored edge type).
  void start(const CropSettings& settings, EdgeType storedEdge);

  PanelUpdate OpenImage(const std::string& name, const CropSettings& settings);
  PanelUpdate ApplySettings(const CropSettings& next, const CropSettings& settings);
  PanelUpdate ApplyManualRectangle(const CropSettings& settings);
  PanelUpdate ApplyCrop(const CropSettings& settings);
  // `ok` is false when the boxes could not be cut (see boxesFailure()).
  PanelUpdate ApplyBoxes(const std::vector<GivenBox>& boxes, const CropSettings& settings,
                         bool& ok);
  PanelUpdate ApplyBoxes(const GivenPage& page, const CropSettings& settings, bool& ok);
  // The boxes ApplyBoxes holds, if any.
  const std::optional<GivenPage>& givenBoxes() const { return givenBoxes_; }
  const std::string& boxesFailure() const { return boxesFailure_; }
  // How many pieces the last cut of given boxes took from the previous one.
  size_t boxPiecesReused() const { return givenPieces_.reused(); }
  // What the last finder run (or the given page) took for background.
  const std::vector<AlbumBackground>& pageBackgrounds() const { return pageBackgrounds_; }

  // A folder change or any other clearing of the preview: no image, no
  // current file (the session disables the panel).
  void clearPreview();

  // State read and set by the panes.
  const std::string& currentFolder() const { return currentFolder_; }
  void setCurrentFolder(const std::string& folder) { currentFolder_ = folder; }
  const std::string& currentFileName() const { return currentFileName_; }
  void setCurrentFileName(const std::string& name) { currentFileName_ = name; }
  bool imageShown() const { return imageShown_; }
  void setImageShown(bool shown) { imageShown_ = shown; }
  SourceFormat sourceFormat() const { return sourceFormat_; }
  const ImageBuffer& source() const { return source_; }
  // The colour profile and camera data of the file shown, for Save Image.
  const ImageMetadata& sourceMetadata() const { return sourceMetadata_; }
  // The result view's image: the single result, or the pieces side by side.
  const ImageBuffer& result() const { return result_; }
  // The pieces of the last run, in reading order (empty without a result),
  // and the result image of piece i.
  const std::vector<CropPiece>& pieces() const { return pieces_; }
  const ImageBuffer& pieceImage(size_t i) const;
  bool keepAlpha() const { return keepAlpha_; }
  CropBox cropRectangle() const { return cropBox_; }
  bool manualRectValid() const { return manualRectValid_; }
  // Sets the crop rectangle from a manual rectangle (clipped to the source,
  // or to its size when no source is held yet) and sets ManualRectValid.
  void setManualRectangle(const CropRect& rect, int imageWidth, int imageHeight);
  const std::vector<FrameLayer>& frameList() const { return frames_; }
  const CropSettings& settingsCopy() const { return copy_; }
  int inwardCutLimit() const { return inwardCutLimit_; }
  StatusSizes statusSizes() const;
  void releaseImages();
  // The source view's WholeSelect option, as the host shows it.
  bool wholeSelect() const { return view_->wholeSelect(); }

 private:
  bool chosenFileMissing();
  // The shown file through processFile again, with the wait cursor, then
  // the status bar (OpenImage and ApplySettings).
  void processShown(CropSettings& work, PanelUpdate& update);
  // Decode (unless the source held is still the file's), show, detect, crop.
  FileOutcome processFile(const std::string& folder, const std::string& name, CropSettings& work,
                          PanelUpdate& update);
  void applyManualRectangle(const CropSettings& work, PanelUpdate& update);
  void applyCrop(const CropSettings& work, PanelUpdate& update);
  CropInputs inputs(const CropSettings& work) const;
  void applyPhotoRoad(const CropInputs& in, PanelUpdate& update);
  // What the record takes from a run's outcome; lowered side amounts are
  // lowered in the settings copy too.
  void takeBack(const CropOutcome& outcome, PanelUpdate& update);
  // A photo road's run (found or given boxes): the page's box and the
  // inward-cut limit it was cut with, then what the record takes.
  void takePhotoRun(const CropOutcome& outcome, PanelUpdate& update);
  // The held boxes cut and shown; false when they could not be.
  bool applyGivenBoxes(const GivenPage& page, const CropSettings& work, PanelUpdate& update);

  PipelineView* view_;
  FailureReports* reports_;
  BackgroundDetector detector_;

  std::string currentFolder_;
  std::string currentFileName_;
  bool imageShown_ = false;
  SourceFormat sourceFormat_ = SourceFormat::kNone;
  ImageBuffer source_;
  ImageMetadata sourceMetadata_;
  int sourceReaderChannels_ = 0;
  std::string sourcePath_;  // the file the source was decoded from
  FileStamp sourceStamp_;
  bool sourceUpright_ = true;
  bool keepAlpha_ = false;
  ImageBuffer result_;
  std::vector<CropPiece> pieces_;
  CropBox cropBox_;
  bool manualRectValid_ = false;
  int inwardCutLimit_ = 0;
  std::vector<FrameLayer> frames_;
  CropSettings copy_;
  bool cropFailed_ = false;
  std::string cropFailure_;
  std::optional<GivenPage> givenBoxes_;
  // The pieces of the given boxes' last cut, for the next one: only an
  // edited box is cut again. Cleared with every new source.
  GivenPieceCache givenPieces_;
  std::string boxesFailure_;
  std::vector<AlbumBackground> pageBackgrounds_;
};

}  // namespace trimlet
