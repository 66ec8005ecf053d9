#pragma once
// The review bar: the controls of a review of a batch report, one row at the
// bottom of the frame. "Previous" (Page Up), "Next" (Page Down), "Accept"
// (Enter), "Flagged only", the page text ("Page 3 of 12") with the page's
// file, a note (why a page cannot be shown or accepted) and "Close Review".
// It only shows and reports: ReviewCommand does the work. Every control has
// an accessible name; the page text's is the text itself.

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace trimlet {

class CReviewBar : public QWidget {
 public:
  struct Handlers {
    std::function<void()> previous, next, accept, close;
    std::function<void(bool)> flaggedOnly;
  };
  CReviewBar(Handlers handlers, QWidget* parent);

  // The page text, the file shown, whether stepping and accepting can be
  // done, and the note ("" clears it).
  void showPage(const QString& pageText, const QString& fileName, bool hasPrevious, bool hasNext,
                bool canAccept);
  void setNote(const QString& note);
  void setFlaggedOnly(bool on);

  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* acceptButton() const { return accept_; }
  QPushButton* closeButton() const { return close_; }
  QCheckBox* flaggedOnlyBox() const { return flagged_; }
  QLabel* pageLabel() const { return page_; }
  QLabel* noteLabel() const { return note_; }

 private:
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* accept_;
  QPushButton* close_;
  QCheckBox* flagged_;
  QLabel* page_;
  QLabel* note_;
};

}  // namespace trimlet
