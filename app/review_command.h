#pragma once
// ReviewCommand: File > Review Batch... over the crop session. It asks for a
// batch report (a file dialog), then docks the review bar (review_bar.h) at
// the bottom of the frame and shows the report's pages one by one (the
// flagged ones first; ReviewPass, output/model/review_pass.h): each page's
// file is chosen in the tree and list and opened in the preview, and its
// boxes from the report are shown on it through the pipeline (ApplyBoxes),
// ready to be corrected there.
//
// A report whose photos were turned upright turns Auto Rotation on in the
// panel, so that the preview and Accept straighten them as the batch did.
// Keys while the review is open: Page Down and Page Up step, Enter accepts
// (not while a text or number field has the focus: there Enter sets the
// value). Accept writes the page's pieces with the settings of the window
// (as Batch Process would: the same road as trimlet-batch --boxes) from the
// boxes the preview shows (the corrected ones, else those found), asks
// before replacing a file that is not the page's own, stores the boxes in
// the report and shows the next page. A report that cannot be read, a page
// that cannot be shown and an accept that fails are said in a message or
// the bar's note; nothing else changes.

#include <QString>

#include <memory>
#include <optional>

#include "output/model/review_pass.h"

class QDockWidget;
class QMainWindow;
class QShortcut;

namespace trimlet {

class CropSession;
class CReviewBar;

class ReviewCommand {
 public:
  ReviewCommand(CropSession& session, QMainWindow* frame);
  ~ReviewCommand();

  void OpenReview();  // the menu command: the file dialog, then open()
  // Opens the report at `path` and shows its first page; false (with a
  // message) when it cannot be read.
  bool open(const QString& path);
  void nextPage();
  void previousPage();
  void acceptPage();
  void setFlaggedOnly(bool on);
  void close();

  bool isOpen() const { return pass_.has_value(); }
  const ReviewPass* pass() const { return pass_ ? &*pass_ : nullptr; }
  CReviewBar* bar() const { return bar_; }
  QDockWidget* dock() const { return dock_; }

 private:
  void showPage();
  void updateBar();
  void setKeysEnabled(bool on);

  CropSession& session_;
  QMainWindow* frame_;
  std::optional<ReviewPass> pass_;
  QDockWidget* dock_ = nullptr;
  CReviewBar* bar_ = nullptr;
  QShortcut* pageDown_ = nullptr;
  QShortcut* pageUp_ = nullptr;
  QShortcut* enter_ = nullptr;
  QShortcut* keypadEnter_ = nullptr;
};

}  // namespace trimlet
