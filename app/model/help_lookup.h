#pragma once
// Where the help page "help/kivo.htm" is looked for, first found first used:
//
//   1. the folder the program was started from (<startup>/help/kivo.htm),
//      the place the page has always been opened from;
//   2. beside the program (<program folder>/help/kivo.htm): an unpacked
//      copy, and the build tree, whose build puts the page beside the
//      program it builds;
//   3. the install tree relative to the program
//      (<program folder>/../share/trimlet/help/kivo.htm), so an installed
//      tree that was moved still finds its page;
//   4. the build tree's copy the program was built with (for programs built
//      elsewhere in that tree, such as the tests);
//   5. the install prefix the program was built for
//      (<datadir>/trimlet/help/kivo.htm).
// An empty folder gives no candidate; a candidate listed twice is tried once.

#include <string>
#include <vector>

namespace trimlet {

inline constexpr const char* kHelpPageName = "help/kivo.htm";

struct HelpPlaces {
  std::string startupFolder;   // the working directory at launch
  std::string programFolder;   // the folder of the running program
  std::string buildHelpPage;   // the build tree's copy of the page
  std::string installDataDir;  // <prefix>/share/trimlet
};

// The candidates in the order they are tried, each a clean absolute or
// relative path as its folder was given.
std::vector<std::string> helpPageCandidates(const HelpPlaces& places);

// The first candidate `exists` says is there, or "" when none is.
std::string findHelpPage(const HelpPlaces& places, bool (*exists)(const std::string& path));

}  // namespace trimlet
