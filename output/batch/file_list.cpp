// A batch over a list of files (see file_list.h).
#include "output/batch/file_list.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "imagefile/image_format.h"
#include "output/batch/walk_files.h"

namespace trimlet {

namespace fs = std::filesystem;

namespace {

// `name` relative to the source folder, lexically normal, or empty when it
// lies outside it.
fs::path insideSource(const fs::path& source, const std::string& name) {
  // An absolute name is taken relative to the absolute, lexically normal source folder; for
  // example, source /a/src with name /a/src/x/p.jpg gives x/p.jpg, while /a/other/p.jpg gives
  // ../other/p.jpg, which the check below turns away.
  fs::path path(name);
  if (path.is_absolute()) {
    std::error_code ec;
    const fs::path base = fs::absolute(source, ec).lexically_normal();
    if (ec) return fs::path();
    path = path.lexically_normal().lexically_relative(base);
  } else {
    path = path.lexically_normal();
  }
  // This is judged on the text alone: "x/../../p.jpg" normalizes to "../p.jpg" and is refused
  // here, while a path that escapes through a link is caught later by resolvesInside.
  if (path.empty() || path.is_absolute() || *path.begin() == "..") return fs::path();
  // A name that normalizes to the source folder itself, such as "x/..", names no file.
  if (path == ".") return fs::path();
  return path;
}

// Whether `path`, links followed, lies inside `sourceReal` (a resolved
// folder ending with "/"). A path that cannot be resolved is judged later,
// when it is read.
bool resolvesInside(const std::string& sourceReal, const std::string& path) {
  // realpath allocates the result with malloc, so it is freed once copied; an unresolvable path
  // (for example a missing one) passes here and fails when it is read.
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return true;
  const std::string resolved(real);
  std::free(real);
  // This is a prefix test; because sourceReal ends with "/", a sibling such as /a/src2/p.jpg does
  // not match /a/src/.
  return resolved.compare(0, sourceReal.size(), sourceReal) == 0;
}

}  // namespace

Result<std::vector<std::string>> readFileList(FILE* list) {
  std::vector<std::string> names;
  std::string line;
  char chunk[4096];
  for (;;) {
    // fgets reads at most 4095 bytes, so a longer name arrives in pieces that are joined in `line`
    // until its newline, or until end of file for a last line without one.
    if (!std::fgets(chunk, sizeof chunk, list)) break;
    line += chunk;
    if (line.back() != '\n' && !std::feof(list)) continue;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) names.push_back(line);
    line.clear();
  }
  // A read error ends the loop just as end of file does; ferror tells the two apart, and names
  // read so far are dropped.
  if (std::ferror(list)) {
    return Result<std::vector<std::string>>::failure(
        std::string("The list of files cannot be read: ") + std::strerror(errno) + ".");
  }
  return names;
}

std::vector<ListedFile> listedFiles(const std::string& sourceFolder,
                                    const std::string& outputFolder,
                                    const std::vector<std::string>& names) {
  std::vector<ListedFile> files;
  files.reserve(names.size());
  std::string sourceReal;
  // If the source folder cannot be resolved, sourceReal stays empty and the link check below is
  // skipped for every entry.
  if (char* real = realpath(sourceFolder.c_str(), nullptr)) {
    sourceReal = real;
    std::free(real);
    if (sourceReal.back() != '/') sourceReal += '/';
  }
  for (const std::string& name : names) {
    ListedFile file;
    file.entry = name;
    // Entries with a problem keep their number too, so numbers follow list order 1..N.
    file.item.number = int(files.size()) + 1;
    const fs::path relative = insideSource(sourceFolder, name);
    if (relative.empty()) {
      file.item.name = name;  // named as the list gave it
      file.problem = "lies outside the source folder " + sourceFolder;
      files.push_back(std::move(file));
      continue;
    }
    // For a relative name x/y/p.jpg, the parent is "x/y/", so the file is read from sourceFolder +
    // "x/y/" and written below outputFolder + "x/y/".
    const std::string parent =
        relative.parent_path().empty() ? std::string() : relative.parent_path().string() + "/";
    file.item.folder = sourceFolder + parent;
    file.item.name = relative.filename().string();
    file.item.outputFolder = outputFolder + parent;
    std::error_code ec;
    // The checks run in order and the first one that fails names the problem: image ending,
    // existence, link target, then the kind of file.
    if (!isImageFileName(file.item.name)) {
      file.problem = "is not an image file name (.jpg, .tga, .bmp or .png)";
    } else if (!fs::exists(file.item.folder + file.item.name, ec)) {
      file.problem = "no such file";
    } else if (!sourceReal.empty() &&
               !resolvesInside(sourceReal, file.item.folder + file.item.name)) {
      file.problem = "lies outside the source folder " + sourceFolder + " (through a link)";
    } else {
      file.problem = notRegularReason(file.item.folder + file.item.name);
    }
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace trimlet
