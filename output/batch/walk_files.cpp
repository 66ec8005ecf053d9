// The files of a folder walk, gathered up front (see walk_files.h).
#include "output/batch/walk_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "imagefile/image_format.h"
#include "output/batch/batch_walk.h"
#include "output/batch/folder_scan.h"

namespace trimlet {

namespace {

// The comparison ignores case, so "X.JPEG" matches too. Names shorter than five characters cannot
// end so.
bool endsWithJpeg(const std::string& name) {
  if (name.size() < 5) return false;
  std::string end = name.substr(name.size() - 5);
  for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
  return end == ".jpeg";
}

// This state is shared by every recursive scanFolder call. walked refers to the caller's result,
// so counts and notes land there directly. output holds the output folder's stat only when
// outputKnown.
struct Scan {
  WalkedFiles& walked;
  bool recurse;
  bool outputKnown;
  struct stat output;
  std::vector<std::string> outputTrees;  // the output tree's spellings in the walk
  std::vector<ListedFile> unreadable;
};

// Device and inode are compared, so any spelling of the output folder, through links or "..",
// matches. A folder that cannot be stat'd is never the output.
bool isOutputFolder(const Scan& scan, const std::string& folder) {
  struct stat here;
  return scan.outputKnown && stat(folder.c_str(), &here) == 0 &&
         here.st_dev == scan.output.st_dev && here.st_ino == scan.output.st_ino;
}

// An entry of `folder` that cannot be looked at, failing with the reason.
ListedFile failedEntry(const std::string& folder, const std::string& name, int error) {
  ListedFile failed;
  failed.item.folder = folder;
  failed.item.name = name;
  failed.entry = folder + name;
  failed.problem = std::string("cannot be read: ") + std::strerror(error);
  return failed;
}

// Looks at every entry below `folder` for what the walk leaves out.
void scanFolder(Scan& scan, const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    const int error = errno;
    // folder ends with "/". Stripping it splits parent and name, so "src/sub/" gives "src/" and
    // "sub". A path with no other slash gets an empty folder.
    const std::string bare = folder.substr(0, folder.size() - 1);
    const size_t slash = bare.rfind('/');
    ListedFile failed =
        failedEntry(slash == std::string::npos ? std::string() : bare.substr(0, slash + 1),
                    slash == std::string::npos ? bare : bare.substr(slash + 1), error);
    failed.problem = std::string("cannot read the folder: ") + std::strerror(error);
    scan.unreadable.push_back(std::move(failed));
    return;
  }
  std::vector<std::string> subfolders;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + name;
    struct stat link;
    // lstat sees a link itself rather than its target. An entry that vanished between readdir and
    // lstat (ENOENT) is dropped without a note.
    if (lstat(path.c_str(), &link) != 0) {
      // Past the system's path limit, or gone meanwhile: said, not skipped.
      if (errno != ENOENT) scan.unreadable.push_back(failedEntry(folder, name, errno));
      continue;
    }
    // A link to a folder is noted only when recursing and not hidden. A link to a file falls
    // through to the name check, and the walk stats its target later.
    if (S_ISLNK(link.st_mode)) {
      struct stat target;
      if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        if (scan.recurse && name[0] != '.') {
          ++scan.walked.linkedFolders;
          scan.walked.notes.push_back(path + ": a linked folder, not followed");
        }
        continue;
      }
    }
    if (S_ISDIR(link.st_mode)) {
      // Subfolders are scanned only after closedir, so a single directory stays open however deep
      // the tree goes.
      if (scan.recurse && name[0] != '.') subfolders.push_back(path + "/");
      continue;
    }
    // Image names and hidden files are not counted as non-images.
    if (isImageFileName(name) || name[0] == '.') continue;
    ++scan.walked.notImages;
    if (endsWithJpeg(name))
      scan.walked.notes.push_back(path +
                                  ": not an image file name (only .jpg, .tga, .bmp and .png "
                                  "are read), not taken");
  }
  closedir(dir);
  for (const std::string& sub : subfolders) {
    // An output tree inside SOURCE is recorded, and nothing below it is scanned.
    if (isOutputFolder(scan, sub)) {
      scan.outputTrees.push_back(sub);
      continue;
    }
    scanFolder(scan, sub);
  }
}

// This is a prefix match. The trees end with "/", so "out/" does not match "outside/".
bool under(const std::string& path, const std::vector<std::string>& trees) {
  for (const std::string& tree : trees)
    if (path.compare(0, tree.size(), tree) == 0) return true;
  return false;
}

}  // namespace

std::string notRegularReason(const std::string& path) {
  struct stat file;
  // stat follows links, so a link to a regular file gives the empty string.
  if (stat(path.c_str(), &file) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (S_ISREG(file.st_mode)) return std::string();
  if (S_ISFIFO(file.st_mode)) return "not a regular file (a named pipe), not read";
  if (S_ISCHR(file.st_mode) || S_ISBLK(file.st_mode))
    return "not a regular file (a device), not read";
  if (S_ISSOCK(file.st_mode)) return "not a regular file (a socket), not read";
  if (S_ISDIR(file.st_mode)) return "not a regular file (a folder), not read";
  return "not a regular file, not read";
}

WalkedFiles walkSourceFiles(const std::string& sourceFolder, const std::string& outputFolder,
                            bool recurse) {
  WalkedFiles walked;
  Scan scan{walked, recurse, false, {}, {}, {}};
  // An output folder that does not exist yet leaves nothing out.
  scan.outputKnown = stat(outputFolder.c_str(), &scan.output) == 0;
  struct stat source;
  // OUTPUT = SOURCE: the results lie beside their sources (target_clashes.h
  // keeps them apart); only a separate output tree is left out.
  if (scan.outputKnown && stat(sourceFolder.c_str(), &source) == 0 &&
      source.st_dev == scan.output.st_dev && source.st_ino == scan.output.st_ino)
    scan.outputKnown = false;
  // The scan must come before the walk, because the output trees it finds prune the walk's queue.
  scanFolder(scan, sourceFolder);

  std::vector<std::string> queue;
  CountImageFiles(sourceFolder, recurse, queue);
  std::vector<std::string> kept;
  for (std::string& folder : queue)
    if (!under(folder, scan.outputTrees)) kept.push_back(std::move(folder));
  BatchWalk walk(sourceFolder, outputFolder, std::move(kept), false);
  // Unreadable entries come first and are numbered along with the walk's files.
  for (ListedFile& failed : scan.unreadable) walked.files.push_back(std::move(failed));
  BatchItem item;
  while (walk.next(item)) {
    const std::string path = item.folder + item.name;
    ListedFile file;
    file.item = item;
    file.entry = path;
    struct stat info;
    // A file that cannot be stat'd stays in the list, failing with the reason. A file that is not
    // regular becomes a note and is dropped.
    if (stat(path.c_str(), &info) != 0) {
      // A name too long for the system, a dangling link: a failure.
      file.problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
      ++walked.notRegular;
      walked.notes.push_back(path + ": " + notRegularReason(path));
      continue;
    }
    walked.files.push_back(std::move(file));
  }
  // Numbering runs over the failed entries too, giving 1..N over the whole list.
  int number = 1;
  for (ListedFile& file : walked.files) file.item.number = number++;
  return walked;
}

}  // namespace trimlet
