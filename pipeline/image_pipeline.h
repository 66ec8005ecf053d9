#pragma once
// ImagePipeline: the preview's controller over one image's road. It keeps
// the state between runs (folder, file, source, result, crop box, the frame
// list, the settings copy, the detector) and hands each run to the plain
// road of crop_road.h, then writes back to the panel what the road returned.
//
//   OpenImage(name)        show a newly chosen file of the current folder.
//   ApplySettings(next)    take a gathered snapshot of the settings; re-run
//                          when a value it compares changed
//                          (sameGatheredValues; the frame list is updated
//                          first). ApplySettings() gathers the panel first.
//   ProcessFile(folder, name)  decode, show, detect, crop.
//   ApplyManualRectangle() take CropX, CropY, CropWidth, CropHeight as the
//                          crop rectangle and run ApplyCrop.
//   ApplyCrop()            choose the rectangle, run the crop engine, flip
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
//                          boxesFailure().
//
// The pipeline reads the live record through the panel port (mode, manual
// rectangle, rotation, fixed size, output) and keeps the last snapshot
// applied as its settings copy (tolerance, cut, colours, options). What a
// run lowers or reaches goes back into the record, and the panel is asked
// to show it.
//
// The pieces of the last run (crop_road.h) stay for the window: their boxes
// and outlines on the source (the regions found), their angles and images.
// The picture is read upright by its EXIF orientation unless the settings
// copy's Honour Orientation is off.
//
// A file that cannot be decoded stops that file: the views stay cleared, the
// panel is disabled and the reader's reason is reported; the outcome says so.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/detect/background_detector.h"
#include "engine/image/image_buffer.h"
#include "engine/settings/crop_settings.h"
#include "engine/settings/profile_store.h"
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

class ImagePipeline {
 public:
  ImagePipeline(SettingsPanelPort& panel, PipelineView& view, FailureReports& reports);
  // Without a host yet: nothing is shown or reported until setHost.
  explicit ImagePipeline(SettingsPanelPort& panel);

  // The views and reports from now on; nullptr for either drops it.
  void setHost(PipelineView* view, FailureReports* reports);

  // Start-up of the preview: its own stored values into the record, and the
  // settings copy from the record as no gather has seen it yet (no cut, the
  // preview's stored edge type). save() writes the preview's values at
  // shutdown.
  void load(ProfileStore& store);
  void save(ProfileStore& store) const;

  void OpenImage(const std::string& name);
  void ApplySettings();
  void ApplySettings(const CropSettings& next);
  FileOutcome ProcessFile(const std::string& folder, const std::string& name);
  void ApplyManualRectangle();
  void ApplyCrop();
  bool ApplyBoxes(const std::vector<GivenBox>& boxes);
  bool ApplyBoxes(const GivenPage& page);
  // The boxes ApplyBoxes holds, if any.
  const std::optional<GivenPage>& givenBoxes() const { return givenBoxes_; }
  const std::string& boxesFailure() const { return boxesFailure_; }
  // What the last finder run (or the given page) took for background.
  const std::vector<AlbumBackground>& pageBackgrounds() const { return pageBackgrounds_; }

  // A folder change or any other clearing of the preview: no image, no
  // current file, the panel disabled.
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
  // The shown file through ProcessFile again, with the wait cursor, then the
  // status bar (OpenImage and ApplySettings).
  void processShown();
  CropInputs inputs() const;
  void applyPhotoRoad(const CropInputs& in);
  // The held boxes cut and shown; false when they could not be.
  bool applyGivenBoxes(const GivenPage& page);
  // Writes back what a run returned, the way the panel's setters take it.
  void takeBack(const CropOutcome& outcome);

  SettingsPanelPort& panel_;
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
  std::string boxesFailure_;
  std::vector<AlbumBackground> pageBackgrounds_;
};

}  // namespace trimlet
