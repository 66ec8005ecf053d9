// The frame's output commands (see output_commands.h).
#include "app/output_commands.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#include "app/base/dialog_hooks.h"
#include "app/base/kivo_app.h"
#include "app/base/message_box.h"
#include "app/base/wait_cursor.h"
#include "app/dialogs/batch_dialogs.h"
#include "app/dialogs/batch_process_dlg.h"
#include "app/dialogs/save_file_dlg.h"
#include "engine/image/buffer_pool.h"
#include "manualcrop/manual_crop_dlg.h"
#include "manualcrop/model/manual_crop_files.h"
#include "output/batch/batch_text.h"
#include "output/batch/output_name.h"
#include "output/model/save_image.h"
#include "output/model/window_batch.h"
#include "pipeline/crop_session.h"

namespace trimlet {

namespace {

// Shown by both SaveImage and OpenManualCrop when there is nothing to act on. SaveImage also shows
// it when an image is shown but its result is empty.
const char* const kSelectImageFirst = "Please select an image file first.";

}  // namespace

// The batch output folder starts as the application's current folder at construction. The save
// folder starts empty, so the save dialog keeps its own start directory until firstFolderShown or
// a save sets it.
OutputCommands::OutputCommands(CropSession& session, QWidget* window)
    : session_(session), window_(window), outputFolder_(theApp().CurrentFolder) {}

// Overwritten with no check; an accepted save later replaces it with the saved file's folder.
void OutputCommands::firstFolderShown(const QString& folder) { saveFolder_ = folder; }

void OutputCommands::SaveImage() {
  const ImagePipeline& pipeline = session_.pipeline();
  // Both checks are needed, because an image can be shown while its result is still empty.
  if (!pipeline.imageShown() || pipeline.result().empty()) {
    ShowMessage(QString::fromUtf8(kSelectImageFirst));
    return;
  }
  // The record is taken mutable because the dialog's quality and run-length choices are written
  // back into it.
  CropSettings& f = session_.settings();
  const std::string name = proposedSaveName(pipeline.currentFileName());
  CSaveFileDlg dialog(QString::fromStdString(name), window_);
  if (!saveFolder_.isEmpty()) dialog.setDirectory(saveFolder_);
  dialog.setQuality(f.jpegQuality);
  dialog.setRunLength(f.targaRLE != 0);
  // Cancel leaves the record untouched, because the choices are copied back only after the dialog
  // is accepted.
  if (ExecDialog(dialog) != QDialog::Accepted) return;

  const QString path = dialog.chosenPath();
  {
    // The wait cursor lasts only for the writes and is gone before the list is refilled below.
    WaitCursor wait;
    f.jpegQuality = dialog.quality();
    f.targaRLE = dialog.runLength() ? 1 : 0;
    WriteOptions options;
    options.jpegQuality = f.jpegQuality;
    options.targaRle = f.targaRLE != 0;
    // A split writes every photo, numbered from the chosen name.
    const size_t pieces = pipeline.pieces().size();
    // max(pieces, 1) makes the loop run once when there are no pieces. Example: 3 pieces write
    // numberedPath(path, 1), (path, 2) and (path, 3) from pieceImage(0), (1) and (2). With 1 or 0
    // pieces, result() is written once to the path unchanged.
    for (size_t i = 0; i < std::max<size_t>(pieces, 1); ++i) {
      const std::string target =
          pieces > 1 ? numberedPath(path.toStdString(), int(i) + 1) : path.toStdString();
      const ImageBuffer& image = pieces > 1 ? pipeline.pieceImage(i) : pipeline.result();
      const auto written = saveByExtension(target, image, options, pipeline.sourceMetadata());
      if (!written) break;  // an extension of no writer: nothing is written
      // A failed write is reported for that file only and the loop goes on, so the other pieces of
      // a split are still tried.
      if (!*written)
        ShowMessage(QString::fromStdString(writeFailureText(target, written->reason())));
    }
  }
  // The list is refilled from the current folder after the writes, so it is rebuilt whether or not
  // any write failed.
  if (FileListPort* list = theApp().ListPane) list->FillFromFolder(theApp().CurrentFolder);
  // The next save dialog opens in this file's folder, even when some write failed.
  saveFolder_ = QFileInfo(path).absolutePath();
}

void OutputCommands::RunBatch() {
  CKivoApp& app = theApp();
  ImagePipeline& pipeline = session_.pipeline();
  CropSettings& f = session_.settings();
  BatchOptions options;
  // The dialog is seeded from the current folder, the last output folder and the record. Its
  // accepted options are written back into the record and the output folder, but not into the
  // current folder.
  options.source = app.CurrentFolder.toStdString();
  options.output = outputFolder_.toStdString();
  options.format = f.outputFormat;
  options.quality = f.jpegQuality;
  options.runLength = f.targaRLE != 0;
  options.lossless = f.losslessJpeg != 0;
  CBatchProcessDlg dialog(options, window_);
  // A cancelled dialog changes neither the record nor the output folder.
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  options = dialog.options();
  f.outputFormat = options.format;
  f.jpegQuality = options.quality;
  f.targaRLE = options.runLength ? 1 : 0;
  f.losslessJpeg = options.lossless ? 1 : 0;
  outputFolder_ = QString::fromStdString(options.output);

  // The job is built after the dialog's choices are stored, so it uses them. Only an additive job
  // carries the pipeline's frame list.
  BatchJob job = makeBatchJob(f, pipeline.wholeSelect(), pipeline.manualRectValid());
  if (job.gathered.additive) job.frames = pipeline.frameList();
  job.affix = options.affix;
  job.affixPosition = options.postfix ? AffixPosition::kPostfix : AffixPosition::kPrefix;
  // Both live until the function returns, which covers the whole processing loop below.
  DialogOverwritePrompt prompt(window_);
  OverwriteCheck overwrite(prompt);
  WindowBatch batch(std::move(job), options.source, options.output, options.includeSubfolders,
                    overwrite);
  // start() gives the number of files to process. A result of 0 ends the command with a message
  // before any progress window appears.
  const int total = batch.start();
  if (total == 0) {
    ShowMessage(QString::fromUtf8(kNoImageFileMessage));
    return;
  }

  // A file shown before the batch that could not be read has had its error
  // shown already; the batch's own message names it with the others.
  const std::string shownName = pipeline.currentFileName();
  const bool shownFailed = pipeline.imageShown() && pipeline.source().empty();

  // The range is the total from start(), and setStatus takes each item's number as the position.
  CBatchProgressDlg progress(window_);
  progress.setRange(total);
  // Large buffers are kept for the next file of the batch, not given back
  // and faulted in again for every file.
  BufferPoolScope pool;
  // Shown rather than executed, so the loop below drives it and polls cancelled() between files.
  progress.show();
  BatchItem item;
  std::string status;
  // Cancel is checked before each next(), so a file already being processed finishes. The loop
  // also ends when next() returns false.
  while (!progress.cancelled() && batch.next(item, status)) {
    progress.setStatus(QString::fromStdString(status), item.number);
    batch.process(item);
    // The window repaints; the progress window is modal, so only its Cancel
    // button takes input between files.
    QCoreApplication::processEvents();
  }
  // Read once, so the summary is told whether the loop stopped early.
  const bool cancelled = progress.cancelled();
  progress.hide();

  const BatchSummary summary = batch.summary(cancelled);
  // A warning icon from the summary gives a warning report; any other icon gives an informational
  // one.
  ShowReport(
      summary.icon() == SummaryIcon::kWarning ? MessageKind::kWarning : MessageKind::kInformation,
      QString::fromStdString(summary.text()), QString::fromStdString(summary.details()));
  pipeline.releaseImages();
  // The tree and the list are rebuilt from the current folder after the batch.
  if (FolderTreePort* tree = app.LeftPane) tree->SelectAndRefreshFolder(app.CurrentFolder);
  if (FileListPort* list = app.ListPane) {
    list->FillFromFolder(app.CurrentFolder);
    const std::string selected = list->SelectedName().toStdString();
    // An empty selection opens nothing. Example: if "a.jpg" was shown, failed to read and is still
    // selected, it is not reopened. If "b.jpg" is selected, it is opened.
    if (!selected.empty() && !(shownFailed && selected == shownName)) session_.openImage(selected);
  }
}

void OutputCommands::OpenManualCrop() {
  const ImagePipeline& pipeline = session_.pipeline();
  // Only imageShown is checked here, unlike SaveImage, which also needs a non-empty result.
  if (!pipeline.imageShown()) {
    ShowMessage(QString::fromUtf8(kSelectImageFirst));
    return;
  }
  CKivoApp& app = theApp();
  const CropSettings& f = session_.settings();
  // Detection parameters come from settingsCopy(), while quality and run-length come from the live
  // record.
  const CropSettings& copy = pipeline.settingsCopy();
  ManualCropSetup setup;
  setup.folder = pipeline.currentFolder();
  setup.fileName = pipeline.currentFileName();
  // The files to step through are listed from the shown file's folder, not from the application's
  // current folder.
  setup.files = manualCropFiles(setup.folder);
  setup.jpegQuality = f.jpegQuality;
  setup.targaRle = f.targaRLE != 0;
  setup.tolerance = copy.tolerance;
  setup.filterSize = copy.filterSize;
  setup.noiseThreshold = copy.noiseThreshold;
  // The manual window saves into the batch output folder.
  setup.saveFolder = outputFolder_;
  setup.honourOrientation = copy.honourOrientation != 0;
  CManualCropDlg dialog(setup, app.Store, window_);
  // The dialog's return value is ignored: quality and run-length are copied back however the
  // window closed.
  ExecDialog(dialog);
  // Fetched again as mutable, because f above is const.
  CropSettings& fields = session_.settings();
  fields.jpegQuality = dialog.jpegQuality();
  fields.targaRLE = dialog.targaRle() ? 1 : 0;
  // The list is refilled after the window closes, however it closed.
  if (FileListPort* list = app.ListPane) list->FillFromFolder(app.CurrentFolder);
  // An empty saved folder leaves the output folder as it was.
  if (!dialog.savedFolder().isEmpty()) outputFolder_ = dialog.savedFolder();
}

}  // namespace trimlet
