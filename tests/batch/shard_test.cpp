// Shards: what "--shard" accepts, where a scheduler's task finds its part,
// and that the parts cover every file of a tree exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "output/batch/shard.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

namespace fs = std::filesystem;

// A --shard text and what it must give: whether it is accepted and whether it is automatic, then K
// and N for "K/N", or 0 and the number after "auto/" (0 for plain "auto").
struct ShardText {
  const char* text;
  bool ok;
  bool automatic;
  int index, count;  // K/N, or 0 and the auto count
};

class ShardParse : public ::testing::TestWithParam<ShardText> {};

TEST_P(ShardParse, AcceptsOnlyKOfNAndAuto) {
  const ShardText& c = GetParam();
  auto parsed = parseShard(c.text);
  ASSERT_EQ(parsed.ok(), c.ok) << c.text << ": " << parsed.reason();
  if (!c.ok) {
    // Every refusal shows the accepted form "K/N".
    EXPECT_NE(parsed.reason().find("K/N"), std::string::npos) << parsed.reason();
    return;
  }
  EXPECT_EQ(parsed->automatic, c.automatic) << c.text;
  if (c.automatic) {
    EXPECT_EQ(parsed->autoCount, c.count) << c.text;
  } else {
    EXPECT_EQ(parsed->fixed.index, c.index) << c.text;
    EXPECT_EQ(parsed->fixed.count, c.count) << c.text;
  }
}

// Accepted values need 1 <= K <= N. Refused are K of 0, K above N, a negative K, a leading space,
// a third part, an empty side, no slash, auto/0, a non-number, and a count of 20 digits that is
// too big for an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShardParse,
    ::testing::Values(ShardText{"1/1", true, false, 1, 1}, ShardText{"3/7", true, false, 3, 7},
                      ShardText{"7/7", true, false, 7, 7}, ShardText{"auto", true, true, 0, 0},
                      ShardText{"auto/4", true, true, 0, 4}, ShardText{"0/3", false, false, 0, 0},
                      ShardText{"4/3", false, false, 0, 0}, ShardText{"-1/3", false, false, 0, 0},
                      ShardText{" 1/3", false, false, 0, 0}, ShardText{"1/3/4", false, false, 0, 0},
                      ShardText{"1/", false, false, 0, 0}, ShardText{"/3", false, false, 0, 0},
                      ShardText{"3", false, false, 0, 0}, ShardText{"auto/0", false, false, 0, 0},
                      ShardText{"auto/x", false, false, 0, 0},
                      ShardText{"1/99999999999999999999", false, false, 0, 0}));

// A scheduler's environment: the variables it sets, the N given by --shard auto/N (0 for plain
// auto), and the expected shard. An index of 0 means the lookup must fail with reasonHas in its
// reason.
struct Environment {
  const char* name;
  std::map<std::string, std::string> variables;
  int autoCount;
  int index, count;  // 0: fails
  const char* reasonHas;
};

class ShardEnvironment : public ::testing::TestWithParam<Environment> {};

TEST_P(ShardEnvironment, TakesTheTasksPlace) {
  const Environment& c = GetParam();
  // The lambda takes getenv's place: it returns nullptr for an unset name, or else a pointer into
  // the case's map, which lives for the whole test.
  auto shard = shardFromEnvironment(c.autoCount, [&](const char* name) -> const char* {
    auto it = c.variables.find(name);
    return it == c.variables.end() ? nullptr : it->second.c_str();
  });
  if (c.index == 0) {
    ASSERT_FALSE(shard.ok()) << c.name;
    EXPECT_NE(shard.reason().find(c.reasonHas), std::string::npos) << shard.reason();
    return;
  }
  ASSERT_TRUE(shard.ok()) << c.name << ": " << shard.reason();
  EXPECT_EQ(shard->index, c.index) << c.name;
  EXPECT_EQ(shard->count, c.count) << c.name;
}

// Sets the four Slurm array variables; the step variable is added only by stepped.
std::map<std::string, std::string> slurm(const char* id, const char* min, const char* max,
                                         const char* count) {
  return {{"SLURM_ARRAY_TASK_ID", id},
          {"SLURM_ARRAY_TASK_MIN", min},
          {"SLURM_ARRAY_TASK_MAX", max},
          {"SLURM_ARRAY_TASK_COUNT", count}};
}

std::map<std::string, std::string> stepped(std::map<std::string, std::string> v, const char* s) {
  v["SLURM_ARRAY_TASK_STEP"] = s;
  return v;
}

// The Slurm index is the task's place in its range. Id 12 in 10-12 gives 12 - 10 + 1 = 3 of 3. Id
// 0 in 0-3 gives 1 of 4. With step 2 over 0-6 (ids 0, 2, 4, 6), id 4 gives 3 of 4. For "1,5,9",
// min 1 and max 9 span 9 ids but the count is 3, so it is refused. JOB_COMPLETION_INDEX counts
// from 0 and takes its N only from auto/N, so index 4 with N of 5 gives 5 of 5, while index 5 is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Schedulers, ShardEnvironment,
    ::testing::Values(
        Environment{"array 1-4, first", slurm("1", "1", "4", "4"), 0, 1, 4, ""},
        Environment{"array 1-4, last", slurm("4", "1", "4", "4"), 0, 4, 4, ""},
        Environment{"array 0-3 counts from 0", slurm("0", "0", "3", "4"), 0, 1, 4, ""},
        Environment{"array 10-12", slurm("12", "10", "12", "3"), 3, 3, 3, ""},
        Environment{"array 0-6:2", stepped(slurm("4", "0", "6", "4"), "2"), 0, 3, 4, ""},
        Environment{"array 1,5,9 is not one range", slurm("5", "1", "9", "3"), 0, 0, 0,
                    "--shard K/N"},
        Environment{"count disagrees with auto/N", slurm("2", "1", "4", "4"), 5, 0, 0,
                    "4 tasks, not 5"},
        Environment{"id without its range",
                    {{"SLURM_ARRAY_TASK_ID", "2"}},
                    0,
                    0,
                    0,
                    "SLURM_ARRAY_TASK_MIN"},
        Environment{"id not a number", slurm("x", "1", "4", "4"), 0, 0, 0, "SLURM"},
        Environment{"indexed job counts from 0", {{"JOB_COMPLETION_INDEX", "0"}}, 5, 1, 5, ""},
        Environment{"indexed job, last", {{"JOB_COMPLETION_INDEX", "4"}}, 5, 5, 5, ""},
        Environment{
            "indexed job past its count", {{"JOB_COMPLETION_INDEX", "5"}}, 5, 0, 0, "not below"},
        Environment{
            "indexed job needs auto/N", {{"JOB_COMPLETION_INDEX", "1"}}, 0, 0, 0, "--shard auto/N"},
        Environment{"Slurm before Kubernetes",
                    [] {
                      // Both schedulers' variables are set, and Slurm's 2 of 2 is taken over the
                      // index of 0.
                      auto v = slurm("2", "1", "2", "2");
                      v["JOB_COMPLETION_INDEX"] = "0";
                      return v;
                    }(),
                    0, 2, 2, ""},
        Environment{"no scheduler", {}, 4, 0, 0, "JOB_COMPLETION_INDEX"}));

// The membership of a name must never change between versions: tasks of one
// array may run different builds, and a resumed run must find its files.
TEST(ShardHash, IsPinned) {
  // FNV-1a 64 of the UTF-8 bytes, then MurmurHash3's finaliser.
  EXPECT_EQ(shardHash(""), 0xefd01f60ba992926ULL);
  // The exact values are fixed, so any change to the hash fails here before tasks built from
  // different code disagree.
  EXPECT_EQ(shardHash("sub/scan 01.jpg"), 0x06905c8f1d65b0c9ULL);
  EXPECT_EQ(shardHash("caf\xc3\xa9/p.png"), 0x75eecf19bc14a4a2ULL);
  // Membership itself is pinned too, not only the raw hash.
  EXPECT_TRUE(inShard("sub/scan 01.jpg", Shard{2, 4}));
  EXPECT_TRUE(inShard("caf\xc3\xa9/p.png", Shard{6, 7}));
}

// Every name lands in exactly one shard of N, and no shard is left nearly
// empty by names that differ in one digit.
TEST(ShardHash, OneShardPerNameAndEvenlySpread) {
  // 700 names in seven folders, "box 0" to "box 6", whose names differ only in their digits.
  std::vector<std::string> names;
  for (int i = 0; i < 700; ++i)
    names.push_back("box " + std::to_string(i / 100) + "/scan" + std::to_string(i) + ".jpg");
  // For each N from 1 to 7, every name is tested against all N shards.
  for (int n = 1; n <= 7; ++n) {
    std::vector<int> sizes(size_t(n), 0);
    for (const std::string& name : names) {
      int owners = 0;
      for (int k = 1; k <= n; ++k)
        if (inShard(name, Shard{k, n})) {
          ++owners;
          ++sizes[size_t(k - 1)];
        }
      ASSERT_EQ(owners, 1) << name << " of " << n;
    }
    // Each shard must get more than half of an even share: for N of 7 that is 700 / 7 / 2 = 50, so
    // more than 50 names.
    for (int size : sizes) EXPECT_GT(size, 700 / n / 2) << "N = " << n;
  }
}

// Builds a tree in a temporary folder and checks how a walk of it is split across shards.
class ShardTree : public ::testing::Test {
 protected:
  // Creates any missing parent folders and a file of one byte.
  void touch(const std::string& relative) {
    const fs::path path = fs::path(dir.path()) / relative;
    fs::create_directories(path.parent_path());
    test::writeFileBytes(path.string(), {0});
  }
  // The root ends in "/", so a file's folder below it can be cut with substr(root().size()).
  std::string root() const { return dir.path() + "/"; }
  // Each file of the walk once over the shards of N; file -> shard.
  std::map<std::string, int> owners(int n) {
    std::map<std::string, int> owner;
    for (int k = 1; k <= n; ++k) {
      int total = 0;
      // total is the number of files in the whole walk, not in this shard, so every shard must
      // report the same expected count.
      auto files = shardOfWalk(root(), root() + "out/", true, Shard{k, n}, total);
      EXPECT_EQ(total, expected) << "shard " << k << "/" << n;
      for (size_t i = 0; i < files.size(); ++i) {
        // Each shard's list is numbered from 1 with no gaps, whatever numbers those files would
        // get in the whole walk.
        EXPECT_EQ(files[i].item.number, int(i) + 1);
        const std::string name = files[i].item.folder + files[i].item.name;
        // emplace returns false when an earlier shard already owns the name.
        EXPECT_TRUE(owner.emplace(name, k).second) << name << " in two shards of " << n;
        // The result goes where the walk would put it.
        EXPECT_EQ(files[i].item.outputFolder,
                  root() + "out/" + files[i].item.folder.substr(root().size()));
      }
    }
    // Together the shards hold every file of the walk.
    EXPECT_EQ(int(owner.size()), expected) << "N = " << n;
    return owner;
  }
  test::TempDir dir;
  int expected = 0;
};

// The walk counts 12 + 9 + top.bmp = 22 files; notes.txt is not counted.
TEST_F(ShardTree, ShardsCoverTheTreeOnceAsFilesAreRenamedAndAdded) {
  for (int i = 0; i < 12; ++i) touch("a/p" + std::to_string(i) + ".png");
  for (int i = 0; i < 9; ++i) touch("b/c/q" + std::to_string(i) + ".jpg");
  touch("top.bmp");
  touch("notes.txt");
  expected = 22;
  std::vector<std::map<std::string, int>> before;
  for (int n = 1; n <= 7; ++n) before.push_back(owners(n));

  // Renaming one file and one folder keeps the count, and the five new files raise it to 27.
  fs::rename(root() + "a/p3.png", root() + "a/renamed.png");
  fs::rename(root() + "b/c", root() + "b/d");
  for (int i = 0; i < 5; ++i) touch("a/new" + std::to_string(i) + ".tga");
  expected = 27;
  for (int n = 1; n <= 7; ++n) {
    const auto after = owners(n);
    // A file that kept its name keeps its shard.
    for (const auto& entry : before[size_t(n - 1)]) {
      // Names that changed (p3.png and everything under b/c) are not found in the new walk and are
      // skipped; only names that stayed the same are compared.
      auto it = after.find(entry.first);
      if (it != after.end()) {
        EXPECT_EQ(it->second, entry.second) << entry.first;
      }
    }
  }
  // The output folders of the shards are made when their files are written.
  EXPECT_FALSE(fs::exists(root() + "out"));
}

// The list names the files in reverse order through "./" and "x/.." and adds one path outside the
// root. Sharding must go by the same resolved names the walk uses, so every listed file lands in
// the shard whose walk holds it.
TEST_F(ShardTree, AListIsShardedByTheSameNamesAsTheWalk) {
  for (int i = 0; i < 10; ++i) touch("s/f" + std::to_string(i) + ".png");
  std::vector<std::string> names;
  for (int i = 9; i >= 0; --i) names.push_back("./s/x/../f" + std::to_string(i) + ".png");
  names.push_back("/elsewhere/outside.png");
  for (int n = 1; n <= 4; ++n) {
    std::set<std::string> covered;
    for (int k = 1; k <= n; ++k) {
      int total = 0;
      std::set<std::string> walked;
      for (const ListedFile& f : shardOfWalk(root(), root(), true, Shard{k, n}, total))
        walked.insert(f.item.folder + f.item.name);
      for (const ListedFile& f :
           shardOfList(root(), listedFiles(root(), root(), names), Shard{k, n})) {
        // An entry with a problem, such as the outside path, is keyed by its raw text because it
        // has no folder and name.
        const std::string name = f.problem.empty() ? f.item.folder + f.item.name : f.entry;
        EXPECT_TRUE(covered.insert(name).second) << name;
        if (f.problem.empty()) {
          EXPECT_TRUE(walked.count(name)) << name << " of " << k << "/" << n;
        }
      }
    }
    // All 11 entries, the outside one included, are covered once across the N shards.
    EXPECT_EQ(covered.size(), names.size());
  }
}

}  // namespace
}  // namespace trimlet
