#pragma once
// CropSession: the window's one crop settings record and the preview's
// pipeline over it. The main frame owns one and hands it to the settings
// panel and the preview. The settings go one way: the panel edits the record
// and hands the session normalised snapshots of it; the session runs the
// pipeline with them and writes what the run returned (PanelUpdate) into the
// record, then asks the panel to show it. Neither pane reaches the other.
//
//   settings()     the record: the panel's fields, the output commands'
//                  fields, and what a run writes back (the inward-cut limit,
//                  lowered side amounts, the size reached by scaling one
//                  side, the manual rectangle of WholeSelect, image seen).
//   pipeline()     the ImagePipeline over the record, for its state (file,
//                  source, result, pieces); its runs go through the session.
//   attachPanel    the panel that shows the record and gathers it from its
//                  controls (it must edit this record). Without one the
//                  record is gathered as it stands and nothing is shown.
//   attachPreview  the views, status bar and reports the pipeline shows on.
//                  Without one nothing is shown or said. A file the
//                  pipeline cannot show (vanished, unreadable) disables the
//                  panel before the report is given.
//   settingsEdited()  an edit of the panel's has been applied (the record
//                  as it now stands): the edit listener, the preview's undo
//                  history, is told. applyPanel() tells it too.
//   attachSourceView  the preview's source view, for the panel's crop mode
//                  and selection (SourceViewPort).
//
// The runs, each writing its update back:
//   openImage(name)     image seen, then the pipeline opens the file.
//   applyPanel()        gathers the panel and applies the snapshot: Enter in
//                       the frame, the first folder shown, a colour picked.
//   applySettings(next) a snapshot the panel gathered itself.
//   applyCrop(), applyManualRectangle()   the crop again, on the record.
//   clearPreview()      no image, no file; the panel disabled.
//   loadPreview, savePreview  the preview's stored values into the record
//                       at start-up (and the pipeline's copy from them), and
//                       back to the store at shutdown.
// A pane attaches itself when it is built and detaches (nullptr) when it is
// destroyed, so the session may outlive either.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings/crop_settings.h"
#include "engine/settings/profile_store.h"
#include "pipeline/image_pipeline.h"
#include "pipeline/pipeline_ports.h"

namespace trimlet {

class CropSession : private FailureReports {
 public:
  CropSession();
  CropSession(const CropSession&) = delete;
  CropSession& operator=(const CropSession&) = delete;

  CropSettings& settings() { return settings_; }
  const CropSettings& settings() const { return settings_; }
  ImagePipeline& pipeline() { return pipeline_; }
  const ImagePipeline& pipeline() const { return pipeline_; }

  void attachPanel(SettingsPanelPort* panel) { panel_ = panel; }
  void attachPreview(PipelineView* view, FailureReports* reports);
  void attachSourceView(SourceViewPort* view) { sourceView_ = view; }
  // The source view attached, or nullptr.
  SourceViewPort* sourceView() const { return sourceView_; }
  void setEditListener(std::function<void()> listener) { editListener_ = std::move(listener); }
  void settingsEdited() {
    if (editListener_) editListener_();
  }

  void openImage(const std::string& name);
  void applyPanel() {
    applySettings(gather());
    settingsEdited();
  }
  void applySettings(const CropSettings& next);
  void applyCrop();
  void applyManualRectangle();
  // Boxes given instead of found (ImagePipeline::ApplyBoxes); false with the
  // pipeline's boxesFailure() when they could not be cut.
  bool applyBoxes(const std::vector<GivenBox>& boxes);
  bool applyBoxes(const GivenPage& page);
  void clearPreview();
  void loadPreview(ProfileStore& store);
  void savePreview(ProfileStore& store) const;

  // The panel attached, or the record as it stands without one.
  CropSettings gather();
  void showFields();
  void disableAll();

  // Writes what a run returned into the record and has the panel show it.
  void take(const PanelUpdate& update);

 private:
  // FailureReports, between the pipeline and the preview's reports.
  void reportMissingFile() override;
  void reportReadFailure(const std::string& path, SourceFormat format,
                         const std::string& reason) override;

  CropSettings settings_;
  SettingsPanelPort* panel_ = nullptr;
  SourceViewPort* sourceView_ = nullptr;
  FailureReports* reports_ = nullptr;
  ImagePipeline pipeline_;
  std::function<void()> editListener_;
};

}  // namespace trimlet
