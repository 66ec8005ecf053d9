#pragma once
// CFormRMiddle: the crop settings pane, between the file list and the
// preview. It edits the session's crop settings record (crop_session.h),
// keeps the panel's stored values, and binds the form's controls to
// PanelModel, which holds the panel's rules. An accepted change goes to the
// session as a gathered snapshot; the session runs the pipeline and writes
// back what the run returned. The preview's source view (its pick mode and
// selection) is reached through the session too.
//
//   construction  stores itself as the application's SettingsPane and
//                 attaches itself to the session, reads the panel's values
//                 into the record (readPanelSettings), builds the form;
//                 built without a session it works over one of its own;
//   destruction   writes them with writePanelSettings, detaches, and leaves
//                 the slot.
//
// Each control carries its id as its object name and an accessible name.
// What the user types goes to the model as text; leaving an edit, Enter, a
// click or a choice runs the model's handler; then every control shows the
// fields, the enables and the spin ranges again. The form scrolls when the
// pane is smaller than it. The tooltip of the pane gives the settings in
// use in words (settings_summary.h).
//
// The store is the one given, or else the application's Store at
// construction; with neither, defaults are used and nothing is written.

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "app/base/kivo_app.h"
#include "engine/settings/crop_settings.h"
#include "pipeline/crop_session.h"
#include "settings/model/panel_model.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace trimlet {

class CColorButton;
class CFieldStepper;
class CSpinArrows;

class CFormRMiddle : public QWidget, public SettingsPanePort, private PanelHost {
 public:
  CFormRMiddle(QWidget* parent, CropSession& session, ProfileStore* store = nullptr);
  explicit CFormRMiddle(QWidget* parent, ProfileStore* store = nullptr);
  ~CFormRMiddle() override;

  // The record the panel edits (the session's).
  CropSettings& fields() { return settings_; }

  // SettingsPanelPort.
  // CommitControls, the normalisations and the distribution to the sides,
  // then showFields; returns the normalised snapshot.
  CropSettings gather() override;
  // A negative limit becomes 0; the cut spin's range follows it.
  void setInwardCutLimit(int limit) override;
  void showFields() override;
  void disableAll() override;

  // SettingsPanePort.
  void CommitControls() override;
  void EnableForCurrentImage() override;
  void EnableForMode(CroppingMode croppingMode) override;
  // The first update: the spins at 0-100, the enabling of the first show,
  // the source view's mode, Disable all while the file list has no file.
  void InitialUpdate() override;

  // The whole form without scroll bars.
  QSize sizeHint() const override { return formSize_; }
  const PanelModel& model() const { return model_; }
  const PanelEnables& enables() const { return model_.enables(); }
  SpinRange cutSpinRange() const { return model_.cutSpinRange(); }
  // The settings in use in words, one caption and value per line (the
  // pane's tooltip).
  std::vector<std::pair<QString, QString>> shownSummary() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CFormRMiddle(QWidget* parent, CropSession* session, ProfileStore* store);

  // Building the form (form_rmiddle_controls.cpp).
  void buildForm();
  QLineEdit* edit(int id, const QString& name, int width);
  QComboBox* list(int id, const QString& name, const QStringList& items);
  template <typename Button>
  Button* button(int id, const QString& text, const QString& name = QString());
  CColorButton* swatch(int id, const QString& name);
  void connectControls();

  // Every control from the model and the fields.
  void showControls();
  QWidget* control(int id) const;

  // PanelHost.
  void applySettings() override;
  void applyCrop() override;
  void applyManualRectangle() override;
  void openCurrentFile() override;
  bool manualRectValid() const override;
  int imageWidth() const override;
  int imageHeight() const override;
  CroppingMode viewMode() const override;
  void setViewMode(CroppingMode mode) override;
  void setViewSelection(const CropRect& rect) override;
  void resizeViewSelection(int width, int height) override;
  void showMessage(const std::string& text) override;
  void focusControl(int id) override;
  bool runNoiseFilterDialog(int& filterSize, int& threshold) override;
  bool chooseColour(Rgb& colour) override;

  std::unique_ptr<CropSession> ownSession_;  // only when built without one
  CropSession& session_;
  ProfileStore* store_;
  CropSettings& settings_;
  PanelModel model_;
  std::map<int, QWidget*> controls_;
  std::map<int, QLineEdit*> edits_;
  CSpinArrows* toleranceSpin_ = nullptr;
  CSpinArrows* cutSpin_ = nullptr;
  CFieldStepper* stepper_ = nullptr;  // Up/Down and the wheel on the number fields
  QSize formSize_;
  bool showing_ = false;  // showControls is writing the controls
};

}  // namespace trimlet
