// The settings pane CFormRMiddle: it reads its section of the store when it
// is built and writes it when it goes, gathers with the normalisations,
// keeps the inward limit and the cut spin, switches its controls on and off
// by the panel's rules, and tells what the program crops with.
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "app/base/kivo_app.h"
#include "app_test_fakes.h"
#include "engine/settings/settings_keys.h"
#include "settings/model/panel_ids.h"
#include "settings/panel/form_rmiddle.h"
#include "settings/panel/settings_summary.h"

using namespace trimlet;
using namespace trimlet::panel;
using namespace trimlet::test;

namespace {

using Ids = std::vector<int>;

// Control groups checked as one through stateOf, so a row of expectations can say "on", "off" or
// exactly which ids of the group are enabled; the manual group holds the rectangle edits, both
// flips, Fixed Ratio and rotation.
const Ids kManualControls = {kCropXEdit,       kCropYEdit,           kCropWidthEdit,
                             kCropHeightEdit,  kFlipHorizontalCheck, kFlipVerticalCheck,
                             kFixedRatioCheck, kRotationEdit};
// The auto-crop group: enableForCurrentImage is expected to turn all four on, and enableForMode
// only when the requested mode is Auto Crop.
const Ids kAutoControls = {kCropColorButton, kNoiseFilteringButton, kToleranceEdit, kToleranceSpin};
// The edge group follows Edge Check alone in enableForCurrentImage, and stays off after
// InitialUpdate when the store holds Edge Check 0.
const Ids kEdgeControls = {kEdgeSideList,     kCutValueEdit, kCutValueSpin, kCutUnitList,
                           kFrameColorButton, kInwardRadio,  kOutwardRadio, kAdditiveButton};

// "on" when every id is enabled, "off" when none is, else the ids that are.
QString stateOf(const PanelEnables& enables, const Ids& ids) {
  // Enabled ids are gathered in the order of ids, so a mixed result lists them space-separated in
  // that order; an empty ids list yields "on", since zero enabled equals zero listed.
  QStringList on;
  for (int id : ids) {
    if (enables.enabled(id)) on << QString::number(id);
  }
  if (on.size() == int(ids.size())) return QStringLiteral("on");
  if (on.isEmpty()) return QStringLiteral("off");
  return on.join(QLatin1Char(' '));
}

// The preview's source view as the session hands it to the panel: its mode,
// the selection and sizes it was given, and the repaints asked for.
class FakeSourceView : public SourceViewPort {
 public:
  bool pickMode() const override { return pick; }
  void setPickMode(bool on) override { pick = on; }
  void setSelection(const CropRect& rect) override { selections.push_back(rect); }
  // A size arrives without a position, so it is kept as a rectangle at 0, 0 to share the CropRect
  // type with the selections.
  void fitSelectionSize(int width, int height) override { sizes.push_back({0, 0, width, height}); }
  void repaint() override { ++repaints; }

  // State the tests read back: pick starts false unless a test sets it, every setSelection and
  // fitSelectionSize call is appended, and repaints counts repaint() calls so a test can tell one
  // mode change from none.
  bool pick = false;
  std::vector<CropRect> selections;
  std::vector<CropRect> sizes;
  int repaints = 0;
};

}  // namespace

class SettingsPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void readsInTheConstructorOrder() {
    MemoryProfileStore store;
    CFormRMiddle pane(nullptr, &store);
    std::vector<std::string> names;
    // Each log entry is a section and a key joined by a slash; keeping what follows the first
    // slash leaves the key. An entry without a slash is kept whole, since npos plus one wraps to
    // 0.
    for (const std::string& entry : store.readLog())
      names.push_back(entry.substr(entry.find('/') + 1));
    // The constructor's reads in order; a read added, dropped or moved in the constructor fails
    // this comparison.
    QCOMPARE(names, (std::vector<std::string>{"Cut Value",
                                              "Tolerance",
                                              "Fixed Width",
                                              "Fixed Height",
                                              "FixedRatio Height",
                                              "FixedRatio Width",
                                              "Cropping Mode",
                                              "Edge Check",
                                              "Fixed Ratio",
                                              "FlipHorizontal",
                                              "FlipVertical",
                                              "Fixed Size",
                                              "FillColor Check",
                                              "Size Mode",
                                              "CropX",
                                              "CropY",
                                              "CropWidth",
                                              "CropHeight",
                                              "Rotation Degree",
                                              "Decimal Point of Ratio Width",
                                              "Decimal Point of Ratio Height",
                                              "Sign of Rotation Degree",
                                              "Decimal Point",
                                              "Filter Size",
                                              "Noise Threshold",
                                              "Sel Side",
                                              "Side Pixel",
                                              "Edge Type",
                                              "Cut Type",
                                              "Cut Direction"}));
  }

  // At its least height the pane shows every row of the form: no row of the
  // photo options hides under the bottom edge.
  void leastHeightShowsTheWholeForm() {
    MemoryProfileStore store;
    CFormRMiddle pane(nullptr, &store);
    // The pane at its minimum height: the scroll area must then need no scrolling (maximum 0), and
    // the bottom of the straighten list must lie inside the viewport.
    pane.resize(1100, pane.minimumHeight());
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    auto* scroll = pane.findChild<QScrollArea*>();
    QVERIFY(scroll != nullptr);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    // Controls carry their panel id as a decimal object name; the straighten list is taken as the
    // form's lowest row.
    QWidget* last = pane.findChild<QWidget*>(QString::number(kStraightenByList));
    QVERIFY(last != nullptr);
    // Maps the widget's bottom-left corner into viewport coordinates, so the check holds however
    // deeply the list is nested inside the form.
    const QPoint bottom = last->mapTo(scroll->viewport(), QPoint(0, last->height()));
    QVERIFY2(
        bottom.y() <= scroll->viewport()->height(),
        qPrintable(QStringLiteral("%1 > %2").arg(bottom.y()).arg(scroll->viewport()->height())));
  }

  void firstStartDefaults() {
    // An empty store: every value below is the pane's own default, including a crop rectangle of
    // 1, 1, 1 x 1 and a maximum filter size of 49.
    MemoryProfileStore store;
    CFormRMiddle pane(nullptr, &store);
    const CropSettings& s = pane.fields();
    QCOMPARE(s.croppingMode, CroppingMode::kAuto);
    QCOMPARE(s.tolerance, 0);
    QCOMPARE((CropRect{s.cropX, s.cropY, s.cropWidth, s.cropHeight}), (CropRect{1, 1, 1, 1}));
    QCOMPARE(s.fixedRatioWidth, 1.0f);
    QCOMPARE(s.rotationDegree, 0.0f);
    QCOMPARE(s.cutType, CutType::kPixels);
    QCOMPARE(s.sidePixel, 100);
    QCOMPARE(s.filterSize, 3);
    QCOMPARE(s.noiseThreshold, 6);
    QCOMPARE(s.maxFilterSize, 49);
  }

  void writesItsSectionWhenDestroyed() {
    MemoryProfileStore store;
    {
      // The inner scope ends the pane's life; its destructor is what writes the section, and the
      // check inside shows nothing was written while it ran.
      CFormRMiddle pane(nullptr, &store);
      pane.fields().rotationDegree = -12.25f;
      pane.fields().tolerance = 40;
      pane.fields().croppingMode = CroppingMode::kManual;
      QVERIFY(!store.hasInt("Auto Crop Info", "Tolerance"));  // nothing while it runs
    }
    using namespace keys;
    // -12.25 is stored as the digit string "1225000" with a decimal-point count of 2 and a
    // separate sign value of 1; the second pane below reads these back as -12.25.
    QCOMPARE(store.stringValue("Manual Crop Info", "Rotation Degree"), std::string("1225000"));
    QCOMPARE(store.intValue("Manual Crop Info", "Decimal Point"), 2);
    QCOMPARE(store.intValue("Manual Crop Info", "Sign of Rotation Degree"), 1);
    QCOMPARE(store.intValue("Auto Crop Info", "Tolerance"), 40);
    // The preview's values are not the pane's to write.
    QVERIFY(!store.hasInt("Image Option", "Jpeg quality"));
    // A second pane over the same store reads what the first wrote, closing the round trip for
    // rotation and cropping mode.
    CFormRMiddle again(nullptr, &store);
    QCOMPARE(again.fields().rotationDegree, -12.25f);
    QCOMPARE(again.fields().croppingMode, CroppingMode::kManual);
  }

  void storedValuesAreTakenAsTheyAre() {
    MemoryProfileStore store;
    // Out-of-range values are read into fields() unchanged; only gather() normalises them.
    store.writeInt("Noise Filtering", "Filter Size", 8);
    store.writeInt("Auto Crop Info", "Tolerance", 250);
    CFormRMiddle pane(nullptr, &store);
    QCOMPARE(pane.fields().filterSize, 8);
    QCOMPARE(pane.fields().tolerance, 250);
    // gather() turns filter size 8 into 9 and tolerance 250 into 100, and writes the filter size
    // back into fields(), as the last check shows.
    const CropSettings gathered = pane.gather();
    QCOMPARE(gathered.filterSize, 9);
    QCOMPARE(gathered.tolerance, 100);
    QCOMPARE(pane.fields().filterSize, 9);
  }

  void gatherDistributesTheCut() {
    MemoryProfileStore store;
    CFormRMiddle pane(nullptr, &store);
    CropSettings& s = pane.fields();
    // A percent cut of 150 on the top edge: gather caps the value at 100 and places it only in
    // cutTop, leaving left, right and bottom at 0.
    s.edgeType = EdgeType::kTop;
    s.cutType = CutType::kPercent;
    s.cutValue = 150;
    const CropSettings g = pane.gather();
    QCOMPARE(g.cutValue, 100);
    QCOMPARE((std::vector<int>{g.cutLeft, g.cutRight, g.cutTop, g.cutBottom}),
             (std::vector<int>{0, 0, 100, 0}));
  }

  void inwardLimitAndSpin_data() {
    // As the row names say, cutType 1 with direction 1 is a pixel cut inward; kept is
    // inwardCutLimit after the call and high is the cut spin's upper bound.
    QTest::addColumn<int>("cutType");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("high");
    QTest::newRow("pixels inward") << 1 << 1 << 40 << 40 << 40;
    QTest::newRow("negative limit becomes 0") << 1 << 1 << -7 << 0 << 0;
    // Only a pixel cut inward is bounded by the limit; a pixel cut outward is bounded by 1000 and
    // a percent cut by 100, whatever the limit.
    QTest::newRow("pixels outward") << 1 << 0 << 40 << 40 << 1000;
    QTest::newRow("percent") << 0 << 1 << 40 << 40 << 100;
    // 70000 is kept whole in the field, but the spin's high bound takes its low 16 bits: 70000 -
    // 65536 = 4464.
    QTest::newRow("low 16 bits of a large limit") << 1 << 1 << 70000 << 70000 << 70000 - 65536;
  }

  void inwardLimitAndSpin() {
    QFETCH(int, cutType);
    QFETCH(int, direction);
    QFETCH(int, limit);
    QFETCH(int, kept);
    QFETCH(int, high);
    MemoryProfileStore store;
    CFormRMiddle pane(nullptr, &store);
    pane.fields().cutType = static_cast<CutType>(cutType);
    pane.fields().cutDirection = static_cast<CutDirection>(direction);
    // Cut type and direction are set before the limit, so the range read afterwards is the one for
    // this row's combination.
    pane.setInwardCutLimit(limit);
    QCOMPARE(pane.fields().inwardCutLimit, kept);
    QCOMPARE(pane.cutSpinRange().low, 0);
    QCOMPARE(pane.cutSpinRange().high, high);
  }

  void imageSeenIsSetAndNeverStored() {
    MemoryProfileStore store;
    {
      CFormRMiddle pane(nullptr, &store);
      // imageSeen starts at 0, can be set, and is not written: a new pane over the same store sees
      // 0 again.
      QCOMPARE(pane.fields().imageSeen, 0);
      pane.fields().imageSeen = 1;
      QCOMPARE(pane.fields().imageSeen, 1);
    }
    CFormRMiddle again(nullptr, &store);
    QCOMPARE(again.fields().imageSeen, 0);
  }

  void registersInTheApplication() {
    MemoryProfileStore store;
    {
      CFormRMiddle pane(nullptr, &store);
      // Construction registers the pane as theApp().SettingsPane and destruction clears it to
      // null, which is why PanelRig in the panel test registers the rig's settings again after
      // resetting its form.
      QCOMPARE(theApp().SettingsPane, static_cast<SettingsPanePort*>(&pane));
    }
    QVERIFY(theApp().SettingsPane == nullptr);
  }

  void disableAllKeepsTheHiddenChecks() {
    PanelEnables enables;
    // After disableAll exactly the six checks and lists named below stay enabled, and every other
    // control id is disabled.
    disableAll(enables);
    for (int id : PanelEnables::controlIds()) {
      const bool hidden = id == kAutoRotationCheck || id == kMakeSquareCheck ||
                          id == kSplitPhotosCheck || id == kStraightenByList ||
                          id == kAutoBackgroundCheck || id == kSplitPagesCheck;
      QVERIFY2(enables.enabled(id) == hidden, qPrintable(QString::number(id)));
    }
  }

  void enableForMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fieldMode");  // CroppingMode as committed
    QTest::addColumn<int>("fixedRatio");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("autoGroup");
    // The mode argument decides the manual and auto groups; the ratio edits also need the
    // committed field mode to be manual, so the last row, asking for manual while the field is
    // still auto, leaves them off despite fixedRatio 1.
    QTest::newRow("auto") << 0 << 0 << 1 << "off"
                          << "off"
                          << "on";
    QTest::newRow("manual without ratio") << 1 << 1 << 0 << "on"
                                          << "off"
                                          << "off";
    QTest::newRow("manual with ratio") << 1 << 1 << 1 << "on"
                                       << "on"
                                       << "off";
    QTest::newRow("manual asked, field still auto") << 1 << 0 << 1 << "on"
                                                    << "off"
                                                    << "off";
  }

  void enableForMode() {
    QFETCH(int, mode);
    QFETCH(int, fieldMode);
    QFETCH(int, fixedRatio);
    QFETCH(QString, manual);
    QFETCH(QString, ratio);
    QFETCH(QString, autoGroup);
    // Default settings apart from the two fields under test; disableAll first, so only what
    // enableForMode itself turns on shows as on.
    CropSettings s;
    s.croppingMode = static_cast<CroppingMode>(fieldMode);
    s.fixedRatio = fixedRatio;
    PanelEnables enables;
    disableAll(enables);
    trimlet::enableForMode(enables, static_cast<CroppingMode>(mode), s);
    QCOMPARE(stateOf(enables, kManualControls), manual);
    QCOMPARE(stateOf(enables, {kRatioWidthEdit, kRatioHeightEdit}), ratio);
    QCOMPARE(stateOf(enables, kAutoControls), autoGroup);
    // The mode radios are not its business.
    QCOMPARE(stateOf(enables, {kAutoCropRadio, kManualCropRadio}), QStringLiteral("off"));
  }

  void enableForCurrentImage_data() {
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("fixedSize");
    QTest::addColumn<int>("sizeMode");
    QTest::addColumn<QString>("edgeGroup");
    QTest::addColumn<QString>("sizeRadios");
    QTest::addColumn<QString>("widthHeight");
    QTest::addColumn<QString>("sideLength");
    // Edge Check alone turns the edge group on; Fixed Size turns both size radios on, and size
    // mode then picks the width and height edits (0) or the side length edit and list (1).
    QTest::newRow("plain") << 0 << 0 << 0 << "off"
                           << "off"
                           << "off"
                           << "off";
    QTest::newRow("edge on") << 1 << 0 << 0 << "on"
                             << "off"
                             << "off"
                             << "off";
    QTest::newRow("fixed W x H") << 0 << 1 << 0 << "off"
                                 << "on"
                                 << "on"
                                 << "off";
    QTest::newRow("fixed side") << 0 << 1 << 1 << "off"
                                << "on"
                                << "off"
                                << "on";
  }

  void enableForCurrentImage() {
    QFETCH(int, edge);
    QFETCH(int, fixedSize);
    QFETCH(int, sizeMode);
    QFETCH(QString, edgeGroup);
    QFETCH(QString, sizeRadios);
    QFETCH(QString, widthHeight);
    QFETCH(QString, sideLength);
    CropSettings s;
    s.edgeCheck = edge;
    s.fixedSize = fixedSize;
    s.sizeMode = static_cast<SizeMode>(sizeMode);
    PanelEnables enables;
    disableAll(enables);
    trimlet::enableForCurrentImage(enables, s);
    // Whatever the row, the mode radios, both checks, the fill button and the auto group come on
    // while the manual group stays off.
    QCOMPARE(stateOf(enables, {kAutoCropRadio, kManualCropRadio, kEdgeCheck, kFixedSizeCheck,
                               kFillColorButton}),
             QStringLiteral("on"));
    QCOMPARE(stateOf(enables, kAutoControls), QStringLiteral("on"));
    QCOMPARE(stateOf(enables, kManualControls), QStringLiteral("off"));
    QCOMPARE(stateOf(enables, kEdgeControls), edgeGroup);
    QCOMPARE(stateOf(enables, {kSizeWidthHeightRadio, kSideLengthRadio}), sizeRadios);
    QCOMPARE(stateOf(enables, {kFixedWidthEdit, kFixedHeightEdit}), widthHeight);
    QCOMPARE(stateOf(enables, {kSidePixelEdit, kSideList}), sideLength);
  }

  void initialUpdateDisablesWithoutAFile_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("radios");
    // With no selected file the mode radios stay off; with one they come on.
    QTest::newRow("no file chosen") << ""
                                    << "off";
    QTest::newRow("a file chosen") << "a.jpg"
                                   << "on";
  }

  void initialUpdateDisablesWithoutAFile() {
    QFETCH(QString, selected);
    QFETCH(QString, radios);
    MemoryProfileStore store;
    // Edge Check 0 in the store keeps the edge group off after InitialUpdate.
    store.writeInt(keys::kCropEdgeInfo, "Edge Check", 0);
    // Only the list's selected name differs between the two rows.
    FakeList list(nullptr);
    list.selected = selected;
    CropSession session;
    FakeSourceView view;
    // The pane is handed the session, not the view, so everything the view records below arrives
    // through the session.
    session.attachSourceView(&view);
    CFormRMiddle pane(nullptr, session, &store);
    pane.InitialUpdate();
    QCOMPARE(stateOf(pane.enables(), {kAutoCropRadio, kManualCropRadio}), radios);
    QCOMPARE(stateOf(pane.enables(), kEdgeControls), QStringLiteral("off"));
    QCOMPARE(pane.cutSpinRange().high, 100);
    // Auto crop puts the source view into its picking mode, through the
    // session.
    QVERIFY(view.pick);
    QCOMPARE(view.repaints, 1);
  }

  void enableForCurrentImageSetsPickMode() {
    MemoryProfileStore store;
    CropSession session;
    FakeSourceView view;
    session.attachSourceView(&view);
    CFormRMiddle pane(nullptr, session, &store);
    // Building the pane leaves the view untouched; EnableForCurrentImage switches it to pick mode
    // with a single repaint.
    QVERIFY(!view.pick);
    pane.disableAll();
    pane.EnableForCurrentImage();
    QVERIFY(view.pick);
    QCOMPARE(view.repaints, 1);
    QVERIFY(pane.enables().enabled(kAutoCropRadio));
  }

  // The mode radios ask the source view for its mode and set it, through
  // the session; without a view the panel's own mode stands in.
  void modeRadiosReachTheSourceViewThroughTheSession() {
    MemoryProfileStore store;
    CropSession session;
    FakeSourceView view;
    // The view starts in pick mode so Manual Crop has a mode to leave; repaints are counted only
    // from after InitialUpdate.
    view.pick = true;
    session.attachSourceView(&view);
    CFormRMiddle pane(nullptr, session, &store);
    pane.InitialUpdate();
    const int painted = view.repaints;
    auto* manual = pane.findChild<QAbstractButton*>(QString::number(kManualCropRadio));
    QVERIFY(manual != nullptr);
    // Enabled by hand because click() does nothing on a disabled button, so the test does not
    // depend on which radios InitialUpdate enabled.
    manual->setEnabled(true);
    manual->click();
    QVERIFY(!view.pick);
    QCOMPARE(view.repaints, painted + 1);
    QCOMPARE(pane.fields().croppingMode, CroppingMode::kManual);
    // The view is already out of pick mode: Manual Crop again changes
    // nothing.
    manual->click();
    QCOMPARE(view.repaints, painted + 1);

    // With the view detached, Auto Crop still sets the field mode; the old view keeps pick false
    // because nothing reaches it now.
    session.attachSourceView(nullptr);
    auto* autoCrop = pane.findChild<QAbstractButton*>(QString::number(kAutoCropRadio));
    autoCrop->setEnabled(true);
    autoCrop->click();
    QCOMPARE(pane.fields().croppingMode, CroppingMode::kAuto);
    QVERIFY(!view.pick);
  }

  void summary_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    // Line indexes: 0 mode, 1 tolerance, 2 filter, 3 edge, 4 fixed size, 5 output format; every
    // row expects six lines and compares the text half of one of them.
    QTest::newRow("auto crop") << "" << 0 << "Auto Crop";
    QTest::newRow("manual crop") << "manual" << 0
                                 << "Manual Crop, 10, 20, 300 x 200, rotation -12.25 deg.";
    // The summary shows the normalised values, as gather gives them: tolerance 250 as 100 and
    // filter 8 as 9 x 9.
    QTest::newRow("tolerance, normalised") << "tolerance 250" << 1 << "100";
    QTest::newRow("filter, normalised") << "filter 8" << 2 << "9 x 9, threshold 6";
    QTest::newRow("edge off") << "" << 3 << "Off";
    QTest::newRow("edge") << "edge" << 3 << "Top, 30%, Outward";
    // An inward cut of 55 pixels with no inward limit set is shown as 55, unreduced.
    QTest::newRow("inward before any image") << "inward" << 3 << "All, 55 Pixel, Inward";
    QTest::newRow("fixed W x H") << "fixed" << 4 << "640 x 480";
    QTest::newRow("fixed side") << "side" << 4 << "Short side 120 pixels";
    // Default CropSettings give JPEG output at quality 75.
    QTest::newRow("output JPEG") << "" << 5 << "JPEG, quality 75";
    QTest::newRow("output Targa") << "targa" << 5 << "Targa, RLE";
  }

  void summary() {
    QFETCH(QString, setup);
    QFETCH(int, line);
    QFETCH(QString, text);
    CropSettings s;
    if (setup == "manual") {
      s.croppingMode = CroppingMode::kManual;
      s.cropX = 10;
      s.cropY = 20;
      s.cropWidth = 300;
      s.cropHeight = 200;
      s.rotationDegree = -12.25f;
    } else if (setup == "tolerance 250") {
      s.tolerance = 250;
    } else if (setup == "filter 8") {
      s.filterSize = 8;
    } else if (setup == "edge") {
      s.edgeCheck = 1;
      s.edgeType = EdgeType::kTop;
      s.cutType = CutType::kPercent;
      s.cutValue = 30;
    } else if (setup == "inward") {
      s.edgeCheck = 1;
      s.cutDirection = CutDirection::kInward;
      s.cutValue = 55;
    } else if (setup == "fixed") {
      s.fixedSize = 1;
      s.fixedWidth = 640;
      s.fixedHeight = 480;
    } else if (setup == "side") {
      s.fixedSize = 1;
      s.sizeMode = SizeMode::kOneSide;
      s.selSide = SelSide::kShort;
      s.sidePixel = 120;
    } else if (setup == "targa") {
      s.outputFormat = OutputFormat::kTarga;
    }
    const std::vector<SummaryLine> lines = settingsSummary(s);
    QCOMPARE(lines.size(), size_t(6));
    QCOMPARE(lines[line].second, text);
  }

  void paneShowsTheSummaryAndFollowsTheFields() {
    MemoryProfileStore store;
    CFormRMiddle pane(nullptr, &store);
    // The pane shows the same six lines with their labels; a changed field appears after
    // showFields(), as the tolerance of 12 shows.
    auto shown = pane.shownSummary();
    QCOMPARE(shown.size(), size_t(6));
    QCOMPARE(shown[0], (std::pair<QString, QString>{"Mode", "Auto Crop"}));
    QCOMPARE(shown[5].first, QStringLiteral("Output format"));
    pane.fields().tolerance = 12;
    pane.showFields();
    QCOMPARE(pane.shownSummary()[1].second, QStringLiteral("12"));
  }
};

QTEST_MAIN(SettingsPaneTest)
#include "settings_pane_test.moc"
