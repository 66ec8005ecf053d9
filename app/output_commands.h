#pragma once
// OutputCommands: the frame's Save Image, Batch Process and Manual Crop, over
// the crop session's record and pipeline (crop_session.h), the output dialogs
// and the Qt-free rules of output/model.
//
//   SaveImage       the result shown (every photo of a split, numbered from
//                   the chosen name) into a file the save dialog names, by
//                   its extension; "Please select an image file first."
//                   without a result.
//   RunBatch        the batch dialog, then every image file of the folder
//                   (tree) through the batch road (WindowBatch) with progress
//                   and Cancel; the tree and the list are refreshed and the
//                   chosen file shown again.
//   OpenManualCrop  the manual cropping window on the file shown, stepping
//                   through the image files of its folder.
//
// The save dialog opens in the first folder the preview showed, then in the
// folder last saved to; the batch writes into the current folder at start,
// then into the output folder last chosen (also where the manual window
// saves). The quality, run-length and format chosen go into the record.

#include <QString>

class QWidget;

namespace trimlet {

class CropSession;

class OutputCommands {
 public:
  // `window` parents the dialogs.
  OutputCommands(CropSession& session, QWidget* window);

  void SaveImage();
  void RunBatch();
  void OpenManualCrop();

  // The first folder the preview shows: the save dialog starts there.
  void firstFolderShown(const QString& folder);
  const QString& saveFolder() const { return saveFolder_; }
  // Where the batch writes.
  const QString& outputFolder() const { return outputFolder_; }

 private:
  CropSession& session_;
  QWidget* window_;
  QString saveFolder_;
  QString outputFolder_;
};

}  // namespace trimlet
