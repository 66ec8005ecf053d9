// The photo boxes on the real preview pane, driven with the mouse and the
// keys: a box deleted and brought back by Undo, a drag that moves a box (at
// any zoom, the result following it before the release), Tab
// and the arrows, the boxes' accessible names, the status bar's count, a
// settings edit undone, another image starting afresh, and Save Image
// writing exactly the boxes shown.
#include <QAccessible>
#include <QDir>
#include <QtTest>

#include "app/base/dialog_hooks.h"
#include "app/dialogs/save_file_dlg.h"
#include "imagefile/image_format.h"
#include "pipeline/source_image.h"
#include "preview/photo_box_overlay.h"
#include "tests/gui/preview_fakes.h"
#include "tests/support/album_page.h"

using namespace trimlet;
using namespace trimlet::preview_test;

namespace {

// Builds one print for an album recipe: the picture is centred at (cx, cy), measures w x h and is
// turned by `degrees`, and `pattern` is passed through unchanged.
test::AlbumPrint print(double cx, double cy, double w, double h, double degrees, uint32_t pattern) {
  test::AlbumPrint p;
  p.picture = ScreenRect{cx, cy, w, h, degrees};
  p.pattern = pattern;
  return p;
}

// Three prints on a dark platen: two in the top row, one below.
ImageBuffer albumPage() {
  test::AlbumRecipe r;
  r.width = 600;
  r.height = 400;
  r.platen = Rgb{20, 20, 24};
  // These centres, sizes and turns are what later tests measure against. The first print's 2.0
  // degrees appears in its accessible description, and the third print (300, 300, 220 x 140, -1.5
  // degrees) is the one the drawing test redraws by hand.
  r.prints = {print(150, 110, 200, 140, 2.0, 1), print(440, 110, 180, 130, 0.0, 2),
              print(300, 300, 220, 140, -1.5, 3)};
  return test::makeAlbumPage(r);
}

// A rig with Split Photos on and the album page open.
struct BoxRig : Rig {
  // The base Rig has already built and shown the pane at 1000 x 500. The settings are applied
  // before the picture is opened, so the page is first looked at with Split Photos and Auto
  // Background already on.
  BoxRig() : Rig(QSize(1000, 500)) {
    CropSettings& f = settings.fields();
    f.croppingMode = CroppingMode::kAuto;
    f.splitPhotos = 1;
    f.autoBackground = 1;
    session.applyPanel();
    openPicture("album.png", albumPage());
  }
  PhotoBoxSession& boxes() { return pane->photoBoxes(); }
  // This is a reference into the session's live page, so a deletion or setPage changes what it
  // holds. Tests copy a PhotoBox by value (as in `second` or `before`) whenever they need the old
  // values after an edit.
  const std::vector<PhotoBox>& all() { return boxes().page().boxes; }
  // The centre of box i in the source view's pixels.
  QPoint centre(int i) {
    // Maps the box's image-space centre through the view's current transform and rounds to whole
    // pixels, so the point follows zoom and scroll. The 5-pixel offset to pane coordinates is
    // added later by press, hover and release.
    const BoxViewTransform t = boxViewTransform(sourceView().model());
    const BoxPoint v = sourceToView(t, {all()[size_t(i)].cx, all()[size_t(i)].cy});
    return QPoint(int(std::lround(v.x)), int(std::lround(v.y)));
  }
  // View pixels per image pixel. A mouse offset divided by this gives the image-pixel move: at
  // 2.0, a 20-pixel drag is 10 image pixels.
  double scale() { return boxViewTransform(sourceView().model()).scale; }
  void key(int k, Qt::KeyboardModifiers mods = {}) {
    // The key goes straight to the pane widget, so box keys reach the pane's handler whichever
    // child has focus.
    QTest::keyClick(pane.get(), Qt::Key(k), mods);
  }
};

}  // namespace

// Every slot builds its own rig, so no box, history or setting carries over from one test to the
// next.
class PhotoBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void theFoundPhotosAreBoxes() {
    BoxRig rig;
    QVERIFY(rig.pane->boxMode());
    QCOMPARE(rig.all().size(), size_t(3));
    QCOMPARE(rig.frame.photoCount, QStringLiteral("3 photos"));
    QCOMPARE(rig.sourceView().photoBoxes(), &rig.boxes());
    QCOMPARE(rig.pane->Pipeline().pieces().size(), size_t(3));
    // Plain "Undo" means the history is empty: opening the page and finding its boxes records no
    // step.
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo"));
  }

  void eachBoxIsAnAccessibleChild() {
    BoxRig rig;
    // The view's accessible children are the boxes in page order, with 1-based names, so child i
    // is "Photo i+1".
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&rig.sourceView());
    QVERIFY(view != nullptr);
    QCOMPARE(view->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
      QAccessibleInterface* box = view->child(i);
      QVERIFY(box != nullptr);
      QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Photo %1").arg(i + 1));
      QCOMPARE(box->text(QAccessible::Description),
               QString::fromStdString(photoDescription(rig.all()[size_t(i)])));
      QCOMPARE(view->indexOfChild(box), i);
      // Accessible rects are in global coordinates, so the view's own area is mapped to global
      // before the overlap check.
      QVERIFY(box->rect().intersects(
          QRect(rig.sourceView().mapToGlobal(QPoint(0, 0)), rig.sourceView().size())));
    }
    // The description reads the box as it is now.
    QVERIFY(QAccessible::queryAccessibleInterface(&rig.sourceView())
                ->child(0)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("turned 2.0°")));
    // A click on box 1's centre focuses that box, and the accessible focusChild must report the
    // same child.
    rig.hover(rig.centre(1));
    rig.press(rig.centre(1));
    rig.release(rig.centre(1));
    QVERIFY(view->child(1)->state().focused);
    QCOMPARE(view->focusChild(), view->child(1));
    // childAt takes global coordinates, so the view point is mapped before the hit test.
    const QPoint global = rig.sourceView().mapToGlobal(rig.centre(2));
    QCOMPARE(view->childAt(global.x(), global.y()), view->child(2));
  }

  void deleteThenUndoBringsTheBoxBack() {
    BoxRig rig;
    // Copied by value, since all()[1] becomes another box once this one is deleted.
    const PhotoBox second = rig.all()[1];
    rig.pane->setFocus();
    rig.hover(rig.centre(1));
    rig.press(rig.centre(1));
    rig.release(rig.centre(1));
    QCOMPARE(rig.boxes().focus(), 1);
    rig.key(Qt::Key_Delete);
    QCOMPARE(rig.all().size(), size_t(2));
    QCOMPARE(rig.frame.photoCount, QStringLiteral("2 photos"));
    QCOMPARE(rig.pane->Pipeline().pieces().size(), size_t(2));  // the result follows at once
    // Undo names count from 1, so deleting index 1 reads "Photo 2".
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Delete Photo 2"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&rig.sourceView())->childCount(), 2);

    QVERIFY(rig.pane->Undo());
    QCOMPARE(rig.all().size(), size_t(3));
    // Undo puts the box back at its old index, so index 1 again holds the same centre.
    QCOMPARE(rig.all()[1].cx, second.cx);
    QCOMPARE(rig.frame.photoCount, QStringLiteral("3 photos"));
    QCOMPARE(rig.pane->Pipeline().pieces().size(), size_t(3));
    QCOMPARE(rig.pane->RedoText(), QStringLiteral("Redo Delete Photo 2"));
    QVERIFY(rig.pane->Redo());
    QCOMPARE(rig.all().size(), size_t(2));
  }

  void aDragMovesABox() {
    BoxRig rig;
    const PhotoBox before = rig.all()[0];
    const QPoint from = rig.centre(0);
    // The offset is in view pixels. At a view scale of 0.5, this 20 x 8 drag would move the box 40
    // x 16 image pixels.
    rig.drag(from, from + QPoint(20, 8));
    const PhotoBox& after = rig.all()[0];
    QCOMPARE(after.cx, before.cx + 20 / rig.scale());
    QCOMPARE(after.cy, before.cy + 8 / rig.scale());
    QCOMPARE(after.width, before.width);
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Move Photo 1"));
    // The result view shows the moved box's cut.
    const std::optional<GivenPage>& given = rig.pane->Pipeline().givenBoxes();
    QVERIFY(given.has_value());
    QCOMPARE(given->boxes.size(), size_t(3));
    QVERIFY(std::fabs(given->boxes[0].rect.cx - after.cx) < 0.01);
    rig.pane->Undo();
    QCOMPARE(rig.all()[0].cx, before.cx);
  }

  void aDragAt200PercentMovesHalfAsManyImagePixels() {
    BoxRig rig;
    CImageView& view = rig.sourceView();
    const QPoint at = rig.centre(0);
    // Zooms in at box 0 by up to 8 notches and stops as soon as the zoom reaches 2.0. The next
    // line then requires it to be exactly 2.0, not past it.
    for (int i = 0; i < 8 && view.model().zoomState().zoom < 2.0; ++i)
      view.zoomByNotches(1, QPointF(at));
    QCOMPARE(view.model().zoomState().zoom, 2.0);
    QCOMPARE(rig.scale(), 2.0);
    const PhotoBox before = rig.all()[0];
    const QPoint from = rig.centre(0);
    // At scale 2.0, the 20 x -8 view-pixel drag becomes a move of 10 x -4 image pixels, checked
    // below.
    rig.drag(from, from + QPoint(20, -8));
    QCOMPARE(rig.all()[0].cx, before.cx + 10);
    QCOMPARE(rig.all()[0].cy, before.cy - 4);
    // The box is drawn where the image point now is, under the mouse.
    QCOMPARE(rig.centre(0), from + QPoint(20, -8));
  }

  void theResultFollowsTheDragBeforeTheRelease() {
    BoxRig rig;
    const PhotoBox before = rig.all()[0];
    const QPoint from = rig.centre(0);
    // Reads the centre the pipeline actually used for the first piece, which shows whether the
    // result was rebuilt.
    auto shownCx = [&] { return rig.pane->Pipeline().pieces()[0].found->cx; };
    rig.hover(from);
    rig.press(from);
    rig.moveTo(from + QPoint(10, 0));
    rig.moveTo(from + QPoint(30, 6));
    QVERIFY(rig.boxes().dragging());
    QVERIFY(std::fabs(shownCx() - rig.all()[0].cx) < 0.01);
    QVERIFY(std::fabs(shownCx() - (before.cx + 30 / rig.scale())) < 0.01);
    QCOMPARE(rig.pane->Pipeline().pieces().size(), size_t(3));
    // Mid-drag the box and the result have both moved, yet no undo step exists until the release.
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo"));  // nothing recorded yet
    rig.release(from + QPoint(30, 6));
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Move Photo 1"));
    // The whole drag is one step.
    QVERIFY(rig.pane->Undo());
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo"));
    QVERIFY(std::fabs(shownCx() - before.cx) < 0.01);

    // Escape during a drag brings the box and its result back.
    rig.pane->setFocus();
    rig.hover(from);
    rig.press(from);
    rig.moveTo(from + QPoint(25, 0));
    // This proves the result really moved before Escape, so the restore checks below cannot pass
    // trivially.
    QVERIFY(std::fabs(shownCx() - before.cx) > 1);
    rig.key(Qt::Key_Escape);
    QCOMPARE(rig.all()[0].cx, before.cx);
    QVERIFY(std::fabs(shownCx() - before.cx) < 0.01);
    // Releasing after Escape must not record the cancelled move.
    rig.release(from + QPoint(25, 0));
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo"));
  }

  void aDoubleClickSnapsABoxAgain() {
    BoxRig rig;
    const PhotoBox found = rig.all()[0];
    rig.pane->setFocus();
    // Tab focuses box 0. Shift+Right then moves it 10 image pixels, and Ctrl+Shift+Down changes
    // its height by the same step, pulling it away from the found outline.
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(rig.all()[0].cx, found.cx + 10);
    rig.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    // A double-click on the box re-fits it to the print, so its centre and height come back to
    // within 1.5 pixels of the first find.
    QTest::mouseDClick(rig.pane.get(), Qt::LeftButton, {}, Rig::onPane(rig.centre(0)));
    const PhotoBox& snapped = rig.all()[0];
    QVERIFY2(std::fabs(snapped.cx - found.cx) < 1.5 && std::fabs(snapped.cy - found.cy) < 1.5 &&
                 std::fabs(snapped.height - found.height) < 1.5,
             qPrintable(QString::fromStdString(photoDescription(snapped))));
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Snap Photo 1"));
    QCOMPARE(rig.all().size(), size_t(3));
  }

  void lowConfidenceBoxesAreDrawnInTheWarningColour() {
    BoxRig rig;
    std::vector<PhotoBox> boxes = rig.all();
    boxes[0].confidence = 0.2;
    // Replaces the page with the same 600 x 400 boxes, except box 0 now has a confidence of 0.2.
    rig.boxes().setPage({600, 400, boxes});
    const BoxViewTransform t = boxViewTransform(rig.sourceView().model());
    auto colourOnTopSide = [&](int i) {
      const QImage shot = rig.sourceView().grab().toImage();
      const auto corners = boxCorners(rig.all()[size_t(i)]);
      // Along the top side, away from the number and the corners.
      for (double f = 0.4; f <= 0.8; f += 0.1) {
        const BoxPoint p = sourceToView(t, {corners[0].x + f * (corners[1].x - corners[0].x),
                                            corners[0].y + f * (corners[1].y - corners[0].y)});
        for (int dy = -1; dy <= 1; ++dy) {
          const QColor c = shot.pixelColor(int(std::lround(p.x)), int(std::lround(p.y)) + dy);
          if (c == kLowConfidenceColour || c == kBoxColour) return c;
        }
      }
      return QColor();
    };
    QCOMPARE(colourOnTopSide(0), kLowConfidenceColour);
    QCOMPARE(colourOnTopSide(1), kBoxColour);
  }

  void drawingOnAnEmptyPlaceAddsASnappedBox() {
    BoxRig rig;
    rig.pane->setFocus();
    // With no box focused, Delete has nothing to act on.
    rig.key(Qt::Key_Delete);  // nothing focused: nothing deleted
    QCOMPARE(rig.all().size(), size_t(3));
    // Drops the third box, as if the finder had missed that print.
    rig.boxes().setPage({600, 400, {rig.all()[0], rig.all()[1]}});  // the third is missed
    const double s = rig.scale();
    const BoxViewTransform t = boxViewTransform(rig.sourceView().model());
    auto at = [&](double x, double y) {
      // Maps an image point to view pixels through the scale and the view offset, the same
      // transform centre() uses.
      return QPoint(int(std::lround(x * s + t.offsetX)), int(std::lround(y * s + t.offsetY)));
    };
    // Loosely around the third print (300, 300), 220 x 140 at -1.5 degrees.
    rig.drag(at(170, 215), at(430, 385));
    QCOMPARE(rig.all().size(), size_t(3));
    // A drawn box is appended, so it lands at index 2 after the two kept boxes.
    const PhotoBox& added = rig.all()[2];
    QVERIFY2(std::fabs(added.width - 220) < 3 && std::fabs(added.height - 140) < 3,
             qPrintable(QString::fromStdString(photoDescription(added))));
    QVERIFY(std::fabs(added.angle + 1.5) < 0.5);
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Add Photo"));
    QCOMPARE(rig.frame.photoCount, QStringLiteral("3 photos"));
  }

  void tabFocusesTheBoxesAndTheKeysEditThem() {
    BoxRig rig;
    rig.pane->setFocus();
    QVERIFY(rig.pane->hasFocus());
    rig.key(Qt::Key_Tab);
    QCOMPARE(rig.boxes().focus(), 0);
    rig.key(Qt::Key_Tab);
    QCOMPARE(rig.boxes().focus(), 1);
    rig.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(rig.boxes().focus(), 0);
    const PhotoBox start = rig.all()[0];
    rig.key(Qt::Key_Right);
    rig.key(Qt::Key_Right, Qt::ShiftModifier);
    // A plain arrow moves 1 image pixel and Shift moves 10, so the total is 11.
    QCOMPARE(rig.all()[0].cx, start.cx + 11);
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Move Photo 1"));
    // Ctrl with an arrow resizes instead of moving: Down adds 1 to the height.
    rig.key(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(rig.all()[0].height, start.height + 1);
    // ] turns the focused box by 0.1 degrees.
    rig.key(Qt::Key_BracketRight);
    QVERIFY(std::fabs(rig.all()[0].angle - (start.angle + 0.1)) < 1e-9);
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Turn Photo 1"));
    // Insert adds a fourth box and focuses it at index 3.
    rig.key(Qt::Key_Insert);
    QCOMPARE(rig.all().size(), size_t(4));
    QCOMPARE(rig.boxes().focus(), 3);
    QCOMPARE(rig.frame.photoCount, QStringLiteral("4 photos"));
    // Undo takes back the insert, the turn, the resize and the moves.
    for (int i = 0; i < 4; ++i) QVERIFY(rig.pane->Undo());
    QCOMPARE(rig.all()[0].cx, start.cx);
    QCOMPARE(rig.all().size(), size_t(3));
    // Tab after the last box leaves the boxes (and the pane).
    rig.boxes().setPage(rig.boxes().page());
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Tab);
    QCOMPARE(rig.boxes().focus(), 2);
    rig.key(Qt::Key_Tab);
    QCOMPARE(rig.boxes().focus(), -1);
  }

  void aSettingsEditIsAnUndoStepNamedByItsControl() {
    BoxRig rig;
    rig.settings.fields().photoEdge = 1;
    // Applying the panel records the changed field as a step named after its control.
    rig.session.applyPanel();
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo Photo Edge"));
    QVERIFY(rig.pane->Undo());
    QCOMPARE(rig.settings.fields().photoEdge, 0);
    QCOMPARE(rig.pane->RedoText(), QStringLiteral("Redo Photo Edge"));
    QVERIFY(rig.pane->Redo());
    QCOMPARE(rig.settings.fields().photoEdge, 1);
    // A box edit, a settings edit, then both undone: the edited box comes back
    // with the settings it was made under.
    rig.pane->setFocus();
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Delete);
    QCOMPARE(rig.all().size(), size_t(2));
    rig.settings.fields().minPhotoPercent = 3;
    rig.session.applyPanel();
    // Changing a detection setting finds the photos again from the image, so the deleted box
    // reappears.
    QCOMPARE(rig.all().size(), size_t(3));  // a settings edit finds the photos again
    QVERIFY(rig.pane->Undo());
    // One Undo takes back both the setting and the page it produced. The value returns to 2 and
    // the page to the two boxes left after the delete.
    QCOMPARE(rig.settings.fields().minPhotoPercent, 2);
    QCOMPARE(rig.all().size(), size_t(2));
    QCOMPARE(rig.pane->Pipeline().pieces().size(), size_t(2));
  }

  void anotherImageClearsTheHistory() {
    BoxRig rig;
    rig.pane->setFocus();
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Delete);
    QVERIFY(rig.pane->UndoText() != QStringLiteral("Undo"));
    // Opening another picture empties the history, clears the box focus and finds the boxes
    // afresh.
    rig.openPicture("other.png", albumPage());
    QCOMPARE(rig.pane->UndoText(), QStringLiteral("Undo"));
    QCOMPARE(rig.all().size(), size_t(3));
    QCOMPARE(rig.boxes().focus(), -1);
  }

  // Split by the crop colour and tolerance (no album finder): the boxes are
  // the measured outlines, turned the way the pictures are.
  void outlinesSplitByTheToleranceAreBoxesToo() {
    // A plain Rig without Auto Background, so the prints are split by the tolerance of 20 alone.
    Rig rig(QSize(1000, 500));
    test::AlbumRecipe r;
    r.width = 600;
    r.height = 400;
    r.prints = {print(160, 200, 200, 140, 3.0, 1), print(440, 200, 180, 130, -2.0, 2)};
    CropSettings& f = rig.settings.fields();
    f.croppingMode = CroppingMode::kAuto;
    f.splitPhotos = 1;
    f.tolerance = 20;
    rig.session.applyPanel();
    rig.openPicture("white.png", test::makeAlbumPage(r));
    const std::vector<PhotoBox>& boxes = rig.pane->photoBoxes().page().boxes;
    QCOMPARE(boxes.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i) {
      const ScreenRect& want = r.prints[i].picture;
      // Boxes must come in the prints' order, each within 2 pixels of its centre and 0.5 degrees
      // of its turn.
      QVERIFY2(std::fabs(boxes[i].cx - want.cx) < 2 && std::fabs(boxes[i].cy - want.cy) < 2 &&
                   std::fabs(boxes[i].angle - want.degrees) < 0.5,
               qPrintable(QStringLiteral("(%1, %2) %3")
                              .arg(boxes[i].cx)
                              .arg(boxes[i].cy)
                              .arg(QString::fromStdString(photoDescription(boxes[i])))));
    }
  }

  void withoutSplitPhotosThereAreNoBoxes() {
    BoxRig rig;
    rig.settings.fields().splitPhotos = 0;
    rig.session.applyPanel();
    QVERIFY(!rig.pane->boxMode());
    // With splitting off, the view is given no box session at all, and the status bar's count is
    // cleared.
    QVERIFY(rig.sourceView().photoBoxes() == nullptr);
    QCOMPARE(rig.frame.photoCount, QString());
  }

  void saveWritesTheBoxesShown() {
    BoxRig rig;
    const double firstWidth = rig.all()[0].width;
    rig.pane->setFocus();
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Tab);
    rig.key(Qt::Key_Delete);  // Photo 2 goes
    rig.key(Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift-Tab goes back to Photo 1. Ctrl+Shift+Right adds 10 to its width.
    rig.key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);  // Photo 1 ten wider
    const std::vector<PhotoBox> shown = rig.all();
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].width, firstWidth + 10);
    QDir().mkpath(rig.folder() + "out");
    const QString target = rig.folder() + "out/album.png";
    // Stands in for the user: the save dialog picks the target file and is accepted. The handler
    // is cleared straight after, so later dialogs are not answered.
    SetDialogHandler([&](QDialog& d) {
      auto& save = dynamic_cast<CSaveFileDlg&>(d);
      save.selectFile(target);
      static_cast<QDialog&>(save).accept();
      return save.result();
    });
    rig.output->SaveImage();
    SetDialogHandler({});
    const QStringList written = QDir(rig.folder() + "out").entryList(QDir::Files, QDir::Name);
    // One file per shown box, numbered from 1 after the chosen name. The deleted box has no file.
    QCOMPARE(written, (QStringList{"album_1.png", "album_2.png"}));
    for (int i = 0; i < 2; ++i) {
      auto read = readSourceImage(SourceFormat::kPng, rig.path("out/" + written[i]), ReadOptions());
      QVERIFY(read.ok());
      // Without Auto Rotate each file is its box's upright extent, give or
      // take the rounding of its edges.
      const PhotoBox& b = shown[size_t(i)];
      // The upright bounding size of a turned box is w·cos a + h·|sin a| by w·|sin a| + h·cos a.
      // For example, a 210 x 140 box at 2.0 degrees gives about 214.8 x 147.2.
      const double a = b.angle * 3.14159265358979323846 / 180;
      const double w = b.width * std::cos(a) + b.height * std::fabs(std::sin(a));
      const double h = b.width * std::fabs(std::sin(a)) + b.height * std::cos(a);
      QVERIFY2(std::abs(read->pixels.width() - w) <= 2 && std::abs(read->pixels.height() - h) <= 2,
               qPrintable(QStringLiteral("%1 x %2 for %3")
                              .arg(read->pixels.width())
                              .arg(read->pixels.height())
                              .arg(QString::fromStdString(photoDescription(shown[size_t(i)])))));
    }
  }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in declaration
// order.
QTEST_MAIN(PhotoBoxesTest)
#include "photo_boxes_test.moc"
