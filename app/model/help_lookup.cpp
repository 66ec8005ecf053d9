// Where the help page is looked for (see help_lookup.h).
#include "app/model/help_lookup.h"

#include <algorithm>
#include <filesystem>

namespace trimlet {

namespace {

std::string join(const std::string& folder, const std::string& rest) {
  // An empty folder yields "", which helpPageCandidates drops. Otherwise dot parts are collapsed:
  // "/opt/x/bin" with "../share/trimlet/help/kivo.htm" gives "/opt/x/share/trimlet/help/kivo.htm".
  if (folder.empty()) return std::string();
  return std::filesystem::path(folder + "/" + rest).lexically_normal().string();
}

}  // namespace

std::vector<std::string> helpPageCandidates(const HelpPlaces& places) {
  const std::vector<std::string> all = {
      join(places.startupFolder, kHelpPageName),
      join(places.programFolder, kHelpPageName),
      join(places.programFolder, std::string("../share/trimlet/") + kHelpPageName),
      places.buildHelpPage.empty()
          ? std::string()
          : std::filesystem::path(places.buildHelpPage).lexically_normal().string(),
      join(places.installDataDir, kHelpPageName),
  };
  std::vector<std::string> candidates;
  for (const std::string& path : all) {
    if (path.empty()) continue;
    // Repeats are compared as normalised strings, so a program started from its own folder tries
    // that page once, in its first position.
    if (std::find(candidates.begin(), candidates.end(), path) != candidates.end()) continue;
    candidates.push_back(path);
  }
  return candidates;
}

std::string findHelpPage(const HelpPlaces& places, bool (*exists)(const std::string& path)) {
  for (const std::string& path : helpPageCandidates(places)) {
    // exists is asked in candidate order and the search stops at the first hit.
    if (exists(path)) return path;
  }
  return std::string();
}

}  // namespace trimlet
