// The crop settings pane (see form_rmiddle.h).
#include "settings/panel/form_rmiddle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/base/dialog_hooks.h"
#include "app/base/message_box.h"
#include "app/base/wait_cursor.h"
#include "engine/settings/settings_persistence.h"
#include "pipeline/image_pipeline.h"
#include "settings/model/panel_ids.h"
#include "settings/panel/colour_swatch_button.h"
#include "settings/panel/noise_filter_dlg.h"
#include "settings/panel/settings_summary.h"
#include "settings/panel/spin_arrows.h"

namespace trimlet {

using namespace panel;

namespace {

// Fills the session's record from the store before the model is built on it, so the model starts
// from the stored values; without a store the record stays as the session had it.
CropSettings& withStoredValues(CropSettings& settings, ProfileStore* store) {
  if (store != nullptr) readPanelSettings(*store, settings);
  return settings;
}

}  // namespace

CFormRMiddle::CFormRMiddle(QWidget* parent, CropSession& session, ProfileStore* store)
    : CFormRMiddle(parent, &session, store) {}

CFormRMiddle::CFormRMiddle(QWidget* parent, ProfileStore* store)
    : CFormRMiddle(parent, nullptr, store) {}

// Members initialise in declaration order: ownSession_ exists before session_ binds to it, and
// settings_ holds the stored values before model_ takes it.
CFormRMiddle::CFormRMiddle(QWidget* parent, CropSession* session, ProfileStore* store)
    : QWidget(parent),
      ownSession_(session == nullptr ? std::make_unique<CropSession>() : nullptr),
      session_(session != nullptr ? *session : *ownSession_),
      store_(store != nullptr ? store : theApp().Store),
      settings_(withStoredValues(session_.settings(), store_)),
      model_(settings_, *this) {
  // The application and the session reach the pane through these two links; the destructor undoes
  // both.
  theApp().SettingsPane = this;
  session_.attachPanel(this);
  setObjectName(QString::number(kFormId));
  // The controls must exist before connectControls and showControls, whose controls_.at throws
  // std::out_of_range for an id not built.
  buildForm();
  connectControls();
  showControls();
}

CFormRMiddle::~CFormRMiddle() {
  // The record is written only when a store was found at construction.
  if (store_ != nullptr) writePanelSettings(*store_, settings_);
  session_.attachPanel(nullptr);
  // The slot is cleared only while it still names this pane, so a pane registered later keeps it.
  if (theApp().SettingsPane == this) theApp().SettingsPane = nullptr;
}

void CFormRMiddle::connectControls() {
  // A check box or radio answers its change of state, not the click: a
  // screen reader's "toggle" action changes the state without a click, and
  // a click that toggles emits both. The radios are not auto-exclusive, so
  // only the one operated changes until showControls sets its partner.
  auto clicked = [this](int id, auto handler) {
    auto* b = static_cast<QAbstractButton*>(controls_.at(id));
    auto act = [this, b, handler] {
      // The setChecked calls in showControls emit toggled; this guard keeps those echoes from
      // running the handlers again.
      if (showing_) return;
      handler(b->isChecked());
      // Every control then shows the fields and enables the handler left.
      showControls();
    };
    if (b->isCheckable())
      connect(b, &QAbstractButton::toggled, this, act);
    else
      connect(b, &QAbstractButton::clicked, this, act);
  };
  clicked(kAutoCropRadio, [this](bool) { model_.croppingModeClicked(CroppingMode::kAuto); });
  clicked(kManualCropRadio, [this](bool) { model_.croppingModeClicked(CroppingMode::kManual); });
  clicked(kFixedRatioCheck, [this](bool on) { model_.fixedRatioClicked(on); });
  clicked(kFlipHorizontalCheck, [this](bool on) { model_.flipClicked(kFlipHorizontalCheck, on); });
  clicked(kFlipVerticalCheck, [this](bool on) { model_.flipClicked(kFlipVerticalCheck, on); });
  clicked(kMakeSquareCheck, [this](bool on) { model_.hiddenCheckClicked(kMakeSquareCheck, on); });
  clicked(kAutoRotationCheck,
          [this](bool on) { model_.hiddenCheckClicked(kAutoRotationCheck, on); });
  clicked(kSplitPhotosCheck, [this](bool on) { model_.splitPhotosClicked(on); });
  // The id is captured by value, so each button's handler keeps its own.
  for (int id : {kAutoBackgroundCheck, kSplitPagesCheck})
    clicked(id, [this, id](bool on) { model_.albumOptionClicked(id, on); });
  for (int id : {kCropColorButton, kFrameColorButton, kFillColorButton})
    clicked(id, [this, id](bool) { model_.colourButtonClicked(id); });
  clicked(kNoiseFilteringButton, [this](bool) { model_.noiseFilteringClicked(); });
  clicked(kEdgeCheck, [this](bool on) { model_.edgeClicked(on); });
  clicked(kInwardRadio, [this](bool) { model_.cutDirectionClicked(CutDirection::kInward); });
  clicked(kOutwardRadio, [this](bool) { model_.cutDirectionClicked(CutDirection::kOutward); });
  clicked(kAdditiveButton, [this](bool) { model_.additiveClicked(); });
  clicked(kFixedSizeCheck, [this](bool on) { model_.fixedSizeClicked(on); });
  clicked(kSizeWidthHeightRadio, [this](bool) { model_.sizeModeClicked(SizeMode::kWidthHeight); });
  clicked(kSideLengthRadio, [this](bool) { model_.sizeModeClicked(SizeMode::kOneSide); });

  auto chosen = [this](int id, auto handler) {
    auto* c = static_cast<QComboBox*>(controls_.at(id));
    // activated is emitted only for a user's choice, not for setCurrentIndex, yet the showing_
    // guard is kept as for the buttons.
    connect(c, &QComboBox::activated, this, [this, handler](int index) {
      if (showing_) return;
      handler(index);
      showControls();
    });
  };
  chosen(kEdgeSideList, [this](int i) { model_.edgeSideSelected(i); });
  chosen(kCutUnitList, [this](int i) { model_.cutUnitSelected(i); });
  chosen(kSideList, [this](int i) { model_.sideSelected(i); });
  chosen(kStraightenByList, [this](int i) { model_.straightenBySelected(i); });

  for (auto& [id, e] : edits_) {
    // A structured binding cannot be captured by a lambda in C++17, hence the copy.
    const int editId = id;
    // textEdited, unlike textChanged, is not emitted by setText, so showControls never hands shown
    // text back as typed.
    connect(e, &QLineEdit::textEdited, this,
            [this, editId](const QString& text) { model_.setText(editId, text.toStdString()); });
  }
  // The spins have no showing_ guard; the model's spinMoved writes the value into the matching
  // edit's text, which the following showControls shows.
  toleranceSpin_->onMoved([this](int value) {
    model_.spinMoved(kToleranceSpin, value);
    showControls();
  });
  cutSpin_->onMoved([this](int value) {
    model_.spinMoved(kCutValueSpin, value);
    showControls();
  });
}

bool CFormRMiddle::eventFilter(QObject* watched, QEvent* event) {
  auto* e = qobject_cast<QLineEdit*>(watched);
  // Only line edits are handled, and nothing while showControls writes them, so focus and key
  // events it causes are not taken for the user's.
  if (e == nullptr || showing_) return QWidget::eventFilter(watched, event);
  const int id = e->objectName().toInt();
  // A focus loss runs editLeft only when userMovedFocus accepts the event.
  if (event->type() == QEvent::FocusOut && userMovedFocus(event)) {
    model_.editLeft(id);
    showControls();
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is consumed only when the model handled it; for an edit without checks it goes on to
    // the normal handling.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && model_.enterPressed(id)) {
      showControls();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Unlike controls_.at, an unknown id gives nullptr.
QWidget* CFormRMiddle::control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void CFormRMiddle::showControls() {
  // showing_ stays set for the whole pass, since the writes below can notify.
  showing_ = true;
  const CropSettings& f = settings_;
  for (auto& [id, e] : edits_) {
    const QString text = QString::fromStdString(model_.text(id));
    // An edit already showing the text is left alone, as setText would move its cursor to the end
    // and clear its undo history.
    if (e->text() != text) e->setText(text);
  }
  auto check = [this](int id, bool on) {
    static_cast<QAbstractButton*>(controls_.at(id))->setChecked(on);
  };
  check(kAutoCropRadio, f.croppingMode == CroppingMode::kAuto);
  check(kManualCropRadio, f.croppingMode == CroppingMode::kManual);
  check(kFixedRatioCheck, f.fixedRatio != 0);
  check(kFlipHorizontalCheck, f.flipHorizontal != 0);
  check(kFlipVerticalCheck, f.flipVertical != 0);
  check(kMakeSquareCheck, f.regularRectangle != 0);
  check(kAutoRotationCheck, f.autoRotate != 0);
  check(kSplitPhotosCheck, f.splitPhotos != 0);
  check(kAutoBackgroundCheck, f.autoBackground != 0);
  check(kSplitPagesCheck, f.splitPages != 0);
  check(kEdgeCheck, f.edgeCheck != 0);
  check(kInwardRadio, f.cutDirection == CutDirection::kInward);
  // Any direction other than inward shows as Outward.
  check(kOutwardRadio, f.cutDirection != CutDirection::kInward);
  check(kAdditiveButton, f.additive != 0);
  check(kFixedSizeCheck, f.fixedSize != 0);
  check(kSizeWidthHeightRadio, f.sizeMode == SizeMode::kWidthHeight);
  check(kSideLengthRadio, f.sizeMode == SizeMode::kOneSide);
  auto select = [this](int id, int index) {
    auto* c = static_cast<QComboBox*>(controls_.at(id));
    // An index outside the list clears the selection (-1) rather than keeping the old one.
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
  };
  select(kEdgeSideList, toInt(f.edgeType));
  // Pixels are the list's second entry, any other cut type the first; likewise Short is the side
  // list's second.
  select(kCutUnitList, f.cutType == CutType::kPixels ? 1 : 0);
  select(kSideList, f.selSide == SelSide::kShort ? 1 : 0);
  select(kStraightenByList, f.straightenBy);
  static_cast<CColorButton*>(controls_.at(kCropColorButton))->setColour(f.backgroundColor);
  static_cast<CColorButton*>(controls_.at(kFrameColorButton))->setColour(f.frameColor);
  static_cast<CColorButton*>(controls_.at(kFillColorButton))->setColour(f.canvasColor);
  toleranceSpin_->setRange(PanelModel::toleranceSpinRange().low,
                           PanelModel::toleranceSpinRange().high);
  cutSpin_->setRange(model_.cutSpinRange().low, model_.cutSpinRange().high);
  // Each control's enabled state comes from the model's enables, edits and lists included.
  for (auto& [id, w] : controls_) w->setEnabled(model_.enables().enabled(id));

  QString tip;
  // Lines join with a newline and each pairs caption and value with ": ", the format shownSummary
  // splits again.
  for (const auto& [caption, value] : settingsSummary(settings_))
    tip +=
        (tip.isEmpty() ? QString() : QStringLiteral("\n")) + caption + QStringLiteral(": ") + value;
  setToolTip(tip);
  showing_ = false;
}

// --- SettingsPanelPort and SettingsPanePort ---------------------------------

CropSettings CFormRMiddle::gather() {
  // The snapshot is taken first, so the controls shown next carry the normalised values.
  const CropSettings gathered = model_.gather();
  showControls();
  return gathered;
}

void CFormRMiddle::setInwardCutLimit(int limit) {
  model_.setInwardCutLimit(limit);
  // Only the cut spin's range is refreshed here; the other controls are left as they are.
  cutSpin_->setRange(model_.cutSpinRange().low, model_.cutSpinRange().high);
}

void CFormRMiddle::showFields() {
  model_.show();
  showControls();
}

void CFormRMiddle::disableAll() {
  model_.disableAll();
  showControls();
}

void CFormRMiddle::CommitControls() {
  model_.commit();
  showControls();
}

void CFormRMiddle::EnableForCurrentImage() {
  model_.enableForCurrentImage();
  SourceViewPort* view = session_.sourceView();
  // In auto mode the view is put in pick mode after enabling; manual mode leaves the view as it
  // is.
  if (settings_.croppingMode == CroppingMode::kAuto && view != nullptr) {
    view->setPickMode(true);
    view->repaint();
  }
  showControls();
}

void CFormRMiddle::EnableForMode(CroppingMode croppingMode) {
  model_.enableForMode(croppingMode);
  showControls();
}

void CFormRMiddle::InitialUpdate() {
  const FileListPort* list = theApp().ListPane;
  // A missing file list pane counts as no file chosen.
  model_.initialUpdate(list == nullptr || list->NoFileChosen());
  if (SourceViewPort* view = session_.sourceView()) {
    // Each of the two modes sets the view's pick mode; any other leaves it unchanged, yet the view
    // still repaints.
    if (settings_.croppingMode == CroppingMode::kAuto) view->setPickMode(true);
    if (settings_.croppingMode == CroppingMode::kManual) view->setPickMode(false);
    view->repaint();
  }
  showControls();
}

std::vector<std::pair<QString, QString>> CFormRMiddle::shownSummary() const {
  std::vector<std::pair<QString, QString>> shown;
  // Reads the tooltip back: each line splits at its first ": " into caption and value.
  for (const QString& line : toolTip().split(QLatin1Char('\n'))) {
    const int colon = line.indexOf(QStringLiteral(": "));
    shown.emplace_back(line.left(colon), line.mid(colon + 2));
  }
  return shown;
}

// --- PanelHost ------------------------------------------------------------------

// Each edit, once applied, is told to the session (the undo history).
void CFormRMiddle::applySettings() {
  // gather shows the controls again before the snapshot reaches the session, and only then is the
  // edit recorded.
  session_.applySettings(gather());
  session_.settingsEdited();
}

void CFormRMiddle::applyCrop() {
  session_.applyCrop();
  session_.settingsEdited();
}

void CFormRMiddle::applyManualRectangle() {
  session_.applyManualRectangle();
  session_.settingsEdited();
}

void CFormRMiddle::openCurrentFile() {
  const std::string name = session_.pipeline().currentFileName();
  // Without a current file nothing is opened, though the edit is still recorded.
  if (!name.empty()) session_.openImage(name);
  session_.settingsEdited();
}

bool CFormRMiddle::manualRectValid() const { return session_.pipeline().manualRectValid(); }

int CFormRMiddle::imageWidth() const { return session_.pipeline().source().width(); }

int CFormRMiddle::imageHeight() const { return session_.pipeline().source().height(); }

CroppingMode CFormRMiddle::viewMode() const {
  const SourceViewPort* view = session_.sourceView();
  // Without a source view the record's mode is reported.
  if (view == nullptr) return settings_.croppingMode;
  // Pick mode on means auto, off means manual.
  return view->pickMode() ? CroppingMode::kAuto : CroppingMode::kManual;
}

void CFormRMiddle::setViewMode(CroppingMode mode) {
  SourceViewPort* view = session_.sourceView();
  // Without a source view nothing is set.
  if (view == nullptr) return;
  view->setPickMode(mode == CroppingMode::kAuto);
  view->repaint();
}

void CFormRMiddle::setViewSelection(const CropRect& rect) {
  SourceViewPort* view = session_.sourceView();
  if (view == nullptr) return;
  view->setSelection(rect);
  view->repaint();
}

void CFormRMiddle::resizeViewSelection(int width, int height) {
  SourceViewPort* view = session_.sourceView();
  if (view == nullptr) return;
  view->fitSelectionSize(width, height);
  view->repaint();
}

void CFormRMiddle::showMessage(const std::string& text) {
  ShowMessage(QString::fromStdString(text));
}

void CFormRMiddle::focusControl(int id) {
  // An unknown id is ignored; with the tab reason a line edit selects its whole text on taking the
  // focus.
  if (QWidget* w = control(id)) w->setFocus(Qt::TabFocusReason);
}

bool CFormRMiddle::runNoiseFilterDialog(int& filterSize, int& threshold) {
  CNoiseFilterDlg dialog(filterSize, threshold, this);
  // On cancel the values stay as they came in.
  if (ExecDialog(dialog) != QDialog::Accepted) return false;
  filterSize = dialog.filterSize();
  threshold = dialog.threshold();
  return true;
}

bool CFormRMiddle::chooseColour(Rgb& colour) {
  // Only the three colour channels cross over; QColor's channels are 0..255, so the narrowing
  // casts keep them.
  QColor c(colour.red, colour.green, colour.blue);
  if (!ChooseColour(c)) return false;
  colour = Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
               static_cast<uint8_t>(c.blue())};
  return true;
}

}  // namespace trimlet
