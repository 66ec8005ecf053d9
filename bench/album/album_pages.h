#pragma once
// Generated album scans with their exact truth, for the album benchmark.
//
// Every page belongs to a category (a kind of scan: loose prints on a white
// platen, prints on a coloured leaf, touching prints, a two-page spread ...)
// and is made from its category, its number and the pictures available, so
// the same packages give the same pages. The truth of each photo is its
// photographic area (inside any paper border) as a rotated rectangle in the
// picture's pixels (album_score.h's convention). Categories marked `large`
// are scans at 300 dpi of about 12 megapixels; the others are 1400 x 1000.

#include <cstdint>
#include <string>
#include <vector>

#include "album_pictures.h"
#include "album_truth.h"

namespace trimlet::album {

// Raised with every change to what the pages look like: kept pages of
// another version are made anew.
constexpr int kAlbumPagesVersion = 4;

struct Category {
  const char* name;
  const char* what;
  bool large;
};

// The set of pages made: 0 (the default) is the set the figures are kept
// for; any other number makes a fresh set of the same categories, to check
// that what was tuned on one set holds on pages never seen.
void setPageSet(uint64_t set);

// Every category, in the order the tables print them.
const std::vector<Category>& categories();

// Makes page `index` of category `category` and writes it to `path` (JPEG).
// Returns false with a reason when the page cannot be written.
bool makeAlbumPage(const Category& category, int index, PictureLibrary& pictures,
                   const std::string& path, PageTruth* truth, std::string* error);

}  // namespace trimlet::album
