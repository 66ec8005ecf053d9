// trimlet-batch stopped, checked and restarted: stop signals, checks made
// before any work, runs at once, leftovers of killed runs.
#include <gtest/gtest.h>

#include "tests/cli/no_loss_support.h"

namespace trimlet {
namespace {

using namespace test;

class StopSignals : public BatchProgram, public ::testing::WithParamInterface<int> {};

// What schedulers and a closed terminal send ends a run as Ctrl+C does: the
// file at hand is finished, the report is whole, the summary printed, no
// temporary file stays, status 1.
TEST_P(StopSignals, FinishTheFileAtHandAndReportWhole) {
  for (int i = 0; i < 40; ++i)
    writeImage("src/p" + std::to_string(i) + ".png", page(600, 400, 20, 30, 500, 300));
  fs::create_directories(root() + "out");
  Started run(root(),
              autoCrop + Args{"--format", "png", "--report", "out/report.json", "src", "out"});
  ASSERT_GT(run.pid, 0);
  // Once it writes its first file.
  int status = 0;
  bool ended = false;
  while (!hasTemporary(root() + "out") && !ended) {
    ended = waitpid(run.pid, &status, WNOHANG) == run.pid;
    sched_yield();
  }
  ASSERT_FALSE(ended) << "the run ended before it was stopped";
  kill(run.pid, GetParam());
  const Outcome r = run.finish();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "Batch process cancelled.")) << r.output;
  EXPECT_TRUE(has(r, " written, 0 skipped, 0 failed")) << r.output;
  EXPECT_FALSE(hasTemporary(root() + "out"));
  std::ifstream report(root() + "out/report.json");
  const std::string json((std::istreambuf_iterator<char>(report)),
                         std::istreambuf_iterator<char>());
  EXPECT_EQ(json.rfind("{", 0), 0u) << json;
  EXPECT_NE(json.find("\"files\""), std::string::npos) << json;
  int written = 0;
  for (const auto& entry : fs::directory_iterator(root() + "out"))
    if (entry.path().extension() == ".png") {
      ++written;
      EXPECT_EQ(read("out/" + entry.path().filename().string()).width(), 500);
    }
  EXPECT_GE(written, 1);
  EXPECT_LT(written, 40);
  EXPECT_TRUE(
      has(r, std::to_string(written) + " processed, " + std::to_string(written) + " written"))
      << r.output;
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, StopSignals, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

using EarlyChecks = BatchProgram;

// A run that cannot end well fails before any work and creates nothing.
TEST_F(EarlyChecks, AReportThatCannotBeWrittenIsRefusedFirst) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  test::writeFileBytes(root() + "plain", {1});
  const std::pair<const char*, const char*> cases[] = {
      {"missing/r.json", "the report's folder missing does not exist"},
      {"plain/r.json", "the report's folder plain is not a folder"},
      {"src", "the report would replace a folder"}};
  for (const auto& c : cases) {
    const Outcome r = run(autoCrop + Args{"--report", c.first, "src", "out"});
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(has(r, c.second)) << r.output;
    EXPECT_FALSE(fs::exists(root() + "out")) << c.first;
  }
}

TEST_F(EarlyChecks, BadUsageCreatesNoOutputFolder) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  const Args bad[] = {{"--set", "Auto Crop Info/Tolerence=20", "src", "out"},
                      {"--profile", "missing.ini", "src", "out"},
                      {"--files-from", "missing.txt", "src", "out"},
                      {"--report", "missing/r.json", "src", "out"}};
  for (const Args& args : bad) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_FALSE(fs::exists(root() + "out")) << args[0];
  }
}

// Runs started together that make the same new folder all succeed.
TEST_F(EarlyChecks, RunsThatMakeOneNewFolderAtOnceAllSucceed) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  for (int round = 0; round < 5; ++round) {
    std::vector<Started> runs;
    const std::string out = "new" + std::to_string(round) + "/deep/out";
    for (int i = 0; i < 4; ++i)
      runs.emplace_back(root(), autoCrop + Args{"--overwrite", "all", "src", out});
    for (Started& started : runs) {
      const Outcome r = started.finish();
      EXPECT_EQ(r.status, 0) << r.output;
    }
    EXPECT_EQ(read(out + "/a.jpg").width(), 20);
  }
}

TEST_F(EarlyChecks, AReportIntoAReadOnlyFolderIsRefusedFirst) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  const SmallDisk disk(root() + "reports", "size=64k,ro");
  if (!disk.failure.empty()) GTEST_SKIP() << disk.failure;
  const Outcome r = run(autoCrop + Args{"--report", "reports/r.json", "src", "out"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_TRUE(has(r, "the report cannot be written into reports: Read-only file system"))
      << r.output;
  EXPECT_FALSE(fs::exists(root() + "out"));
}

using Leftovers = BatchProgram;

// In a container the killed writer was process 1, which always exists: its
// unlocked file is still a leftover; a file someone holds is never one.
TEST_F(Leftovers, FilesOfAProcessNumberInUseAreSweptUnlessHeld) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  fs::create_directories(root() + "out");
  fs::create_directories(root() + "reports");
  const std::string output = oldLeftover(root() + "out", "a.jpg", 1);
  const std::string report = oldLeftover(root() + "reports", "r.json", 1);
  const std::string held = oldLeftover(root() + "out", "b.jpg", 1);
  const int holder = open(held.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const Outcome r = run(autoCrop + Args{"--report", "reports/r.json", "src", "out"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(fs::exists(report));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(root() + "reports/r.json"));
  close(holder);
}

}  // namespace
}  // namespace trimlet
