// The file list pane: start-up and shutdown, filling from a folder, the
// view mode and the double-click into a folder.
#include "browser/form_rupper.h"

#include <filesystem>

#include "browser/browser_text.h"
#include "browser/model/list_row.h"
#include "browser/shell_file_list.h"
#include "imagefile/image_format.h"
#include "pipeline/image_pipeline.h"

namespace trimlet {

namespace {

// Margin in pixels the list keeps from every edge of the pane, applied at the initial update and
// again on each resize.
constexpr int kInset = 5;
// Store section and value that hold the last chosen image path: read once at the initial update
// and written back by the destructor.
const char* const kLastFileSection = "Last Selected File";
const char* const kLastFileValue = "File Path";

// True for any entry at the path, file or folder; a failed check sets the error code and counts as
// absent instead of throwing.
bool entryExists(const QString& path) {
  std::error_code ec;
  return std::filesystem::exists(toNative(path), ec);
}

// Three tests must pass: an image file name, an existing entry, and not a directory, so a
// remembered folder name never counts as a picture.
bool isImageFile(const QString& path) {
  std::error_code ec;
  const std::string native = toNative(path);
  return isImageFileName(native) && std::filesystem::exists(native, ec) &&
         !std::filesystem::is_directory(native, ec);
}

}  // namespace

CFormRUpper::CFormRUpper(QWidget* parent, CropSession& session) : CFormRUpper(parent, &session) {}

CFormRUpper::CFormRUpper(QWidget* parent) : CFormRUpper(parent, nullptr) {}

// ownSession_ is declared before session_, so it is built first and session_ can bind to it when
// no session is passed in.
CFormRUpper::CFormRUpper(QWidget* parent, CropSession* session)
    : QWidget(parent),
      ownSession_(session == nullptr ? std::make_unique<CropSession>() : nullptr),
      session_(session != nullptr ? *session : *ownSession_) {
  list_ = new CShellFileList(this);
  connect(list_, &CShellFileList::itemChanged, this, &CFormRUpper::OnItemChanged);
  connect(list_, &CShellFileList::itemDoubleClicked, this, &CFormRUpper::OnDoubleClick);
  // Registers as the application's ListPane; the destructor clears this only if the slot still
  // points here.
  theApp().ListPane = this;
}

CFormRUpper::~CFormRUpper() {
  CKivoApp& app = theApp();
  // Writes selectedPath_ as it stands, empty when no image was chosen, so the next start restores
  // that.
  if (app.Store) app.Store->writeString(kLastFileSection, kLastFileValue, toNative(selectedPath_));
  if (app.ListPane == this) app.ListPane = nullptr;
}

void CFormRUpper::InitialUpdate() {
  // Guards against a second run, since both the frame and the first showEvent call this.
  if (initialised_) return;
  initialised_ = true;
  CKivoApp& app = theApp();
  if (app.Store)
    selectedPath_ = fromNative(app.Store->readString(kLastFileSection, kLastFileValue, ""));
  // The name is the text after the last '/', e.g. "/pics/a.jpg" gives "a.jpg"; a stored path that
  // no longer exists leaves the name empty, so FillFromFolder chooses nothing.
  if (!selectedPath_.isEmpty() && entryExists(selectedPath_)) {
    selectedName_ = selectedPath_.mid(selectedPath_.lastIndexOf('/') + 1);
    noFileChosen_ = 0;
  } else {
    selectedName_.clear();
  }
  // Uses the frame's view mode when a frame exists, else large icons.
  SetViewMode(app.MainFrame ? app.MainFrame->GetViewMode() : ViewMode::kLargeIcon);
  list_->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
}

void CFormRUpper::showEvent(QShowEvent* event) {
  InitialUpdate();
  QWidget::showEvent(event);
}

void CFormRUpper::resizeEvent(QResizeEvent* event) {
  list_->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
  QWidget::resizeEvent(event);
}

void CFormRUpper::SetViewMode(ViewMode mode) { list_->SetViewStyle(mode); }

void CFormRUpper::DeleteAllItems() { list_->DeleteAllItems(); }

// The folder must end with "/", because entry paths are formed by appending a name directly.
void CFormRUpper::FillFromFolder(const QString& folder) {
  CKivoApp& app = theApp();
  listFolder_ = folder;
  list_->SetFolder(folder);
  // The remembered entry counts only when it is an image file: a folder
  // clicked last is no picture to show.
  if (!selectedName_.isEmpty() && isImageFile(listFolder_ + selectedName_)) {
    const int row = list_->rowOfName(selectedName_);
    // The pipeline is set up even when the row is -1, i.e. the remembered name is not in the list.
    if (row >= 0) list_->selectAndFocus(row);
    ImagePipeline& pipeline = session_.pipeline();
    pipeline.setImageShown(true);
    pipeline.setCurrentFileName(toNative(selectedName_));
    if (app.SettingsPane) app.SettingsPane->EnableForCurrentImage();
    selectedPath_ = listFolder_ + selectedName_;
    // Records the file's stamp so Refresh can tell later whether it was rewritten.
    noteShownFile();
  } else {
    session_.disableAll();
  }
}

// Only folder rows move anywhere: "/pics/" plus "trip" gives "/pics/trip/". The pipeline,
// listFolder_ and CurrentFolder change only when the tree accepts that folder.
void CFormRUpper::OnDoubleClick(int row) {
  const QString name = list_->itemText(row, kColumnName);
  const QString type = list_->itemText(row, kColumnType);
  CKivoApp& app = theApp();
  if (type == directoryTypeText()) {
    QString path = listFolder_ + name;
    if (!path.endsWith('/')) path += '/';
    if (app.LeftPane && app.LeftPane->SelectFolder(path)) {
      session_.pipeline().setCurrentFolder(toNative(path));
      listFolder_ = path;
      app.CurrentFolder = path;
    }
  }
  // The name is recorded for any row, so a later item notice for the same name returns early in
  // OnItemChanged.
  if (selectedName_ != name) selectedName_ = name;
}

}  // namespace trimlet
