#pragma once
// The files of a folder walk, gathered before the batch starts, so that the
// whole run is known before anything is written (target_clashes.h looks at
// every target at once).
//
// walkSourceFiles gives the image files in the order of BatchWalk (the order
// of the window's batch), each as a ListedFile, and says what it did not
// take and why:
//   - the output tree, when OUTPUT lies inside SOURCE (not SOURCE itself):
//     it is not walked, so a run never takes its own results;
//   - a folder that cannot be listed (no permission, a path past the
//     system's limit): an entry that fails with the reason;
//   - an image name that is not a regular file (a named pipe, a device, a
//     link to one): a note, the file is never opened; one that cannot be
//     looked at (a dangling link, a path past the system's limit): an entry
//     that fails with the reason;
//   - a linked folder (not followed) and a name ending in ".jpeg" (not an
//     image name): a note each;
//   - other files that are not image files: counted (hidden names aside).
// Nothing is created or changed here.

#include <string>
#include <vector>

#include "output/batch/file_list.h"

namespace trimlet {

struct WalkedFiles {
  std::vector<ListedFile> files;   // numbered 1..N in walk order
  std::vector<std::string> notes;  // "path: why it was not taken"
  int notImages = 0;               // files that are not image files
  int notRegular = 0;              // image names that are not regular files
  int linkedFolders = 0;           // folders not followed because they are links
};

// sourceFolder and outputFolder end with "/".
WalkedFiles walkSourceFiles(const std::string& sourceFolder, const std::string& outputFolder,
                            bool recurse);

// Why `path` cannot be read as an image file, or empty when it is a regular
// file (a link to one included).
std::string notRegularReason(const std::string& path);

}  // namespace trimlet
