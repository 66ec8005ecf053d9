// The frame's command table (see command_table.h).
#include "app/command_table.h"

#include "app/command_ids.h"

namespace trimlet {

// The static table is built on the first call and lives until exit, so pointers into it stay
// valid. Each menu text holds the mnemonic "&" and, after a tab, the shortcut it shows; the
// shortcuts themselves are bound by acceleratorTable.
const std::vector<CommandInfo>& commandTable() {
  using namespace cmd;
  static const std::vector<CommandInfo> table = {
      {kThumbnailView, "&Thumbnail\tCtrl+4", "Thumbnail view.", "Thumbnail",
       ":/app/toolbar/thumbnails.png", true, true},
      {kLargeIconView, "&Large Icon\tCtrl+1", "Large icon view.", "Icon",
       ":/app/toolbar/large_icons.png", true, true},
      {kSmallIconView, "&Small Icon\tCtrl+2", "Small icon view.", "List", ":/app/toolbar/list.png",
       true, true},
      {kBatchProcess, "&Batch Process\tCtrl+B", "Batch processing for selected directory",
       "Batch process", ":/app/toolbar/batch.png", false, true},
      {kSaveImage, "&Save Image\tCtrl+S", "Save previewed image", "Save Image",
       ":/app/toolbar/save.png", false, true},
      // The help command has no prompt string of its own.
      {kHelpContents, "&Contents\tF1", "", "", ":/app/toolbar/help.png", false, true},
      {kParentFolder, "Open parent directory", "Move to parent directory.", "Open parent directory",
       ":/app/toolbar/parent_folder.png", false, true},
      {kManualCrop, "&Manual Crop...\tCtrl+M", "Crop one image by hand", "Manual Crop",
       ":/app/toolbar/manual_crop.png", false, false},
      {kReviewBatch, "&Review Batch...",
       "Review the pages of a batch report and correct their boxes", "Review Batch", nullptr, false,
       true},
      {kDetailsView, "&Details\tCtrl+3", "Report view.", "Report", ":/app/toolbar/details.png",
       true, true},
      // The texts name the step: "&Undo Move Photo 2\tCtrl+Z" (main_frame.cpp).
      {kEditUndo, "&Undo\tCtrl+Z", "Undo the last action", "Undo", nullptr, false, false},
      {kEditRedo, "&Redo\tCtrl+Y", "Redo the previously undone action", "Redo", nullptr, false,
       false},
      {kRefresh, "&Refresh\tF5", "Read the folders and the files again.", "Refresh", nullptr, false,
       true},
      {kZoomIn, "Zoom &In\tCtrl+=", "Enlarge the preview under the mouse pointer.", "", nullptr,
       false, true},
      {kZoomOut, "Zoom &Out\tCtrl+-", "Reduce the preview under the mouse pointer.", "", nullptr,
       false, true},
      {kZoomFit, "&Fit\tCtrl+0", "Fit the preview under the mouse pointer into its view.", "",
       nullptr, false, true},
      {kZoomActual, "&Actual Size (1:1)",
       "Show the preview under the mouse pointer at 1:1 (Ctrl+1 in the preview).", "", nullptr,
       false, true},
      {kAppAbout, "&About kivo...", "Display program information, version number and copyright",
       "About", nullptr, false, true},
      {kAppExit, "E&xit", "Quit the application; prompts to save documents", "Exit", nullptr, false,
       true},
  };
  return table;
}

// A linear search over about twenty entries; any id not in the table, such as a separator, gives
// null.
const CommandInfo* findCommand(int id) {
  for (const CommandInfo& info : commandTable()) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

// The popups in menu-bar order, each listing its commands top to bottom, with kSeparator where a
// line goes between them.
const std::vector<MenuPopup>& menuLayout() {
  using namespace cmd;
  static const std::vector<MenuPopup> layout = {
      {"&File",
       {kSaveImage, kSeparator, kBatchProcess, kManualCrop, kReviewBatch, kSeparator, kAppExit}},
      {"&Edit", {kEditUndo, kEditRedo}},
      {"&View",
       {kLargeIconView, kSmallIconView, kDetailsView, kThumbnailView, kSeparator, kRefresh,
        kSeparator, kZoomIn, kZoomOut, kZoomFit, kZoomActual}},
      {"&Help", {kHelpContents, kSeparator, kAppAbout}},
  };
  return layout;
}

// The toolbar from left to right. Only commands whose entries name a picture appear here; Undo,
// Redo, Refresh and the zoom commands are not in it.
const std::vector<int>& toolBarLayout() {
  using namespace cmd;
  static const std::vector<int> layout = {
      kSaveImage,     kBatchProcess,  kManualCrop,  kSeparator,     kParentFolder, kSeparator,
      kLargeIconView, kSmallIconView, kDetailsView, kThumbnailView, kSeparator,    kHelpContents,
  };
  return layout;
}

// Several keys can lead to one command: Ctrl+Shift+Z and Ctrl+Y both redo, and Ctrl+= and Ctrl++
// both zoom in. Ctrl+1 belongs to Large Icon here, so Actual Size has no key in the frame's table.
const std::vector<Accelerator>& acceleratorTable() {
  using namespace cmd;
  static const std::vector<Accelerator> table = {
      {"Ctrl+1", kLargeIconView}, {"Ctrl+2", kSmallIconView}, {"Ctrl+3", kDetailsView},
      {"Ctrl+4", kThumbnailView}, {"Ctrl+B", kBatchProcess},  {"Ctrl+S", kSaveImage},
      {"Ctrl+M", kManualCrop},    {"Alt+X", kAppExit},        {"F5", kRefresh},
      {"F1", kHelpContents},      {"Ctrl+Z", kEditUndo},      {"Ctrl+Shift+Z", kEditRedo},
      {"Ctrl+Y", kEditRedo},      {"Ctrl+=", kZoomIn},        {"Ctrl++", kZoomIn},
      {"Ctrl+-", kZoomOut},       {"Ctrl+0", kZoomFit},
  };
  return table;
}

}  // namespace trimlet

namespace trimlet {

// Tells view commands from the others: e.g. 32801 gives kDetails, and 32776 (Save Image) gives
// nullopt.
std::optional<ViewMode> viewModeOf(int id) {
  switch (id) {
    case cmd::kLargeIconView: return ViewMode::kLargeIcon;
    case cmd::kSmallIconView: return ViewMode::kSmallIcon;
    case cmd::kDetailsView: return ViewMode::kDetails;
    case cmd::kThumbnailView: return ViewMode::kThumbnail;
    default: return std::nullopt;
  }
}

// The inverse of viewModeOf, used to find the command whose check mark goes with a stored view
// mode.
int viewCommandOf(ViewMode mode) {
  switch (mode) {
    case ViewMode::kLargeIcon: return cmd::kLargeIconView;
    case ViewMode::kSmallIcon: return cmd::kSmallIconView;
    case ViewMode::kDetails: return cmd::kDetailsView;
    case ViewMode::kThumbnail: return cmd::kThumbnailView;
  }
  // Reached only for a value outside the four enumerators; 0 is not a command id.
  return 0;
}

}  // namespace trimlet
