// File > Review Batch... (see review_command.h).
#include "app/review_command.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>

#include "app/base/dialog_hooks.h"
#include "app/base/kivo_app.h"
#include "app/base/message_box.h"
#include "app/base/wait_cursor.h"
#include "app/dialogs/batch_dialogs.h"
#include "app/review_bar.h"
#include "output/batch/batch_file.h"
#include "pipeline/crop_session.h"

namespace trimlet {

namespace {

// A text or number field takes Enter for its own value.
bool fieldHasFocus() {
  // With no focused widget there is no field, so Enter accepts.
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return false;
  if (qobject_cast<QLineEdit*>(focus) != nullptr) return true;
  if (qobject_cast<QAbstractSpinBox*>(focus) != nullptr) return true;
  auto* combo = qobject_cast<QComboBox*>(focus);
  // A combo box counts only when it is editable, since only then does it hold a text field.
  return combo != nullptr && combo->isEditable();
}

// Chooses `name` in the file list as a click on it would (the list then
// opens it in the preview); false when the list shows no such item.
bool chooseInList(const QString& name) {
  // The list port is cast to a widget so its children can be searched. A port that is not a
  // QWidget gives false.
  auto* pane = dynamic_cast<QWidget*>(theApp().ListPane);
  if (pane == nullptr) return false;
  // Every item view in the pane is searched, matching column 0's display text exactly; the first
  // match wins.
  for (QAbstractItemView* view : pane->findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (model == nullptr || selection == nullptr) continue;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex at = model->index(row, 0);
      if (model->data(at, Qt::DisplayRole).toString() != name) continue;
      // ClearAndSelect with Rows leaves this row as the only selection, and making it current is
      // what the list reacts to.
      selection->setCurrentIndex(at,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      view->scrollTo(at);
      return true;
    }
  }
  return false;
}

QString absoluteFolder(const std::string& folder) {
  // Example: "scans" becomes the absolute path of scans with "/" appended, and "" becomes the
  // working directory plus "/".
  QString path =
      QDir(QString::fromStdString(folder.empty() ? std::string(".") : folder)).absolutePath();
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

ReviewCommand::ReviewCommand(CropSession& session, QMainWindow* frame)
    : session_(session), frame_(frame) {
  // The handlers capture this, so the command must outlive the bar and the shortcuts, which are
  // parented into the frame.
  CReviewBar::Handlers handlers;
  handlers.previous = [this] { previousPage(); };
  handlers.next = [this] { nextPage(); };
  handlers.accept = [this] { acceptPage(); };
  handlers.close = [this] { close(); };
  handlers.flaggedOnly = [this](bool on) { setFlaggedOnly(on); };
  dock_ = new QDockWidget(QStringLiteral("Review Batch"), frame_);
  dock_->setObjectName(QStringLiteral("review dock"));
  dock_->setAccessibleName(QStringLiteral("Review Batch"));
  // With no features the user cannot close, move or float the dock; only close() hides it.
  dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock_->setAllowedAreas(Qt::BottomDockWidgetArea);
  bar_ = new CReviewBar(std::move(handlers), dock_);
  dock_->setWidget(bar_);
  frame_->addDockWidget(Qt::BottomDockWidgetArea, dock_);
  // The dock stays hidden until a report is opened.
  dock_->hide();

  auto key = [this](QKeySequence keys, void (ReviewCommand::*step)()) {
    auto* shortcut = new QShortcut(keys, frame_);
    // A window shortcut fires anywhere in the frame's window. Each shortcut starts disabled and is
    // enabled only while a review is open.
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setEnabled(false);
    // The member pointer lets one helper bind Page Down to nextPage and Page Up to previousPage.
    QObject::connect(shortcut, &QShortcut::activated, frame_, [this, step] { (this->*step)(); });
    return shortcut;
  };
  pageDown_ = key(QKeySequence(Qt::Key_PageDown), &ReviewCommand::nextPage);
  pageUp_ = key(QKeySequence(Qt::Key_PageUp), &ReviewCommand::previousPage);
  auto enter = [this] {
    if (!fieldHasFocus()) acceptPage();
  };
  enter_ = new QShortcut(QKeySequence(Qt::Key_Return), frame_);
  // The keypad's Enter arrives as Key_Enter with the keypad modifier, so it needs a shortcut of
  // its own beside Return.
  keypadEnter_ = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), frame_);
  for (QShortcut* s : {enter_, keypadEnter_}) {
    s->setContext(Qt::WindowShortcut);
    s->setEnabled(false);
    // Both keys go through the same guard, so neither accepts while a field has the focus.
    QObject::connect(s, &QShortcut::activated, frame_, enter);
  }
}

ReviewCommand::~ReviewCommand() = default;

void ReviewCommand::setKeysEnabled(bool on) {
  for (QShortcut* s : {pageDown_, pageUp_, enter_, keypadEnter_}) s->setEnabled(on);
}

void ReviewCommand::OpenReview() {
  QFileDialog dialog(frame_, QStringLiteral("Review Batch"));
  dialog.setObjectName(QStringLiteral("review report dialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(
      {QStringLiteral("Batch reports (*.json)"), QStringLiteral("All files (*)")});
  dialog.setDirectory(theApp().CurrentFolder);
  // Cancel or an empty selection returns quietly, and only the first selected file is opened.
  if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  open(dialog.selectedFiles().front());
}

bool ReviewCommand::open(const QString& path) {
  auto pass = ReviewPass::open(path.toStdString(), true);
  // A failed read shows its reason and leaves any review already open as it was.
  if (!pass) {
    ShowMessage(QString::fromStdString(pass.reason()));
    return false;
  }
  // The new pass replaces any previous one.
  pass_ = pass.take();
  // The batch straightened its photos: so does the preview, as Accept will.
  CropSettings& f = session_.settings();
  // Auto Rotation is only ever turned on here, never off, so a report that did not straighten
  // leaves the setting alone.
  const bool turnOn = pass_->straightened() && f.autoRotate == 0;
  if (turnOn) {
    f.autoRotate = 1;
    // The panel is refreshed and applied before showPage below, so the first page opens with
    // rotation on.
    if (SettingsPanePort* panel = theApp().SettingsPane) panel->showFields();
    session_.applyPanel();
  }
  // A report without a flagged page is reviewed whole.
  if (pass_->empty()) pass_->setFlaggedOnly(false);
  // This syncs the check box with the pass; the blocker in the bar keeps it from calling back into
  // setFlaggedOnly.
  bar_->setFlaggedOnly(pass_->flaggedOnly());
  dock_->show();
  setKeysEnabled(true);
  showPage();
  // The rotation note is added only if showPage left none, because showPage clears the note and
  // may set its own.
  if (turnOn && bar_->noteLabel()->text().isEmpty())
    bar_->setNote(QStringLiteral("Auto Rotation is on, as in the batch."));
  // Focus goes to Next rather than to a text field, so Enter accepts from the start.
  bar_->nextButton()->setFocus();
  return true;
}

void ReviewCommand::updateBar() {
  if (!pass_) return;
  // Previous is enabled past the first position, Next before the last, and Accept only while the
  // preview holds a readable source. Example: with 12 pages, position 0 disables Previous and
  // position 11 disables Next.
  const bool any = !pass_->empty();
  const size_t at = pass_->position();
  const bool shown = any && !session_.pipeline().source().empty();
  bar_->showPage(QString::fromStdString(pass_->pageText()),
                 QString::fromStdString(pass_->sourceName()), any && at > 0,
                 any && at + 1 < pass_->count(), shown);
}

void ReviewCommand::showPage() {
  // The note is cleared first, so any note seen afterwards belongs to this page.
  bar_->setNote(QString());
  const ReportPage* page = pass_ ? pass_->current() : nullptr;
  if (page == nullptr) {
    updateBar();
    return;
  }
  CKivoApp& app = theApp();
  ImagePipeline& pipeline = session_.pipeline();
  const QString folder = absoluteFolder(pass_->sourceFolder());
  const QString name = QString::fromStdString(pass_->sourceName());
  {
    WaitCursor wait;
    // The tree and the list follow the page, as if it were chosen there.
    if (app.LeftPane != nullptr) app.LeftPane->SelectFolder(folder);
    app.CurrentFolder = folder;
    // The list is refilled only when it shows another folder.
    if (app.ListPane != nullptr && app.ListPane->ListFolder() != folder)
      app.ListPane->FillFromFolder(folder);
    pipeline.setCurrentFolder(folder.toStdString());
    // When no item matches, the name is still given to the list as its selected name.
    if (!chooseInList(name) && app.ListPane != nullptr) app.ListPane->SetSelectedName(name);
    // The list opens what it chooses anew; the file it had chosen already is
    // opened here.
    if (pipeline.source().empty() || pipeline.currentFileName() != name.toStdString()) {
      // The preview pane opens the file when there is one; otherwise the session opens it
      // directly.
      if (app.PreviewPane != nullptr)
        app.PreviewPane->OpenImage(name);
      else
        session_.openImage(name.toStdString());
    }
    if (app.MainFrame != nullptr) app.MainFrame->SetTitle(QStringLiteral("Trimlet - ") + name);
  }
  updateBar();
  // These checks run in order, and the first that applies sets the note and stops. Boxes are shown
  // only for a readable file with no problem and the size the report gives.
  if (pipeline.source().empty()) {
    bar_->setNote(QStringLiteral("The page's file cannot be read."));
    return;
  }
  if (!page->problem.empty()) {
    bar_->setNote(QString::fromStdString(page->problem));
    return;
  }
  // Example: a page reported as 2480 by 3508 against a file now 3508 by 2480 gets the note and no
  // boxes.
  if (pipeline.source().width() != page->width || pipeline.source().height() != page->height) {
    bar_->setNote(
        QStringLiteral("The picture is no longer the size the report gives; its boxes "
                       "are not shown."));
    return;
  }
  // A rejected box set puts the pipeline's failure text in the note; the views are repainted
  // either way.
  if (!session_.applyBoxes(page->page))
    bar_->setNote(QString::fromStdString(pipeline.boxesFailure()));
  if (app.PreviewPane != nullptr) app.PreviewPane->RepaintViews();
}

void ReviewCommand::nextPage() {
  // When next() returns false the page stays as it is; previousPage works the same way.
  if (pass_ && pass_->next()) showPage();
}

void ReviewCommand::previousPage() {
  if (pass_ && pass_->previous()) showPage();
}

void ReviewCommand::setFlaggedOnly(bool on) {
  if (!pass_) return;
  // The page is reloaded only when the filter moved to another page or there was or is no page.
  // Otherwise the same page stays and only the bar is updated.
  const size_t before = pass_->pageIndex();
  const bool hadPage = !pass_->empty();
  pass_->setFlaggedOnly(on);
  if (!hadPage || pass_->empty() || pass_->pageIndex() != before)
    showPage();
  else
    updateBar();
}

void ReviewCommand::acceptPage() {
  // Accept needs a page and a readable source.
  if (!pass_ || pass_->empty()) return;
  ImagePipeline& pipeline = session_.pipeline();
  const ImageBuffer& source = pipeline.source();
  if (source.empty()) return;
  // The boxes shown: the ones given (and corrected), else those found.
  std::vector<GivenBox> boxes;
  // Given boxes win over found ones, and pieces with no found box are skipped.
  if (pipeline.givenBoxes()) {
    boxes = pipeline.givenBoxes()->boxes;
  } else {
    for (const CropPiece& piece : pipeline.pieces())
      if (piece.found) boxes.push_back({*piece.found, piece.confidence});
  }
  CropSettings& f = session_.settings();
  // The job is built from the live record as RunBatch builds it, but with no affix.
  BatchJob job = makeBatchJob(f, pipeline.wholeSelect(), pipeline.manualRectValid());
  if (job.gathered.additive) job.frames = pipeline.frameList();
  DialogOverwritePrompt prompt(frame_);
  OverwriteCheck overwrite(prompt);
  // Starts as a failure only so that it can be assigned inside the wait-cursor block.
  Result<BatchFileResult> accepted = Result<BatchFileResult>::failure("");
  // Compared after the accept to tell whether the pass moved on to another page.
  const size_t before = pass_->position();
  {
    WaitCursor wait;
    accepted = pass_->accept(boxes, source.width(), source.height(), std::move(job), overwrite);
  }
  // On failure the reason goes both to the note and to a message, and the page does not move.
  if (!accepted) {
    bar_->setNote(QString::fromStdString(accepted.reason()));
    ShowMessage(QString::fromStdString(accepted.reason()));
    return;
  }
  const size_t written = accepted->pieces.size();
  // Example: 3 pieces with one warning w read "3 photos written. w."
  QString done = written == 1 ? QStringLiteral("1 photo written.")
                              : QStringLiteral("%1 photos written.").arg(written);
  for (const std::string& warning : accepted->warnings)
    done += QLatin1Char(' ') + QString::fromStdString(warning) + QLatin1Char('.');
  // An unchanged position means there was no page left to go to, so the same page stays.
  if (pass_->position() != before) {
    showPage();
    bar_->setNote(QStringLiteral("Page accepted: ") + done);
  } else {
    updateBar();
    bar_->setNote(QStringLiteral("Page accepted: ") + done + QStringLiteral(" That was the last."));
  }
}

void ReviewCommand::close() {
  // Dropping the pass makes isOpen false and turns every step into a no-op until open is called
  // again.
  pass_.reset();
  setKeysEnabled(false);
  dock_->hide();
}

}  // namespace trimlet
