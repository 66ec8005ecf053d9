#pragma once
// CFormRUpper: the file list pane (template 132), the application's
// ListPane.
//
// The pane holds the list (control 1002) inset by 5 pixels on every side,
// without scroll bars, and remembers the chosen file:
//   SelectedName   name of the chosen item, compared with every item notice
//   ListFolder     the folder shown, ending with "/"
//   SelectedPath   full path of the last chosen image file: read from
//                  "Last Selected File"/"File Path" at the initial update,
//                  written there when the pane is destroyed
//   NoFileChosen   true until a remembered file was found at start-up or an
//                  image file is chosen
// Choosing an image file fits the manual rectangle to the new image, opens
// it in the preview and places the source view's selection on the
// rectangle. A listed file that has vanished from the disk shows
// "The file you are selecting does not exist in this directory. Please
// refresh the directory." once for the burst of notices of one click, and
// clears the preview. Double-clicking a folder moves the tree into it.
//
// Refresh reads the folder again (F5, or the folder watch when files come
// and go): the chosen file stays chosen, and the preview stays as it is
// while that file is unchanged on the disk (read again when it was written
// anew, emptied when it is gone). The keyboard focus stays where it was.
//
// The crop settings record and the pipeline's folder and file are the
// frame's crop session's (crop_session.h); built without a session the pane
// works over one of its own.

#include <QWidget>
#include <memory>

#include "app/base/kivo_app.h"
#include "pipeline/crop_session.h"

namespace trimlet {

class CShellFileList;

extern const char* const kVanishedFileMessage;

class CFormRUpper : public QWidget, public FileListPort {
  Q_OBJECT

 public:
  CFormRUpper(QWidget* parent, CropSession& session);
  explicit CFormRUpper(QWidget* parent = nullptr);
  ~CFormRUpper() override;

  // Restores the chosen file and applies the frame's view mode; once.
  // Called by the frame before the window shows, or else at the first show.
  void InitialUpdate() override;

  // FileListPort
  void FillFromFolder(const QString& folder) override;
  void SetViewMode(ViewMode mode) override;
  QString SelectedName() const override { return selectedName_; }
  void SetSelectedName(const QString& name) override { selectedName_ = name; }
  QString ListFolder() const override { return listFolder_; }
  bool NoFileChosen() const override { return noFileChosen_ != 0; }
  void DeleteAllItems() override;
  void Refresh() override;
  bool ChooseFile(const QString& name) override;

  const QString& SelectedPath() const { return selectedPath_; }
  int MissingNoticeCount() const { return missingNoticeCount_; }
  CShellFileList* fileList() const { return list_; }

  // The handlers of the list's notices (public for the list's signals).
  void OnItemChanged(int row);
  void OnDoubleClick(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CFormRUpper(QWidget* parent, CropSession* session);

  void onVanishedFile(const QString& name);
  void openChosenImage(const QString& name);
  // Notes the stamp of the file shown, for Refresh to tell whether it changed.
  void noteShownFile();

  std::unique_ptr<CropSession> ownSession_;  // only when built without one
  CropSession& session_;
  CShellFileList* list_ = nullptr;
  QString selectedName_;
  QString listFolder_;
  QString selectedPath_;
  int noFileChosen_ = 1;
  int missingNoticeCount_ = 0;
  QString missingName_;
  FileStamp shownStamp_;
  bool initialised_ = false;
};

}  // namespace trimlet
