#pragma once
// PaneViewHost: what the preview's image views need from the program, over
// the session's settings record and pipeline (crop_session.h) and the file
// list.
//
//   crop, setCrop, showCrop   the panel's CropX ... CropHeight
//   fixedRatio and its terms, imageSeen   read from the panel's fields
//   firstFolderShown          asked of the preview pane
//   sourceSize                the pipeline's source
//   applyManualRectangle      the session runs the pipeline on the record
//   chosenFileExists, reportChosenFileMissing   the list's chosen file; the
//                             message of a vanished file, the panel disabled
//   refreshPanel              nothing: the panel repaints the controls that
//                             showCrop changed
//   colourPicked              the source pixel's red, green and blue become
//                             BackgroundColor; the panel shows it; the
//                             pipeline re-runs with the settings gathered

#include <functional>

#include "pipeline/crop_session.h"
#include "preview/model/image_view_host.h"

namespace trimlet {

class PaneViewHost : public ImageViewHost {
 public:
  PaneViewHost(CropSession& session, std::function<bool()> firstFolderShown);

  CropRect crop() const override;
  void setCrop(const CropRect& crop) override;
  void showCrop() override { session_.showFields(); }
  void refreshPanel() override {}

  bool fixedRatio() const override { return session_.settings().fixedRatio != 0; }
  float fixedRatioWidth() const override { return session_.settings().fixedRatioWidth; }
  float fixedRatioHeight() const override { return session_.settings().fixedRatioHeight; }
  bool imageSeen() const override { return session_.settings().imageSeen != 0; }
  bool firstFolderShown() const override { return firstFolderShown_(); }

  SourceSize sourceSize() const override;
  void applyManualRectangle() override { session_.applyManualRectangle(); }

  bool chosenFileExists() const override;
  void reportChosenFileMissing() override;
  void colourPicked(int column, int bufferRow) override;

 private:
  CropSession& session_;
  std::function<bool()> firstFolderShown_;
};

}  // namespace trimlet
