// The file list pane's refresh (F5 and the folder watch) and choosing a file
// by its name (a dropped file).
#include <QAbstractItemView>
#include <QDir>

#include "browser/browser_text.h"
#include "browser/form_rupper.h"
#include "browser/model/list_row.h"
#include "browser/shell_file_list.h"
#include "pipeline/image_pipeline.h"

namespace trimlet {

void CFormRUpper::noteShownFile() {
  shownStamp_ = selectedPath_.isEmpty() ? FileStamp{} : fileStampOf(toNative(selectedPath_));
}

void CFormRUpper::Refresh() {
  if (listFolder_.isEmpty()) return;
  CKivoApp& app = theApp();
  if (!QDir(listFolder_).exists()) {
    // The folder itself went: the tree moves to a folder that is there.
    list_->DeleteAllItems();
    return;
  }
  const QString chosen = selectedName_;
  const bool focused = list_->activeView()->hasFocus();
  const bool shownHere = !chosen.isEmpty() && selectedPath_ == listFolder_ + chosen;
  list_->SetFolder(listFolder_);
  if (chosen.isEmpty()) return;

  const int row = list_->rowOfName(chosen);
  if (row >= 0) list_->selectRow(row, focused);
  if (!shownHere) return;
  // The file the preview shows: untouched, it stays as it is; written
  // anew, it is read again; gone, the preview empties.
  const FileStamp now = fileStampOf(toNative(selectedPath_));
  if (!now.valid) {
    shownStamp_ = FileStamp{};
    selectedName_.clear();
    if (app.PreviewPane) app.PreviewPane->ClearPreview();
    if (app.SettingsPane) app.SettingsPane->disableAll();
  } else if (!(now == shownStamp_)) {
    shownStamp_ = now;
    if (app.PreviewPane && session_.pipeline().imageShown())
      app.PreviewPane->OpenImage(chosen);
  }
}

bool CFormRUpper::ChooseFile(const QString& name) {
  const int row = list_->rowOfName(name);
  if (row < 0) return false;
  // Chosen again even when it is the list's current item already: the
  // preview shows it afresh.
  selectedName_.clear();
  list_->selectAndFocus(row);
  if (selectedName_ != name) OnItemChanged(row);
  return true;
}

}  // namespace trimlet
