// trimlet-batch spread over several processes: shards of a tree, a killed
// run resumed with --overwrite newer, and the shards' reports merged.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "cli/cli_batch.h"
#include "cli/shard_select.h"
#include "cli/terminal_prompt.h"
#include "output/batch/json_value.h"
#include "tests/cli/batch_program.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using namespace test;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Sets environment variables for the programs the test starts, and removes
// them again.
class ScopedEnvironment {
 public:
  // Each variable is set with overwrite on, and its name is kept so the destructor can remove it.
  explicit ScopedEnvironment(const std::map<std::string, std::string>& variables) {
    for (const auto& v : variables) {
      setenv(v.first.c_str(), v.second.c_str(), 1);
      names_.push_back(v.first);
    }
  }
  // The variables are removed when the object goes out of scope, so a block scope limits them to
  // the runs inside it.
  ~ScopedEnvironment() {
    for (const std::string& name : names_) unsetenv(name.c_str());
  }

 private:
  std::vector<std::string> names_;
};

class ShardedBatch : public BatchProgram {
 protected:
  // The tree holds 4 + 3 + 1 = 8 pictures across three folder levels, which matches the starting
  // value of expected.
  void makeTree() {
    for (int i = 0; i < 4; ++i)
      writeImage("src/p" + std::to_string(i) + ".png", page(40 + i, 30, 3, 4 + i, 20, 12));
    for (int i = 0; i < 3; ++i)
      writeImage("src/sub/s" + std::to_string(i) + ".bmp", page(30, 30 + i, 2 + i, 2, 9, 7));
    writeImage("src/sub/deep/d.tga", page(25, 20, 1, 1, 5, 6));
  }
  // Every file below `folder`, by its path there.
  std::map<std::string, std::vector<uint8_t>> files(const std::string& folder) {
    // The keys are paths relative to the folder, so comparing two of these maps compares both the
    // names and the bytes.
    std::map<std::string, std::vector<uint8_t>> found;
    for (const auto& entry : fs::recursive_directory_iterator(root() + folder))
      if (entry.is_regular_file())
        found[fs::relative(entry.path(), root() + folder).string()] =
            readFileBytes(entry.path().string());
    return found;
  }
  // A report that cannot be parsed records a test failure and gives an empty JsonValue, so the
  // caller goes on without a crash.
  JsonValue report(const std::string& relative) {
    const auto bytes = readFileBytes(root() + relative);
    auto parsed = parseJson(std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(parsed.ok()) << relative << ": " << parsed.reason();
    return parsed.ok() ? parsed.take() : JsonValue();
  }
  // Collects the "source" field of each entry in the report's "files" list. A report with no such
  // list gives an empty vector.
  std::vector<std::string> sources(const std::string& relative) {
    std::vector<std::string> names;
    const JsonValue root = report(relative);
    if (const JsonValue* list = root.find("files"))
      for (const JsonValue& f : list->items) names.push_back(f.find("source")->text);
    return names;
  }
  // Runs the N shards into `out` with a report each; every source once.
  void runShards(int n, const std::string& out, const Args& extra = {}) {
    // A source reported by two shards fails the insert. The size check after the loop catches a
    // source that no shard reported.
    std::set<std::string> seen;
    for (int k = 1; k <= n; ++k) {
      // Shards are numbered from 1, as in "2/3".
      const std::string shard = std::to_string(k) + "/" + std::to_string(n);
      // Each shard writes its own report next to the output folder. With out set to "shards0-3"
      // and k = 2, the report is "shards0-3-2.json".
      const std::string rep = out + "-" + std::to_string(k) + ".json";
      const Outcome r =
          run(autoCrop + extra +
              Args{"-r", "--format", "png", "--shard", shard, "--report", rep, "src", out});
      ASSERT_EQ(r.status, 0) << shard << "\n" << r.output;
      for (const std::string& s : sources(rep))
        EXPECT_TRUE(seen.insert(s).second) << s << " in two shards of " << n;
    }
    EXPECT_EQ(seen.size(), expected) << "N = " << n;
  }
  // Starts at the 8 pictures that makeTree writes. Tests that add pictures raise it.
  size_t expected = 8;
};

TEST_F(ShardedBatch, ShardsTogetherWriteWhatOneRunWritesAsTheTreeChanges) {
  makeTree();
  for (int round = 0; round < 2; ++round) {
    const std::string tag = std::to_string(round);
    // A single unsharded run gives the reference tree for this round.
    ASSERT_EQ(run(autoCrop + Args{"-r", "--format", "png", "src", "one" + tag}).status, 0);
    const auto one = files("one" + tag);
    ASSERT_EQ(one.size(), expected);
    // N goes up to 7, close to the 8 files, so some shards get one file or none.
    for (int n = 1; n <= 7; ++n) {
      const std::string out = "shards" + tag + "-" + std::to_string(n);
      // (the even N with two jobs each)
      runShards(n, out, n % 2 == 0 ? Args{"--jobs", "2"} : Args{});
      // The shards together must write the same names and bytes as the single run.
      EXPECT_EQ(files(out), one) << "N = " << n;
    }
    // The second round runs on the changed tree. The loop stops before that tree is changed again.
    if (round == 1) break;
    // A file renamed, a folder renamed, files added.
    fs::rename(root() + "src/p1.png", root() + "src/renamed.png");
    fs::rename(root() + "src/sub/deep", root() + "src/sub/moved");
    writeImage("src/added.png", page(50, 40, 5, 5, 30, 20));
    writeImage("src/sub/added.bmp", page(20, 20, 2, 2, 8, 8));
    // The two added pictures raise the count from 8 to 10.
    expected += 2;
  }
}

TEST_F(ShardedBatch, AListIsShardedToo) {
  makeTree();
  // The list has a "./" prefix and a name with no file behind it. Each entry must be reported by
  // exactly one shard, with its path normalised under src.
  const std::string list = "p0.png\nsub/s1.bmp\n./sub/deep/d.tga\nmissing.png\n";
  test::writeFileBytes(root() + "list.txt", std::vector<uint8_t>(list.begin(), list.end()));
  std::multiset<std::string> seen;
  for (int k = 1; k <= 3; ++k) {
    const std::string rep = "list-" + std::to_string(k) + ".json";
    // The exit status is not checked here. Only the reports are compared.
    run(autoCrop + Args{"--files-from", "list.txt", "--shard", std::to_string(k) + "/3", "--report",
                        rep, "src", "out"});
    for (const std::string& s : sources(rep)) seen.insert(s);
  }
  // A multiset is used so that an entry reported twice would show up as a duplicate.
  EXPECT_EQ(seen, (std::multiset<std::string>{"src/missing.png", "src/p0.png", "src/sub/deep/d.tga",
                                              "src/sub/s1.bmp"}));
}

TEST_F(ShardedBatch, AutoTakesTheSchedulersTaskNumber) {
  makeTree();
  std::set<std::string> slurm, kubernetes;
  // A Slurm array counted from 0 (--array=0-2).
  for (int id = 0; id < 3; ++id) {
    // The Slurm array here counts from 0, with MIN 0 and MAX 2. The report gives index id + 1, so
    // the index is one-based.
    ScopedEnvironment env({{"SLURM_ARRAY_TASK_ID", std::to_string(id)},
                           {"SLURM_ARRAY_TASK_MIN", "0"},
                           {"SLURM_ARRAY_TASK_MAX", "2"},
                           {"SLURM_ARRAY_TASK_COUNT", "3"}});
    const Outcome r =
        run(autoCrop + Args{"-r", "--dry-run", "--shard", "auto", "--report", "s.json", "src"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(report("s.json").find("shard")->find("index")->text, std::to_string(id + 1));
    // Across the three Slurm tasks, each source must be reported exactly once.
    for (const std::string& s : sources("s.json")) EXPECT_TRUE(slurm.insert(s).second) << s;
  }
  EXPECT_EQ(slurm.size(), expected);
  for (int index = 0; index < 3; ++index) {
    // JOB_COMPLETION_INDEX gives only the index, so the count is given on the command line as
    // auto/3.
    ScopedEnvironment env({{"JOB_COMPLETION_INDEX", std::to_string(index)}});
    ASSERT_EQ(
        run(autoCrop + Args{"-r", "--dry-run", "--shard", "auto/3", "--report", "k.json", "src"})
            .status,
        0);
    for (const std::string& s : sources("k.json")) kubernetes.insert(s);
  }
  // The same parts: membership depends on the names only.
  EXPECT_EQ(kubernetes, slurm);
  {
    // The block scope removes this variable before the run below, which must see no scheduler at
    // all.
    ScopedEnvironment env(std::map<std::string, std::string>{{"JOB_COMPLETION_INDEX", "0"}});
    // Only an index is available and no count, so plain "auto" is refused and the message asks for
    // auto/N.
    const Outcome r = run(autoCrop + Args{"--shard", "auto", "src", "out"});
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--shard auto/N"), std::string::npos) << r.output;
  }
  // With no scheduler variables set, "auto" is refused, and the message names the Slurm variable
  // it looks for.
  const Outcome none = run(autoCrop + Args{"--shard", "auto", "src", "out"});
  EXPECT_EQ(none.status, 2) << none.output;
  EXPECT_NE(none.output.find("SLURM_ARRAY_TASK_ID"), std::string::npos) << none.output;
  // An index above the count is bad usage and creates no output folder.
  const Outcome bad = run(autoCrop + Args{"--shard", "4/3", "src", "out"});
  EXPECT_EQ(bad.status, 2) << bad.output;
  EXPECT_FALSE(fs::exists(root() + "out"));
}

// A run killed half-way: one target never written, one left as a
// temporary file, one source touched since. Run again with newer, only
// those are made; the rest are kept as up to date without being read.
TEST_F(ShardedBatch, NewerResumesAKilledRun) {
  makeTree();
  // A complete run first, so that every target exists.
  ASSERT_EQ(run(autoCrop + Args{"-r", "--format", "png", "src", "out"}).status, 0);
  const auto complete = files("out");
  // Targets are dated an hour ago and sources two hours ago. That makes every target newer than
  // its source, which is what "newer" treats as up to date.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& f : complete) fs::last_write_time(root() + "out/" + f.first, past);
  for (const auto& entry : fs::recursive_directory_iterator(root() + "src"))
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), past - std::chrono::hours(1));
  // p2.png is the target that was never written.
  fs::remove(root() + "out/p2.png");
  // The temporary file of a writer that is gone (a child that has exited).
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  // The temporary file has the form ".<target>.trimlet-<pid>-<suffix>", and its target s0.png is
  // removed.
  test::writeFileBytes(root() + "out/sub/.s0.png.trimlet-" + std::to_string(gone) + "-AbCdEf",
                       {1, 2, 3});
  fs::remove(root() + "out/sub/s0.png");
  // Dating s1.bmp now makes its source newer than its target, so the target must be made again.
  fs::last_write_time(root() + "src/sub/s1.bmp", fs::file_time_type::clock::now());
  // A source whose target is up to date is not read again.
  test::writeFileBytes(root() + "src/p3.png", {'n', 'o', 't'});
  fs::last_write_time(root() + "src/p3.png", past - std::chrono::hours(1));

  const Outcome r = run(autoCrop + Args{"-r", "--format", "png", "--overwrite", "newer", "--report",
                                        "resume.json", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  // p2, s0 and s1 are written. The other 5 are skipped as up to date.
  EXPECT_NE(r.output.find("8 processed, 3 written, 5 skipped, 0 failed"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("5 of the skipped are up to date"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("out/p0.png: up to date, skipped"), std::string::npos) << r.output;
  // The tree equals the complete one, which also shows that the leftover temporary file is gone.
  EXPECT_EQ(files("out"), complete);
  // p0's unchanged date shows that its target was not rewritten.
  EXPECT_EQ(fs::last_write_time(root() + "out/p0.png"), past);
  // s1's target gets a fresh date because it was written again.
  EXPECT_GT(fs::last_write_time(root() + "out/sub/s1.png"), past);

  std::map<std::string, std::string> status;
  const JsonValue rep = report("resume.json");
  for (const JsonValue& f : rep.find("files")->items)
    status[f.find("source")->text] = f.find("status")->text;
  EXPECT_EQ(status["src/p2.png"], "written");
  EXPECT_EQ(status["src/sub/s0.bmp"], "written");
  EXPECT_EQ(status["src/sub/s1.bmp"], "written");
  EXPECT_EQ(status["src/p3.png"], "up to date");
  // The count is compared as text, as the report's parsed value holds it.
  EXPECT_EQ(rep.find("counts")->find("upToDate")->text, "5");

  // Once complete, a further run reads nothing and writes nothing.
  const Outcome again =
      run(autoCrop + Args{"-r", "--format", "png", "--overwrite", "newer", "src", "out"});
  // With every target now newer than its source, the second run writes nothing.
  EXPECT_NE(again.output.find("0 written, 8 skipped"), std::string::npos) << again.output;
}

// A run stopped before its first file names every file it was given, so a
// merge can tell what is missing.
TEST_F(ShardedBatch, ACancelledRunNamesTheFilesItDidNotReach) {
  makeTree();
  BatchRequest request;
  request.source = root() + "src/";
  request.output = root() + "out/";
  request.recurse = true;
  request.report = root() + "cancelled.json";
  // Makes this run shard 2 of 3.
  applyShard(Shard{2, 3}, request);
  // Cancelled before the start, so no file is reached.
  const std::atomic<bool> cancel{true};
  SilentPrompt prompt;
  // Both output streams go to /dev/null.
  FILE* sink = std::fopen("/dev/null", "w");
  ASSERT_NE(sink, nullptr);
  const BatchSummary summary =
      runCliBatch(request, BatchSettings{}, prompt, sink, sink, false, cancel);
  std::fclose(sink);
  EXPECT_TRUE(summary.cancelled);
  const JsonValue rep = report("cancelled.json");
  EXPECT_TRUE(rep.find("files")->items.empty());
  ASSERT_NE(rep.find("unfinished"), nullptr);
  std::set<std::string> unfinished;
  for (const JsonValue& name : rep.find("unfinished")->items) unfinished.insert(name.text);
  std::set<std::string> given;
  // request.listed, read after the run, gives the files this shard was given. Each one must appear
  // in the report's "unfinished" list.
  for (const ListedFile& f : request.listed) given.insert(f.item.folder + f.item.name);
  EXPECT_EQ(unfinished, given);
  EXPECT_EQ(rep.find("shard")->find("index")->text, "2");
  // The report's shard "files" value is 8, the number of pictures in the whole tree.
  EXPECT_EQ(rep.find("shard")->find("files")->text, "8");
  // A run cancelled before its first file does not create the output folder.
  EXPECT_FALSE(fs::exists(root() + "out"));
}

TEST_F(ShardedBatch, MergedReportsShowTheWholeRunAndItsGaps) {
  makeTree();
  runShards(3, "out");
  const Outcome merged =
      run({"--merge-reports", "all.json", "out-3.json", "out-1.json", "out-2.json"});
  ASSERT_EQ(merged.status, 0) << merged.output;
  EXPECT_NE(merged.output.find("Merged 3 reports: 8 files, 8 written, 0 skipped, 0 failed"),
            std::string::npos)
      << merged.output;
  std::vector<std::string> all = sources("all.json");
  EXPECT_EQ(all.size(), 8u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

  // The same report given twice yields a duplicate record and leaves shards 2 and 3 without a
  // report. Both problems give status 1 and are written into the merged report.
  const Outcome gap = run({"--merge-reports", "gap.json", "out-1.json", "out-1.json"});
  EXPECT_EQ(gap.status, 1) << gap.output;
  EXPECT_NE(gap.output.find("is in 2 records: out-1.json, out-1.json"), std::string::npos)
      << gap.output;
  EXPECT_NE(gap.output.find("shard 2 of 3 has no report"), std::string::npos) << gap.output;
  EXPECT_NE(gap.output.find("shard 3 of 3 has no report"), std::string::npos) << gap.output;
  EXPECT_NE(report("gap.json").find("problems"), nullptr);

  // A three-byte start of JSON stands for a report that was cut off.
  test::writeFileBytes(root() + "torn.json", {'{', '"', 's'});
  const Outcome torn = run({"--merge-reports", "never.json", "out-1.json", "torn.json"});
  // An unreadable report is bad usage (status 2), and no merged file is written.
  EXPECT_EQ(torn.status, 2) << torn.output;
  EXPECT_NE(torn.output.find("torn.json: not a batch report"), std::string::npos) << torn.output;
  EXPECT_FALSE(fs::exists(root() + "never.json"));
  // A report that does not exist, no reports at all, and --jobs combined with merging are each
  // refused with 2.
  EXPECT_EQ(run({"--merge-reports", "never.json", "absent.json"}).status, 2);
  EXPECT_EQ(run({"--merge-reports", "never.json"}).status, 2);
  EXPECT_EQ(run({"--jobs", "2", "--merge-reports", "never.json", "out-1.json"}).status, 2);
  EXPECT_FALSE(fs::exists(root() + "never.json"));
}

}  // namespace
}  // namespace trimlet
