// Where the help page is looked for, and in which order.
#include <gtest/gtest.h>

#include <set>

#include "app/model/help_lookup.h"

using namespace trimlet;

namespace {

HelpPlaces allPlaces() {
  HelpPlaces places;
  places.startupFolder = "/home/me/photos";
  places.programFolder = "/opt/trimlet/bin";
  places.buildHelpPage = "/src/trimlet/build/app/help/kivo.htm";
  places.installDataDir = "/usr/local/share/trimlet";
  return places;
}

// A function-local static set lets `exists` stay a plain function with no captured state while
// still being passed to findHelpPage; each parametrised case replaces the set before its lookup.
std::set<std::string>& existing() {
  static std::set<std::string> files;
  return files;
}

bool exists(const std::string& path) { return existing().count(path) > 0; }

}  // namespace

TEST(HelpLookup, CandidatesInOrder) {
  EXPECT_EQ(helpPageCandidates(allPlaces()),
            (std::vector<std::string>{
                "/home/me/photos/help/kivo.htm", "/opt/trimlet/bin/help/kivo.htm",
                "/opt/trimlet/share/trimlet/help/kivo.htm", "/src/trimlet/build/app/help/kivo.htm",
                "/usr/local/share/trimlet/help/kivo.htm"}));
}

// "/usr/local/bin/" and "/usr/local/bin" yield one candidate, so a trailing slash does not make a
// new place. The empty build page adds nothing. The candidate built from the program folder's
// parent, "/usr/local" + "/share/trimlet/help/kivo.htm", equals the install-data one, so it
// appears once: two candidates in all.
TEST(HelpLookup, EmptyPlacesAndRepeatsAreLeftOut) {
  HelpPlaces places;
  places.startupFolder = "/usr/local/bin/";
  places.programFolder = "/usr/local/bin";
  places.installDataDir = "/usr/local/share/trimlet/";
  EXPECT_EQ(helpPageCandidates(places),
            (std::vector<std::string>{"/usr/local/bin/help/kivo.htm",
                                      "/usr/local/share/trimlet/help/kivo.htm"}));
  // With every place empty there is nothing to try, not even a bare "help/kivo.htm".
  EXPECT_TRUE(helpPageCandidates(HelpPlaces{}).empty());
}

struct FoundCase {
  const char* name;
  std::vector<std::string> files;
  std::string found;
};

class HelpLookupFinds : public testing::TestWithParam<FoundCase> {};

TEST_P(HelpLookupFinds, FirstExistingCandidate) {
  // The whole set is assigned, not added to, so files from an earlier case cannot satisfy a later
  // one.
  existing() = std::set<std::string>(GetParam().files.begin(), GetParam().files.end());
  EXPECT_EQ(findHelpPage(allPlaces(), exists), GetParam().found);
}

// Each case also lists a later candidate, which shows the earliest existing candidate wins.
// "nowhere" holds only a path outside the candidates, so the result is the empty string.
INSTANTIATE_TEST_SUITE_P(
    Places, HelpLookupFinds,
    testing::Values(FoundCase{"startup_before_all",
                              {"/home/me/photos/help/kivo.htm", "/opt/trimlet/bin/help/kivo.htm"},
                              "/home/me/photos/help/kivo.htm"},
                    FoundCase{"beside_program",
                              {"/opt/trimlet/bin/help/kivo.htm",
                               "/usr/local/share/trimlet/help/kivo.htm"},
                              "/opt/trimlet/bin/help/kivo.htm"},
                    FoundCase{"moved_install_tree",
                              {"/opt/trimlet/share/trimlet/help/kivo.htm",
                               "/usr/local/share/trimlet/help/kivo.htm"},
                              "/opt/trimlet/share/trimlet/help/kivo.htm"},
                    FoundCase{"build_tree",
                              {"/src/trimlet/build/app/help/kivo.htm"},
                              "/src/trimlet/build/app/help/kivo.htm"},
                    FoundCase{"install_prefix",
                              {"/usr/local/share/trimlet/help/kivo.htm"},
                              "/usr/local/share/trimlet/help/kivo.htm"},
                    FoundCase{"nowhere", {"/elsewhere/help/kivo.htm"}, ""}),
    [](const testing::TestParamInfo<FoundCase>& info) { return info.param.name; });
