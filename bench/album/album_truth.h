#pragma once
// The truth of a folder of generated album pages: per page its category,
// size and the photographic area of every photo (album_score.h's rectangles).
// Stored as text: a first line naming the generator's version, then one line
// per page, tab-separated: name, category, width, height, count, then
// "cx cy width height angle" per photo separated by ';'. A file of another
// version, or a line that cannot be read, is refused with a reason.

#include <string>
#include <vector>

#include "album_score.h"

namespace trimlet::album {

struct PageTruth {
  std::string name;  // file name inside the pages folder
  std::string category;
  int width = 0;
  int height = 0;
  std::vector<RotatedRect> photos;
};

// `version` names the generator; readTruth refuses text of another one.
std::string truthText(const std::vector<PageTruth>& pages, const std::string& version);
bool readTruth(const std::string& text, const std::string& version, std::vector<PageTruth>* pages,
               std::string* error);

}  // namespace trimlet::album
