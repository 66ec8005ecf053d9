// The review bar (see review_bar.h).
#include "app/review_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace trimlet {

namespace {

// Each button's object name and accessible name are its visible text, so it can be found by that
// text. Auto-default is turned off so the button does not become a default button.
QPushButton* button(const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(text);
  b->setAccessibleName(text);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Every handler must hold a callable, because the connected lambdas call them with no check.
// previous, next, accept and close are copied; flaggedOnly is moved.
CReviewBar::CReviewBar(Handlers handlers, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("review bar"));
  setAccessibleName(QStringLiteral("Review Batch"));
  previous_ = button(QStringLiteral("Previous"), QStringLiteral("The page before (Page Up)"), this);
  next_ = button(QStringLiteral("Next"), QStringLiteral("The next page (Page Down)"), this);
  accept_ = button(QStringLiteral("Accept"),
                   QStringLiteral("Write this page's photos, store its boxes in the report and "
                                  "go on (Enter)"),
                   this);
  flagged_ = new QCheckBox(QStringLiteral("Flagged only"), this);
  flagged_->setObjectName(QStringLiteral("Flagged only"));
  flagged_->setAccessibleName(QStringLiteral("Flagged only"));
  flagged_->setToolTip(QStringLiteral("Only the pages the photo finder is unsure of"));
  page_ = new QLabel(this);
  page_->setObjectName(QStringLiteral("page"));
  // The accessible name of this label is set from its text in showPage.
  page_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setAccessibleName(QStringLiteral("Note"));
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  close_ = button(QStringLiteral("Close Review"), QStringLiteral("End the review"), this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addWidget(accept_);
  row->addWidget(flagged_);
  row->addWidget(page_);
  // Only the note stretches, taking whatever space the fixed controls leave over.
  row->addWidget(note_, 1);
  row->addWidget(close_);

  connect(previous_, &QPushButton::clicked, this, [h = handlers.previous] { h(); });
  connect(next_, &QPushButton::clicked, this, [h = handlers.next] { h(); });
  connect(accept_, &QPushButton::clicked, this, [h = handlers.accept] { h(); });
  connect(close_, &QPushButton::clicked, this, [h = handlers.close] { h(); });
  connect(flagged_, &QCheckBox::toggled, this,
          [h = std::move(handlers.flaggedOnly)](bool on) { h(on); });
}

void CReviewBar::showPage(const QString& pageText, const QString& fileName, bool hasPrevious,
                          bool hasNext, bool canAccept) {
  // Example: "Page 3 of 12" with "a.jpg" reads "Page 3 of 12: a.jpg". An empty file name leaves
  // the page text alone.
  const QString text = fileName.isEmpty() ? pageText : pageText + QStringLiteral(": ") + fileName;
  page_->setText(text);
  // The accessible name follows the text, so a screen reader announces the same string that is
  // shown.
  page_->setAccessibleName(text);
  previous_->setEnabled(hasPrevious);
  next_->setEnabled(hasNext);
  accept_->setEnabled(canAccept);
}

void CReviewBar::setNote(const QString& note) {
  note_->setText(note);
  // The note doubles as the accessible description, so an empty note clears both.
  note_->setAccessibleDescription(note);
}

void CReviewBar::setFlaggedOnly(bool on) {
  // The blocker stops toggled from firing while the box is set from code. Because of it,
  // ReviewCommand::open syncing the box does not call back into setFlaggedOnly; only user toggles
  // reach the handler.
  const QSignalBlocker quiet(flagged_);
  flagged_->setChecked(on);
}

}  // namespace trimlet
