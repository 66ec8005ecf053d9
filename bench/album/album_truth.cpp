/*
 * Writes and reads the generated pages' truth as text: truthText emits a version header line and
 * one tab-separated line per page, and readTruth checks that header against the expected version
 * before rebuilding the PageTruth list line by line. Centres and sizes are printed with three
 * decimals and angles with four, so a round trip keeps values only to that precision.
 */
#include "album_truth.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace trimlet::album {

std::string truthText(const std::vector<PageTruth>& pages, const std::string& version) {
  std::string out = "# " + version + "\n";
  char buf[160];
  for (const PageTruth& p : pages) {
    out += p.name + "\t" + p.category + "\t" + std::to_string(p.width) + "\t" +
           std::to_string(p.height) + "\t" + std::to_string(p.photos.size()) + "\t";
    // The field after the count is always written, even for a page without photos, so such a line
    // ends in a tab and the reader then sees an empty rectangle list.
    for (size_t i = 0; i < p.photos.size(); ++i) {
      const RotatedRect& r = p.photos[i];
      std::snprintf(buf, sizeof buf, "%s%.3f %.3f %.3f %.3f %.4f", i ? ";" : "", r.cx, r.cy,
                    r.width, r.height, r.angle);
      out += buf;
    }
    out += "\n";
  }
  return out;
}

bool readTruth(const std::string& text, const std::string& version, std::vector<PageTruth>* pages,
               std::string* error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "# " + version) {
    *error = "the truth file was made by another version of the generator";
    return false;
  }
  std::vector<PageTruth> out;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    PageTruth p;
    std::string w, h, n, rects;
    if (!std::getline(fields, p.name, '\t') || !std::getline(fields, p.category, '\t') ||
        !std::getline(fields, w, '\t') || !std::getline(fields, h, '\t') ||
        !std::getline(fields, n, '\t')) {
      *error = "a truth line is cut short: " + line;
      return false;
    }
    // The rest of the line, possibly empty; an empty list yields no ';'-separated pieces and so
    // zero photos, which must then match a count of 0.
    std::getline(fields, rects);
    p.width = std::atoi(w.c_str());
    p.height = std::atoi(h.c_str());
    std::istringstream rs(rects);
    std::string one;
    while (std::getline(rs, one, ';')) {
      RotatedRect r;
      if (std::sscanf(one.c_str(), "%lf %lf %lf %lf %lf", &r.cx, &r.cy, &r.width, &r.height,
                      &r.angle) != 5) {
        *error = "a truth rectangle cannot be read: " + one;
        return false;
      }
      p.photos.push_back(r);
    }
    if (int(p.photos.size()) != std::atoi(n.c_str())) {
      *error = "a truth line's count does not match its rectangles: " + p.name;
      return false;
    }
    out.push_back(std::move(p));
  }
  *pages = std::move(out);
  return true;
}

}  // namespace trimlet::album
