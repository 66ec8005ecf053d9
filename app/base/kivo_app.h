#pragma once
// CKivoApp: the application object's state, and the interfaces through
// which the panes and the main frame reach one another.
//
// Every pane stores itself in its slot when it is constructed; panes call one
// another only through these five pointers. The crop settings record, the
// pipeline's state and the source view's crop mode and selection are not
// reached through the slots: they go through the frame's crop session
// (pipeline/crop_session.h), which the frame hands to the file list, the
// settings panel and the preview. The slots hold interfaces, so a test can
// put a fake in any of them.
//
// Folder paths passed between panes always end with "/".

#include <QString>
#include <QtGlobal>

#include "engine/settings/profile_store.h"
#include "pipeline/pipeline_ports.h"

namespace trimlet {

class ImageViewModel;
enum class ZoomCommand;  // preview/model/zoom.h
struct ViewRect;

// The file list's view, as the frame stores it ("Window Info" / "ViewMode").
enum class ViewMode { kLargeIcon = 0, kSmallIcon = 1, kDetails = 2, kThumbnail = 3 };

// The folder tree pane (CFormLeft).
class FolderTreePort {
 public:
  virtual ~FolderTreePort() = default;
  virtual bool SelectFolder(const QString& path) = 0;
  virtual void SelectAndRefreshFolder(const QString& path) = 0;
  virtual void SelectCurrentFolder() = 0;
  // Reads the folders shown again: folders made since appear, removed ones
  // go; the expansion and the selection stay where their folders still are.
  virtual void Refresh() {}
  // The pane's first update, once, after the frame has built all four panes
  // and before it is shown (in the order tree, list, settings, preview). A
  // pane that does this work in its constructor keeps the default.
  virtual void InitialUpdate() {}
};

// The file list pane (CFormRUpper).
class FileListPort {
 public:
  virtual ~FileListPort() = default;
  virtual void FillFromFolder(const QString& folder) = 0;
  virtual void SetViewMode(ViewMode mode) = 0;
  virtual QString SelectedName() const = 0;
  virtual void SetSelectedName(const QString& name) = 0;
  virtual QString ListFolder() const = 0;
  virtual bool NoFileChosen() const = 0;
  // Removes every item (the tree selected "My Computer").
  virtual void DeleteAllItems() = 0;
  // Reads the folder shown again, keeping the chosen file and the preview
  // when that file is unchanged.
  virtual void Refresh() {}
  // Chooses the file `name` of the folder shown as a click on it does;
  // false when it is not listed.
  virtual bool ChooseFile(const QString& /*name*/) { return false; }
  // The pane's first update, once, after the frame has built all four panes
  // and before it is shown (in the order tree, list, settings, preview). A
  // pane that does this work in its constructor keeps the default.
  virtual void InitialUpdate() {}
};

// The settings panel (CFormRMiddle): the session's SettingsPanelPort plus
// what the other panes ask of it.
class SettingsPanePort : public SettingsPanelPort {
 public:
  // Reads the controls into the fields (the framework's commit).
  virtual void CommitControls() = 0;
  virtual void EnableForCurrentImage() = 0;
  // The mode-dependent controls for auto crop (0) or manual crop (1).
  virtual void EnableForMode(CroppingMode croppingMode) = 0;
  // The pane's first update, once, after the frame has built all four panes
  // and before it is shown (in the order tree, list, settings, preview). A
  // pane that does this work in its constructor keeps the default.
  virtual void InitialUpdate() {}
};

// The preview pane (CFormRLower): host of the session's pipeline and the two views.
class PreviewPanePort {
 public:
  virtual ~PreviewPanePort() = default;
  virtual ImageViewModel& SourceView() = 0;
  virtual void OpenImage(const QString& name) = 0;
  virtual void FolderChanged(const QString& path) = 0;
  // No image, ImageShown cleared, no current file, title "Trimlet".
  virtual void ClearPreview() = 0;
  // The view-mode commands pass through the preview to the list.
  virtual void SetViewMode(ViewMode mode) = 0;
  virtual void ParentFolder() = 0;
  // Repaint both views (after a pane changed the source view's selection).
  virtual void RepaintViews() = 0;
  // The undo history of the image shown (Edit > Undo, Redo): false when
  // there was nothing to undo or redo; the menu texts "Undo Move Photo 2",
  // or "Undo" when there is nothing.
  virtual bool Undo() { return false; }
  virtual bool Redo() { return false; }
  virtual QString UndoText() const { return QStringLiteral("Undo"); }
  virtual QString RedoText() const { return QStringLiteral("Redo"); }
  // The pane's first update, once, after the frame has built all four panes
  // and before it is shown (in the order tree, list, settings, preview). A
  // pane that does this work in its constructor keeps the default.
  virtual void InitialUpdate() {}
  // View > Zoom In, Zoom Out, Fit, 1:1 on one of the preview's views.
  virtual void Zoom(ZoomCommand /*command*/) {}
};

// The main frame (CMainFrame).
class MainFramePort {
 public:
  virtual ~MainFramePort() = default;
  virtual ViewMode GetViewMode() const = 0;
  virtual void SetStatusValues(int sourceWidth, int sourceHeight, int resultWidth, int resultHeight,
                               int sourceScale, int resultScale) = 0;
  virtual void SetTitle(const QString& title) = 0;
  // Manual Crop is offered while an image is shown.
  virtual void EnableManualCrop(bool /*on*/) {}
  // The first folder the preview shows: Save Image's dialog opens there
  // until something is saved.
  virtual void FirstFolderShown(const QString& /*folder*/) {}
  // The preview's undo history changed: the Edit menu shows it again.
  virtual void EditHistoryChanged() {}
  // The status bar's count of the photo boxes ("4 photos"); empty while the
  // preview shows none.
  virtual void SetPhotoCount(const QString& /*text*/) {}
  // The file list shows `folder` now (the recent folders follow it).
  virtual void FolderShown(const QString& /*folder*/) {}
};

class CKivoApp {
 public:
  QString CurrentFolder;  // the folder the file list shows, ending with "/"
  QString StartupFolder;  // the working directory at launch
  int ListSorting = 0;    // 1 while the file list sorts; item changes are ignored then
  quint16 SystemLangId[2] = {9, 9};

  FolderTreePort* LeftPane = nullptr;
  FileListPort* ListPane = nullptr;
  SettingsPanePort* SettingsPane = nullptr;
  PreviewPanePort* PreviewPane = nullptr;
  MainFramePort* MainFrame = nullptr;

  // The profile store of the program (QSettings in the window program; the
  // tests may put any store here). Never null once the program runs.
  ProfileStore* Store = nullptr;
};

// The one application object.
CKivoApp& theApp();

}  // namespace trimlet
