// The settings panel's real controls over a real preview: typing into the
// fields, Enter, the noise filtering dialog answered through the dialog
// hook, and every control reachable by its accessible name.
#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "app/base/dialog_hooks.h"
#include "settings/model/control_tooltips.h"
#include "settings/model/panel_ids.h"
#include "settings/panel/form_rmiddle.h"
#include "tests/gui/preview_fakes.h"

using namespace trimlet;
using namespace trimlet::panel;
using namespace trimlet::preview_test;

namespace {

// A preview rig whose settings pane is the real CFormRMiddle.
struct PanelRig {
  // The real form takes the rig's session and store and is shown, so that key clicks and focus
  // events reach its edits.
  PanelRig() : rig(QSize(600, 300), false) {
    form = std::make_unique<CFormRMiddle>(nullptr, rig.session, &rig.store);
    rig.buildPane();
    form->InitialUpdate();
    form->show();
  }
  ~PanelRig() {
    // The form goes first: its destructor clears theApp().SettingsPane, so the rig's own settings
    // are registered and attached to the session again only after it.
    form.reset();
    theApp().SettingsPane = &rig.settings;
    rig.session.attachPanel(&rig.settings);
  }
  QLineEdit* edit(int id) { return form->findChild<QLineEdit*>(QString::number(id)); }
  template <typename T>
  T* control(int id) {
    // Controls are found by object name, their panel id as a decimal number; the result is null
    // when no child of type T has it.
    return form->findChild<T*>(QString::number(id));
  }
  // Types `text` into the edit (replacing what it holds) and moves the
  // focus away, as Tab does.
  void type(int id, const QString& text) {
    QLineEdit* e = edit(id);
    // selectAll makes the typed text replace the old value instead of being inserted into it.
    e->selectAll();
    QTest::keyClicks(e, text);
    // The focus-out is sent directly, committing the value as leaving the field would, without a
    // real focus change.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &out);
  }
  void typeAndEnter(int id, const QString& text) {
    QLineEdit* e = edit(id);
    e->selectAll();
    QTest::keyClicks(e, text);
    // Return commits through Enter instead of focus-out;
    // enterRefusesALargeFixedWidthAndKeepsTheFocus shows the two paths can judge the same text
    // differently.
    QTest::keyClick(e, Qt::Key_Return);
  }
  QStringList messageTexts() const {
    QStringList texts;
    for (const Message& m : rig.messages) texts << m.text;
    return texts;
  }

  Rig rig;
  std::unique_ptr<CFormRMiddle> form;
};

// The radios and check boxes of the panel.
const int kToggles[] = {kAutoCropRadio,       kManualCropRadio,   kFixedRatioCheck,
                        kFlipHorizontalCheck, kFlipVerticalCheck, kMakeSquareCheck,
                        kAutoRotationCheck,   kSplitPhotosCheck,  kAutoBackgroundCheck,
                        kSplitPagesCheck,     kEdgeCheck,         kInwardRadio,
                        kOutwardRadio,        kFixedSizeCheck,    kSizeWidthHeightRadio,
                        kSideLengthRadio,     kAdditiveButton};

// What the toggles set in the record and what the panel shows of it.
QString toggledState(PanelRig& p) {
  const CropSettings& f = p.form->fields();
  // The record's toggled fields, a bar, then one 0 or 1 per kToggles entry in its order, so two
  // states compare as plain strings and a failing compare prints both.
  QString state = QString::asprintf(
      "mode %d ratio %d flips %d%d square %d rotate %d split %d album %d%d edge %d dir %d "
      "additive %d fixed %d size %d |",
      int(f.croppingMode), f.fixedRatio, f.flipHorizontal, f.flipVertical, f.regularRectangle,
      f.autoRotate, f.splitPhotos, f.autoBackground, f.splitPages, f.edgeCheck, int(f.cutDirection),
      f.additive, f.fixedSize, int(f.sizeMode));
  for (int id : kToggles)
    state +=
        p.control<QAbstractButton>(id)->isChecked() ? QStringLiteral(" 1") : QStringLiteral(" 0");
  return state;
}

// A panel over a picture with the edge and fixed-size groups on, so that
// their radios can be operated.
void prepare(PanelRig& p) {
  // A 64 x 48 picture; after EnableForCurrentImage the edge and fixed-size checks are turned on so
  // that their radios become operable.
  p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
  p.form->EnableForCurrentImage();
  p.control<QAbstractButton>(kEdgeCheck)->click();
  p.type(kFixedWidthEdit, "40");
  p.type(kFixedHeightEdit, "30");
  p.control<QAbstractButton>(kFixedSizeCheck)->click();
}

// The same, in Manual Crop mode when the control `id` is one of that mode's.
void prepareFor(PanelRig& p, int id) {
  prepare(p);
  // Manual-mode controls stay disabled in Auto Crop, so the mode is switched only when the control
  // is still off.
  if (!p.control<QAbstractButton>(id)->isEnabled())
    p.control<QAbstractButton>(kManualCropRadio)->click();
  QVERIFY2(p.control<QAbstractButton>(id)->isEnabled(), qPrintable(QString::number(id)));
}

}  // namespace

class SettingsPanelTest : public QObject {
  Q_OBJECT

 private:
  static void wheel(QWidget* field, int eighths) {
    // The event is aimed at the field's centre; eighths is the vertical angle delta in eighths of
    // a degree, where 120 is one ordinary notch and 60 half of one.
    const QPointF at(field->width() / 2.0, field->height() / 2.0);
    QWheelEvent event(at, field->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &event);
  }

 private slots:
  void aTypedRectangleIsCheckedThenProcessed() {
    PanelRig p;
    p.form->fields().croppingMode = CroppingMode::kManual;
    // 640 x 480 in Manual Crop: width 50 then X 600 needs 650 columns, so X is refused with the
    // message and reset to 1; X 590 fits exactly, 590 + 50 = 640.
    p.rig.openPicture("page.bmp", solidPicture(640, 480, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    p.type(kCropWidthEdit, "50");
    p.type(kCropXEdit, "600");
    QCOMPARE(p.messageTexts(), QStringList{"The selection should be inside the image."});
    QCOMPARE(p.edit(kCropXEdit)->text(), QStringLiteral("1"));
    p.type(kCropXEdit, "590");
    p.type(kCropHeightEdit, "40");
    QCOMPARE(p.rig.resultSize(), QSize(50, 40));
    QCOMPARE(p.rig.messages.size(), size_t(1));
  }

  void textThatIsNotANumberIsRefused() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    // Text that is not an integer is refused with a message, and the field goes back to the
    // previous tolerance, 0.
    p.type(kToleranceEdit, "lots");
    QCOMPARE(p.messageTexts(), QStringList{"Please enter an integer."});
    QCOMPARE(p.edit(kToleranceEdit)->text(), QStringLiteral("0"));
  }

  void enterRefusesALargeFixedWidthAndKeepsTheFocus() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    // Fixed Size on enables the width and height edits, as the enableForCurrentImage rows show.
    p.control<QAbstractButton>(kFixedSizeCheck)->click();
    // Enter with 5000 is refused against the 4000 limit and leaves the field at 0; the same text
    // entered by focus-out is taken as 5000.
    p.typeAndEnter(kFixedWidthEdit, "5000");
    QCOMPARE(p.messageTexts(), QStringList{"The width of a fixed area must be smaller than 4000."});
    QCOMPARE(p.form->fields().fixedWidth, 0);
    QCOMPARE(p.edit(kFixedWidthEdit)->text(), QStringLiteral("0"));
    // Leaving the field takes 5000 while Fixed Size is on.
    p.type(kFixedWidthEdit, "5000");
    QCOMPARE(p.form->fields().fixedWidth, 5000);
  }

  void fixedSizeTypedIntoTheFieldsSizesTheResult() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    p.control<QAbstractButton>(kFixedSizeCheck)->click();
    // Both sizes by focus-out: the result of the 64 x 48 picture follows them to 30 x 20.
    p.type(kFixedWidthEdit, "30");
    p.type(kFixedHeightEdit, "20");
    QCOMPARE(p.rig.resultSize(), QSize(30, 20));
  }

  void theNoiseDialogHandsOverOnlyOnOk() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    // cancel picks which button the handler clicks; the handler returns the dialog's own result,
    // so the caller sees what that button set.
    bool cancel = true;
    SetDialogHandler([&cancel](QDialog& dialog) {
      // The size edit is found by its object name, set to 7 and committed by a focus-out before
      // the button is clicked.
      auto* size = dialog.findChild<QLineEdit*>(QStringLiteral("1016"));
      size->setText(QStringLiteral("7"));
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(size, &out);
      dialog.findChild<QPushButton*>(cancel ? QStringLiteral("2") : QStringLiteral("1"))->click();
      return dialog.result();
    });
    p.control<QAbstractButton>(kNoiseFilteringButton)->click();
    // The first run takes the cancel path: the filter size stays at its default of 3.
    QCOMPARE(p.form->fields().filterSize, 3);
    cancel = false;
    p.control<QAbstractButton>(kNoiseFilteringButton)->click();
    SetDialogHandler({});
    // The second run takes the other button: 7 reaches both the record and the pipeline's
    // settings.
    QCOMPARE(p.form->fields().filterSize, 7);
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().filterSize, 7);
  }

  // Up, Down and the wheel step a number field by its step, applied at
  // once as the spin arrows apply theirs; a half notch waits for the other.
  void keysAndWheelStepTheFields() {
    PanelRig p;
    p.form->fields().croppingMode = CroppingMode::kManual;
    p.rig.openPicture("page.bmp", solidPicture(640, 480, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    p.type(kCropWidthEdit, "50");
    p.type(kCropHeightEdit, "40");
    QCOMPARE(p.rig.resultSize(), QSize(50, 40));
    // Up adds one step of 1 to the width and applies it at once, so the result becomes 51 x 40.
    QTest::keyClick(p.edit(kCropWidthEdit), Qt::Key_Up);
    QCOMPARE(p.form->fields().cropWidth, 51);
    QCOMPARE(p.edit(kCropWidthEdit)->text(), QStringLiteral("51"));
    QCOMPARE(p.rig.resultSize(), QSize(51, 40));
    // One notch down takes the height from 40 to 39; a half notch of 60 leaves 39, and the second
    // half completes the notch, giving 40.
    wheel(p.edit(kCropHeightEdit), -120);
    QCOMPARE(p.rig.resultSize(), QSize(51, 39));
    wheel(p.edit(kCropHeightEdit), 60);
    QCOMPARE(p.form->fields().cropHeight, 39);
    wheel(p.edit(kCropHeightEdit), 60);
    QCOMPARE(p.form->fields().cropHeight, 40);
    // Page Down steps by 10: width 51 becomes 41.
    QTest::keyClick(p.edit(kCropWidthEdit), Qt::Key_PageDown);
    QCOMPARE(p.rig.resultSize(), QSize(41, 40));
    // Two notches on the rotation field step 0.1 each from 0, shown as 0.2.
    wheel(p.edit(kRotationEdit), 240);
    QCOMPARE(p.edit(kRotationEdit)->text(), QStringLiteral("0.2"));
    QVERIFY(p.rig.messages.empty());
  }

  void keysStepTheToleranceAsItsArrows() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    p.type(kToleranceEdit, "20");
    // Down and the wheel reach the pipeline's settings too: 20 to 19, then back to 20.
    QTest::keyClick(p.edit(kToleranceEdit), Qt::Key_Down);
    QCOMPARE(p.edit(kToleranceEdit)->text(), QStringLiteral("19"));
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().tolerance, 19);
    wheel(p.edit(kToleranceEdit), 120);
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().tolerance, 20);
    // A disabled field is left alone.
    p.form->disableAll();
    QTest::keyClick(p.edit(kToleranceEdit), Qt::Key_Up);
    QCOMPARE(p.form->fields().tolerance, 20);
  }

  void theUnitListSetsTheSpinRange() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    p.control<QAbstractButton>(kEdgeCheck)->click();
    auto* unit = p.control<QComboBox>(kCutUnitList);
    QCOMPARE(unit->itemText(0), QStringLiteral("%"));
    QCOMPARE(unit->itemText(1), QStringLiteral("Pixel"));
    // activated is emitted directly, as a user's choice would emit it; item 0 (%) gives a high
    // bound of 100 and item 1 (Pixel) 1000.
    unit->activated(0);
    QCOMPARE(p.form->cutSpinRange().high, 100);
    unit->activated(1);
    QCOMPARE(p.form->cutSpinRange().high, 1000);
  }

  void splitPhotosAndAutoRotationProcessAgain() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    // Each click reaches the pipeline's settings copy as well as the record, and the Auto Rotation
    // check must also be visible on the form.
    p.control<QAbstractButton>(kSplitPhotosCheck)->click();
    p.control<QAbstractButton>(kAutoRotationCheck)->click();
    QCOMPARE(p.form->fields().splitPhotos, 1);
    QCOMPARE(p.form->fields().autoRotate, 1);
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().splitPhotos, 1);
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().autoRotate, 1);
    QVERIFY(p.control<QAbstractButton>(kAutoRotationCheck)->isVisible());
  }

  void albumOptionsProcessAgain() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    // Both album options reach the record and the pipeline; a second click on Auto Background sets
    // the pipeline's value back to 0.
    p.control<QAbstractButton>(kAutoBackgroundCheck)->click();
    p.control<QAbstractButton>(kSplitPagesCheck)->click();
    QCOMPARE(p.form->fields().autoBackground, 1);
    QCOMPARE(p.form->fields().splitPages, 1);
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().autoBackground, 1);
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().splitPages, 1);
    p.control<QAbstractButton>(kAutoBackgroundCheck)->click();
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().autoBackground, 0);
  }

  // Each applied edit of the panel is an undo step named by its control;
  // Undo puts the value back into the record, the control and the preview.
  void panelEditsAreUndoneAndRedone() {
    PanelRig p;
    p.rig.openPicture("page.bmp", solidPicture(64, 48, Rgb{10, 20, 30}));
    p.form->EnableForCurrentImage();
    const int tolerance = p.form->fields().tolerance;
    // The undo step is checked only after applyPanel, once the typed tolerance has been applied.
    p.type(kToleranceEdit, QString::number(tolerance + 7));
    p.rig.session.applyPanel();  // the frame's Enter
    QCOMPARE(p.rig.pane->UndoText(), QStringLiteral("Undo Tolerance"));
    p.control<QAbstractButton>(kSplitPhotosCheck)->click();
    QCOMPARE(p.rig.pane->UndoText(), QStringLiteral("Undo Split Photos"));
    // Undo goes newest first: Split Photos before Tolerance, each putting the value back into the
    // record, its check box or edit, and the pipeline.
    QVERIFY(p.rig.pane->Undo());
    QCOMPARE(p.form->fields().splitPhotos, 0);
    QVERIFY(!p.control<QAbstractButton>(kSplitPhotosCheck)->isChecked());
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().splitPhotos, 0);
    QVERIFY(p.rig.pane->Undo());
    QCOMPARE(p.form->fields().tolerance, tolerance);
    QCOMPARE(p.edit(kToleranceEdit)->text(), QString::number(tolerance));
    QCOMPARE(p.rig.pane->Pipeline().settingsCopy().tolerance, tolerance);
    // With both steps undone, the undo text names no control.
    QCOMPARE(p.rig.pane->UndoText(), QStringLiteral("Undo"));
    // Redo restores the oldest undone step first, tolerance + 7, leaving Split Photos as the next
    // redo.
    QVERIFY(p.rig.pane->Redo());
    QCOMPARE(p.form->fields().tolerance, tolerance + 7);
    QCOMPARE(p.rig.pane->RedoText(), QStringLiteral("Redo Split Photos"));
  }

  // A screen reader's toggle (and, for a check box, its press) does what a
  // click does, for every radio and check box of the panel.
  void theAccessibleActionsDoWhatAClickDoes() {
    // For each toggle one rig records the state after a click; fresh rigs then perform each
    // accessible action and must reach that same state.
    for (int id : kToggles) {
      const QString name = QString::number(id);
      QString clicked;
      {
        PanelRig p;
        prepareFor(p, id);
        const QString before = toggledState(p);
        const bool wasOn = p.control<QAbstractButton>(id)->isChecked();
        p.control<QAbstractButton>(id)->click();
        clicked = toggledState(p);
        // A radio already on stays on; anything else changes the settings.
        if (!wasOn) QVERIFY2(clicked != before, qPrintable(name + " does nothing on a click"));
      }
      // Each action runs on a new rig so it starts from the state the click did; an action the
      // control does not offer is skipped.
      for (const QString& action : {QAccessibleActionInterface::toggleAction(),
                                    QAccessibleActionInterface::pressAction()}) {
        PanelRig p;
        prepareFor(p, id);
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(p.control<QAbstractButton>(id));
        QVERIFY(a != nullptr && a->actionInterface() != nullptr);
        if (!a->actionInterface()->actionNames().contains(action)) continue;
        a->actionInterface()->doAction(action);
        // A press is an animated click: it lands a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(toggledState(p), clicked, 2000);
      }
    }
  }

  // Each control's tooltip says what it edits, not what all the settings are.
  void eachControlHasItsOwnToolTip() {
    PanelRig p;
    // The form's own tooltip is the settings summary; each listed control must carry
    // controlToolTip for its id, and it must not be empty.
    const QString summary = p.form->toolTip();
    QVERIFY(summary.contains(QStringLiteral("Tolerance: ")));
    for (int id : {kAutoCropRadio, kToleranceEdit, kEdgeCheck, kFillColorButton, kSidePixelEdit}) {
      QWidget* w = p.form->findChild<QWidget*>(QString::number(id));
      QCOMPARE(w->toolTip(), QString::fromStdString(controlToolTip(id)));
      QVERIFY(!w->toolTip().isEmpty());
    }
    // Every child whose object name is a number of 1000 or more counts as a panel control and must
    // not show the summary; other names convert to 0 and are skipped.
    for (QWidget* w : p.form->findChildren<QWidget*>())
      if (w->objectName().toInt() >= 1000)
        QVERIFY2(w->toolTip() != summary, qPrintable(w->objectName()));
  }

  void everyControlHasItsAccessibleName() {
    PanelRig p;
    // Expected names for listed controls; the loop after it also checks every numeric-named child
    // of 1000 or more for a non-empty name, covering controls not listed here.
    const std::vector<std::pair<int, const char*>> names = {
        {kManualCropRadio, "Manual Crop"},
        {kAutoCropRadio, "Auto Crop"},
        {kFixedRatioCheck, "Fixed Ratio"},
        {kFlipHorizontalCheck, "Horizontal"},
        {kFlipVerticalCheck, "Vertical"},
        {kNoiseFilteringButton, "Noise Filtering"},
        {kEdgeCheck, "Crop / Add Edge"},
        {kAdditiveButton, "Additive"},
        {kInwardRadio, "Inward"},
        {kOutwardRadio, "Outward"},
        {kFixedSizeCheck, "Fixed Size"},
        {kCropColorButton, "Crop Color"},
        {kFrameColorButton, "Frame Color"},
        {kFillColorButton, "Fill Color"},
        {kCropXEdit, "Crop X"},
        {kCropYEdit, "Crop Y"},
        {kCropWidthEdit, "Crop W"},
        {kCropHeightEdit, "Crop H"},
        {kRatioWidthEdit, "Ratio W"},
        {kRatioHeightEdit, "Ratio H"},
        {kRotationEdit, "Rotation"},
        {kToleranceEdit, "Tolerance"},
        {kEdgeSideList, "Side"},
        {kCutValueEdit, "Cut Value"},
        {kCutUnitList, "Unit"},
        {kSizeWidthHeightRadio, "Width and Height"},
        {kFixedWidthEdit, "Fixed W"},
        {kFixedHeightEdit, "Fixed H"},
        {kSideLengthRadio, "Side Length"},
        {kSideList, "Long or Short"},
        {kSidePixelEdit, "Pixels"},
        {kAutoBackgroundCheck, "Auto Background"},
        {kSplitPagesCheck, "Split Pages"}};
    for (const auto& [id, name] : names) {
      QWidget* w = p.form->findChild<QWidget*>(QString::number(id));
      QVERIFY2(w != nullptr, qPrintable(QString::number(id)));
      QCOMPARE(w->accessibleName(), QString::fromUtf8(name));
    }
    for (QWidget* w : p.form->findChildren<QWidget*>()) {
      if (w->objectName().toInt() >= 1000)
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
  }
};

QTEST_MAIN(SettingsPanelTest)
#include "settings_panel_test.moc"
