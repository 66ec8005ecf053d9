// The image views' link to the panes (see pane_view_host.h).
#include "preview/pane_view_host.h"

#include "app/base/message_box.h"
#include "preview/chosen_file.h"
#include "preview/model/read_failure_text.h"

namespace trimlet {

PaneViewHost::PaneViewHost(CropSession& session, std::function<bool()> firstFolderShown)
    : session_(session), firstFolderShown_(std::move(firstFolderShown)) {}

CropRect PaneViewHost::crop() const {
  const CropSettings& f = session_.settings();
  return {f.cropX, f.cropY, f.cropWidth, f.cropHeight};
}

// Only the record's four fields change here. Showing them and re-running the pipeline are the
// separate showCrop and applyManualRectangle.
void PaneViewHost::setCrop(const CropRect& crop) {
  CropSettings& f = session_.settings();
  f.cropX = crop.x;
  f.cropY = crop.y;
  f.cropWidth = crop.width;
  f.cropHeight = crop.height;
}

SourceSize PaneViewHost::sourceSize() const {
  const ImageBuffer& source = session_.pipeline().source();
  // An empty source reports the default SourceSize.
  if (source.empty()) return {};
  return {source.width(), source.height()};
}

bool PaneViewHost::chosenFileExists() const {
  return trimlet::chosenFileExists(session_.pipeline().currentFolder());
}

void PaneViewHost::reportChosenFileMissing() {
  // The panel is disabled before the modal message appears.
  session_.disableAll();
  ShowMessage(QString::fromUtf8(kMissingFileMessage));
}

void PaneViewHost::colourPicked(int column, int bufferRow) {
  const ImageBuffer& source = session_.pipeline().source();
  // Positions outside the source leave the settings untouched.
  if (source.empty() || column < 0 || bufferRow < 0 || column >= source.width() ||
      bufferRow >= source.height()) {
    return;
  }
  // The first three bytes of the pixel are taken as red, green and blue.
  const uint8_t* pixel = source.at(column, bufferRow);
  session_.settings().backgroundColor = Rgb{pixel[0], pixel[1], pixel[2]};
  // The fields must show the new colour before applyPanel, which re-runs the pipeline with the
  // settings gathered from the panel and would otherwise read the old one.
  session_.showFields();
  session_.applyPanel();
}

}  // namespace trimlet
