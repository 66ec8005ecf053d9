#pragma once
// CropSession: the window's one crop settings record and the preview's
// pipeline over it. The main frame owns one and hands it to the settings
// panel and the preview: the panel edits the record and hands the pipeline
// normalised snapshots of it, the preview shows what the pipeline made, and
// neither pane reaches the other for the settings.
//
//   settings()     the record: the panel's fields, the output commands'
//                  fields, and what a run writes back (the inward-cut limit,
//                  lowered side amounts, the size reached by scaling one
//                  side).
//   pipeline()     the ImagePipeline over the record.
//   attachPanel    the panel that shows the record and gathers it from its
//                  controls (its fields() must be this record). Without one
//                  the record is gathered as it stands and nothing is shown.
//   attachPreview  the views, status bar and reports the pipeline shows on.
//                  Without one nothing is shown or said.
//   applyPanel()   gathers the panel and applies the snapshot: Enter in the
//                  frame, the first folder shown, a colour picked in a view.
//   settingsEdited()  an edit of the panel's has been applied (the record
//                  as it now stands): the edit listener, the preview's undo
//                  history, is told. applyPanel() tells it too.
// A pane attaches itself when it is built and detaches (nullptr) when it is
// destroyed, so the session may outlive either.

#include <functional>
#include <utility>

#include "engine/settings/crop_settings.h"
#include "pipeline/image_pipeline.h"
#include "pipeline/pipeline_ports.h"

namespace trimlet {

class CropSession : public SettingsPanelPort {
 public:
  CropSession();
  CropSession(const CropSession&) = delete;
  CropSession& operator=(const CropSession&) = delete;

  CropSettings& settings() { return settings_; }
  const CropSettings& settings() const { return settings_; }
  ImagePipeline& pipeline() { return pipeline_; }
  const ImagePipeline& pipeline() const { return pipeline_; }

  void attachPanel(SettingsPanelPort* panel) { panel_ = panel; }
  void attachPreview(PipelineView* view, FailureReports* reports) {
    pipeline_.setHost(view, reports);
  }
  void applyPanel() {
    pipeline_.ApplySettings(gather());
    settingsEdited();
  }
  void setEditListener(std::function<void()> listener) { editListener_ = std::move(listener); }
  void settingsEdited() {
    if (editListener_) editListener_();
  }

  // The panel as the pipeline and the preview see it: this record, shown
  // by the panel attached.
  CropSettings& fields() override { return settings_; }
  CropSettings gather() override;
  void setInwardCutLimit(int limit) override;
  void setImageSeen() override;
  void showFields() override;
  void disableAll() override;

 private:
  CropSettings settings_;
  SettingsPanelPort* panel_ = nullptr;
  ImagePipeline pipeline_;
  std::function<void()> editListener_;
};

}  // namespace trimlet
