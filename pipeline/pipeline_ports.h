#pragma once
// What the preview's pipeline needs from the windows around it, as small
// interfaces, so that it runs (and is tested) with no window at all.
//
//   SettingsPanelPort  the settings panel as the session (crop_session.h)
//                      drives it: the gather (a normalised snapshot of the
//                      record it edits), the inward-cut limit, showing the
//                      record again after a run wrote into it, disabling.
//                      The pipeline itself never reaches the panel.
//   SourceViewPort     the preview's source view as the panel drives it
//                      through the session: pick or select mode, the
//                      selection from the manual rectangle, a repaint.
//   PipelineView       the preview pane: the two views, the status bar, the
//                      wait cursor, the file opened or the preview cleared
//                      (the pane sets its title), the source view's
//                      WholeSelect and whether the file chosen in the list
//                      still exists.
//   FailureReports     what went wrong with a file, for the pane to say.
// Every method of PipelineView and FailureReports has a harmless default, so
// a host implements only what it shows.

#include <string>

#include "engine/image/image_buffer.h"
#include "engine/settings/crop_settings.h"
#include "imagefile/image_format.h"

namespace trimlet {

class SettingsPanelPort {
 public:
  virtual ~SettingsPanelPort() = default;
  // Commit the controls, normalise the record, show it, and return a
  // snapshot of it.
  virtual CropSettings gather() = 0;
  // A negative limit becomes 0; also resets the cut spin's range.
  virtual void setInwardCutLimit(int limit) = 0;
  // Write the record back into the controls (after a run changed some).
  virtual void showFields() = 0;
  // Disable every control (no image can be shown).
  virtual void disableAll() = 0;
};

// The source view: in pick mode a click picks the crop colour and no
// selection is drawn (Auto Crop); else the user draws the manual rectangle.
// The setters change the view's state only; repaint() shows it.
class SourceViewPort {
 public:
  virtual ~SourceViewPort() = default;
  virtual bool pickMode() const = 0;
  virtual void setPickMode(bool pick) = 0;
  // The selection on the rectangle (image pixels from the picture's
  // top-left).
  virtual void setSelection(const CropRect& rect) = 0;
  // The selection brought to width x height image pixels, kept inside the
  // picture.
  virtual void fitSelectionSize(int width, int height) = 0;
  // Repaint both views.
  virtual void repaint() = 0;
};

// The sizes the status bar shows; the host adds the display scales of its views.
struct StatusSizes {
  int sourceWidth = 0;
  int sourceHeight = 0;
  int resultWidth = 0;
  int resultHeight = 0;
};

class PipelineView {
 public:
  virtual ~PipelineView() = default;
  virtual void showSource(const ImageBuffer& /*image*/) {}
  virtual void showResult(const ImageBuffer& /*image*/) {}
  virtual void clearViews() {}
  virtual void updateStatus(const StatusSizes& /*sizes*/) {}
  virtual void setBusy(bool /*busy*/) {}
  // A file was opened (its name, without the folder), or the preview was
  // cleared: the pane's title follows.
  virtual void imageOpened(const std::string& /*name*/) {}
  virtual void previewCleared() {}
  // The source view's WholeSelect option.
  virtual bool wholeSelect() const { return false; }
  // Whether the file chosen in the file list still exists.
  virtual bool chosenFileExists() { return true; }
};

class FailureReports {
 public:
  virtual ~FailureReports() = default;
  // The file chosen in the list has vanished.
  virtual void reportMissingFile() {}
  // A file that could not be decoded, with the reader's reason.
  virtual void reportReadFailure(const std::string& /*path*/, SourceFormat /*format*/,
                                 const std::string& /*reason*/) {}
};

}  // namespace trimlet
