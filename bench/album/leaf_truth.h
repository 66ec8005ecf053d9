#pragma once
// The leaves of a generated album page as "Split Pages" (--pages) should
// find them: the album leaf as far as the scan shows it, or the two leaves of
// a two-page spread cut apart at the binding. None when the prints lie on
// the bare platen. Rectangles as album_score.h's, in the page's pixels; a
// leaf running past the scan is cut at the scan's edge (in the leaf's own
// frame, which is turned by less than a degree).

#include <string>
#include <vector>

#include "album_page_plan.h"
#include "album_pages.h"

namespace trimlet::album {

std::vector<RotatedRect> leafTruth(const PagePlan& plan);

// The category and index of a page named "category-NN.jpg" (pageName's
// form); false for any other name.
bool pageOfName(const std::string& name, const Category** category, int* index);

}  // namespace trimlet::album
