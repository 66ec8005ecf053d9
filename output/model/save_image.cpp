// The Save Image command's rules (see save_image.h).
#include "output/model/save_image.h"

namespace trimlet {

// The vector is built once, on the first call, and that same list is returned after that; its four
// entries stand in the order of filter indexes 1 to 4 used by saveTypeExtension and
// SaveOptionPanel.
const std::vector<SaveFileType>& saveFileTypes() {
  static const std::vector<SaveFileType> types = {
      {"JPEG [*.jpg] ", "*.jpg"},
      {"Truevision Targa [*.tga] ", "*.tga"},
      {"Windows Bitmap [*.bmp] ", "*.bmp"},
      {"Portable Network Graphics [*.png] ", "*.png"},
  };
  return types;
}

std::string proposedSaveName(const std::string& fileName) {
  // A name shorter than four characters proposes an empty name instead of failing on the
  // substring, so "a.b" proposes "".
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

std::string saveExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot that stands before the last slash belongs to a folder: "/pics.old/scan" gives no
  // extension, while "photo.tar.png" gives "png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

std::optional<SourceFormat> writerForSave(const std::string& extension) {
  if (extension == "jpg") return SourceFormat::kJpeg;
  if (extension == "tga") return SourceFormat::kTarga;
  if (extension == "bmp") return SourceFormat::kBitmap;
  if (extension == "png") return SourceFormat::kPng;
  return std::nullopt;
}

std::string saveTypeExtension(int filterIndex) {
  static const char* const kExtensions[] = {"jpg", "tga", "bmp", "png"};
  // Index 0 or 5 gives an empty extension, which makes savePathForType return the path unchanged.
  if (filterIndex < 1 || filterIndex > 4) return {};
  return kExtensions[filterIndex - 1];
}

std::string savePathForType(const std::string& path, int filterIndex) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string extension = saveTypeExtension(filterIndex);
  // A path ending in "/" has an empty name and is returned as it is. For example, "/tmp/holiday"
  // with index 4 becomes "/tmp/holiday.png", but "/tmp/holiday.jpg" with index 4 stays as it is
  // and is written as JPEG.
  if (name.empty() || name.find('.') != std::string::npos || extension.empty()) return path;
  return path + "." + extension;
}

SavePlan planSave(const std::string& path, int filterIndex, int jpegQuality, bool targaRle) {
  SavePlan plan;
  plan.path = savePathForType(path, filterIndex);
  // The writer is chosen from the final path's extension, not from the filter index.
  plan.writer = writerForSave(saveExtension(plan.path));
  plan.options.jpegQuality = jpegQuality;
  plan.options.targaRle = targaRle;
  return plan;
}

std::optional<Status> saveByExtension(const std::string& path, const ImageBuffer& image,
                                      const WriteOptions& options, const ImageMetadata& source) {
  const std::optional<SourceFormat> writer = writerForSave(saveExtension(path));
  // An unknown extension gives nullopt, which the caller can tell apart from a Status that reports
  // a failed write.
  if (!writer) return std::nullopt;
  return writeImageFileWithMetadata(*writer, path, image, options, source);
}

std::string writeFailureText(const std::string& path, const std::string& reason) {
  std::string trimmed = reason;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' ')) trimmed.pop_back();
  return "The file\n\n" + path + "\n\ncould not be written.\n\n" + trimmed;
}

void SaveOptionPanel::chooseType(int filterIndex) {
  // Cases 3 and 4 only hide the label, so label_ keeps its last text; the default case leaves all
  // four fields as they were.
  switch (filterIndex) {
    case 1:
      labelShown_ = true;
      label_ = "Image quality:";
      qualityShown_ = true;
      runLengthShown_ = false;
      break;
    case 2:
      labelShown_ = true;
      label_ = "Targa option:";
      qualityShown_ = false;
      runLengthShown_ = true;
      break;
    case 3:
    case 4:
      labelShown_ = false;
      qualityShown_ = false;
      runLengthShown_ = false;
      break;
    default: break;
  }
}

}  // namespace trimlet
