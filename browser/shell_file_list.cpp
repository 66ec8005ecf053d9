// The file list control: its two views over one model, the view modes and
// the selection notices.
#include "browser/shell_file_list.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

#include <set>

#include "browser/browser_ids.h"
#include "browser/browser_text.h"

namespace trimlet {

namespace {

// Icon sizes in pixels for large icons, small icons and thumbnails, and the grid cells used in
// large-icon and thumbnail mode.
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kThumbnail = 48;
const QSize kLargeIconGrid(96, 72);
const QSize kThumbnailGrid(96, 88);

}  // namespace

// Two views share one model and one selection model, so the selection, the current row and the
// notices carry over when the view mode switches.
CShellFileList::CShellFileList(QWidget* parent) : QWidget(parent) {
  initBrowserResources();
  setObjectName(browser_ids::kFileListName);
  model_ = new FileListModel(this);

  iconView_ = new QListView(this);
  iconView_->setModel(model_);
  iconView_->setSelectionMode(QAbstractItemView::SingleSelection);
  iconView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  iconView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  iconView_->setTextElideMode(Qt::ElideMiddle);
  selection_ = iconView_->selectionModel();

  detailsView_ = new QTreeView(this);
  detailsView_->setModel(model_);
  // setSelectionModel does not delete the view's previous selection model, so it is deleted here
  // after the shared one takes its place.
  QItemSelectionModel* own = detailsView_->selectionModel();
  detailsView_->setSelectionModel(selection_);
  delete own;
  detailsView_->setSelectionMode(QAbstractItemView::SingleSelection);
  detailsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  detailsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The details view stays a flat table: no expand arrows, no expansion, equal row heights.
  detailsView_->setRootIsDecorated(false);
  detailsView_->setItemsExpandable(false);
  detailsView_->setUniformRowHeights(true);
  detailsView_->setAllColumnsShowFocus(true);
  detailsView_->setIconSize(QSize(kSmallIcon, kSmallIcon));
  // Columns neither stretch nor move, and each may be narrowed to zero.
  detailsView_->header()->setStretchLastSection(false);
  detailsView_->header()->setMinimumSectionSize(0);
  detailsView_->header()->setSectionsMovable(false);

  // The stack shows one view at a time: index 0 is the icon view, index 1 the details view.
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(iconView_);
  stack_->addWidget(detailsView_);

  // Notices come from the shared selection model, so either view produces itemChanged.
  connect(selection_, &QItemSelectionModel::selectionChanged, this,
          &CShellFileList::onSelectionChanged);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(iconView_), static_cast<QAbstractItemView*>(detailsView_)})
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit itemDoubleClicked(index.row()); });

  // The builder and the small image list are wired up before the first view mode is applied.
  setupThumbnailBuilder();
  model_->setSmallImages(&smallIcons_);
  SetViewStyle(ViewMode::kLargeIcon);
}

CShellFileList::~CShellFileList() {
  // The worker posts to this object: it must be gone before the object is.
  builder_.reset();
}

// Runs only once. The sort column gets a fixed width and the others can be resized; starting
// widths come from kListColumns.
void CShellFileList::addColumns() {
  if (columnsAdded_) return;
  columnsAdded_ = true;
  QHeaderView* h = detailsView_->header();
  for (int c = 0; c < kListColumnCount; ++c) {
    h->setSectionResizeMode(c, c == kColumnSort ? QHeaderView::Fixed : QHeaderView::Interactive);
    h->resizeSection(c, kListColumns[c].width);
  }
}

QHeaderView* CShellFileList::header() const { return detailsView_->header(); }

// The details view serves kDetails; the icon view serves the other three modes.
QAbstractItemView* CShellFileList::activeView() const {
  return viewMode_ == ViewMode::kDetails ? static_cast<QAbstractItemView*>(detailsView_)
                                         : static_cast<QAbstractItemView*>(iconView_);
}

void CShellFileList::SetViewStyle(ViewMode mode) {
  const int code = static_cast<int>(mode);
  // A code outside 0..3, such as a stored 7, falls back to large icons.
  if (code < 0 || code > 3) mode = ViewMode::kLargeIcon;
  viewMode_ = mode;
  // Painting is held off while the view is reconfigured, so no half-switched state is drawn.
  setUpdatesEnabled(false);
  if (mode == ViewMode::kDetails) {
    model_->useSmallImages(true);
    stack_->setCurrentWidget(detailsView_);
  } else {
    // Small icons use list mode: columns filled top to bottom that wrap, with the default grid.
    if (mode == ViewMode::kSmallIcon) {
      iconView_->setViewMode(QListView::ListMode);
      iconView_->setFlow(QListView::TopToBottom);
      iconView_->setWrapping(true);
      iconView_->setGridSize(QSize());
      iconView_->setIconSize(QSize(kSmallIcon, kSmallIcon));
      model_->useSmallImages(true);
    } else {
      // Thumbnails are 48 px in 96 x 88 cells drawn from the thumbnail image list; large icons are
      // 32 px in 96 x 72 cells.
      iconView_->setViewMode(QListView::IconMode);
      iconView_->setGridSize(mode == ViewMode::kThumbnail ? kThumbnailGrid : kLargeIconGrid);
      iconView_->setIconSize(mode == ViewMode::kThumbnail ? QSize(kThumbnail, kThumbnail)
                                                          : QSize(kLargeIcon, kLargeIcon));
      iconView_->setWordWrap(true);
      model_->setNormalImages(mode == ViewMode::kThumbnail ? &thumbnails_ : &largeIcons_);
      model_->useSmallImages(false);
    }
    // Auto-arrange: the items keep their places in the grid.
    iconView_->setMovement(QListView::Static);
    // The items are laid out again whenever the view is resized.
    iconView_->setResizeMode(QListView::Adjust);
    stack_->setCurrentWidget(iconView_);
  }
  setUpdatesEnabled(true);
  // Keeps the current item in sight after the switch.
  const QModelIndex current = selection_->currentIndex();
  if (current.isValid()) activeView()->scrollTo(current);
  // Thumbnails are built each time thumbnail mode is entered.
  if (mode == ViewMode::kThumbnail) BuildThumbnails();
}

int CShellFileList::itemCount() const { return model_->rowCount(); }

QString CShellFileList::itemText(int row, int column) const { return model_->text(row, column); }

// Linear search on the name column; returns the first match, or -1 when there is none.
int CShellFileList::rowOfName(const QString& name) const {
  for (int r = 0; r < model_->rowCount(); ++r)
    if (model_->text(r, kColumnName) == name) return r;
  return -1;
}

void CShellFileList::selectAndFocus(int row) { selectRow(row, true); }

// An invalid row such as -1 is ignored. ClearAndSelect | Rows replaces the selection with the
// whole row and makes it current, which fires onSelectionChanged.
void CShellFileList::selectRow(int row, bool focus) {
  const QModelIndex at = model_->index(row, kColumnName);
  if (!at.isValid()) return;
  selection_->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  activeView()->scrollTo(at);
  // Focus moves only on request; Refresh passes whether the list had focus before.
  if (focus) activeView()->setFocus(Qt::OtherFocusReason);
}

int CShellFileList::currentRow() const {
  const QModelIndex current = selection_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void CShellFileList::onSelectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected) {
  // One notice per item (a selected row spans five columns), the item that
  // lost the selection first, as the list control reports them.
  std::vector<int> rows;
  // Rows are deduplicated within each part: moving from row 2 to row 5 gives five indexes per row
  // but emits 2, then 5.
  std::set<int> seen;
  for (const QItemSelection* part : {&deselected, &selected}) {
    seen.clear();
    for (const QModelIndex& index : part->indexes())
      if (seen.insert(index.row()).second) rows.push_back(index.row());
  }
  for (int row : rows) emit itemChanged(row);
}

}  // namespace trimlet
