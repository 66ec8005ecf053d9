// trimlet-batch never loses a file: targets that clash, links, special files,
// signals, checks made before any work, and its own results.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "imagefile/image_format.h"
#include "tests/cli/batch_program.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using namespace test;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;

bool has(const Outcome& r, const std::string& text) {
  return r.output.find(text) != std::string::npos;
}

// Every file below `folder`, relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it)
    if (!it->is_directory()) names.push_back(fs::relative(it->path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

using Clashes = BatchProgram;

TEST_F(Clashes, TwoSourcesOfOneTargetFailAndNeitherIsWritten) {
  writeImage("src/a.jpg", page(60, 40, 10, 5, 20, 15));
  writeImage("src/a.png", page(60, 40, 3, 4, 30, 11));
  writeImage("src/b.bmp", page(60, 40, 3, 4, 30, 11));
  const auto png = readFileBytes(root() + "src/a.png");
  const Outcome r = run(autoCrop + Args{"--format", "png", "--overwrite", "all", "src"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "a.jpg and a.png both make src/a.png")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 2 failed")) << r.output;
  EXPECT_EQ(readFileBytes(root() + "src/a.png"), png);
  EXPECT_EQ(read("src/b.png").width(), 30);
}

TEST_F(Clashes, NamesThatDifferOnlyInTheCaseOfTheirExtensionClash) {
  const char* names[] = {"g.jpg", "g.JPG", "g.png", "g.tga", "g.bmp"};
  std::vector<std::vector<uint8_t>> before;
  for (const char* name : names) {
    writeImage(std::string("src/") + name, page(40, 40, 5, 5, 10, 10));
    before.push_back(readFileBytes(root() + "src/" + name));
  }
  const Outcome r = run(autoCrop + Args{"--format", "png", "--overwrite", "all", "src"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "0 processed, 0 written, 0 skipped, 5 failed")) << r.output;
  EXPECT_TRUE(has(r, "all make src/g.png")) << r.output;
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(readFileBytes(root() + "src/" + names[i]), before[i]) << names[i];
  // Each replacing only itself is no clash: they are two files here.
  const Outcome same = run(autoCrop + Args{"--format", "same", "--overwrite", "all", "src"});
  EXPECT_EQ(same.status, 0) << same.output;
  EXPECT_EQ(read("src/g.JPG").width(), 10);
}

TEST_F(Clashes, WithoutOverwriteAFileTheRunWroteIsNotReportedAsExisting) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  writeImage("src/a.tga", page(60, 40, 3, 4, 30, 11));
  const Outcome r = run(autoCrop + Args{"--format", "png", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_FALSE(has(r, "already exists")) << r.output;
  EXPECT_TRUE(has(r, "a.bmp and a.tga both make out/a.png")) << r.output;
  EXPECT_FALSE(fs::exists(root() + "out/a.png"));
}

TEST_F(Clashes, AListedTargetThatIsAnotherListedSourceFails) {
  writeImage("src/a.png", page(60, 40, 10, 5, 20, 15));
  writeImage("src/sub/a.png", page(60, 40, 3, 4, 30, 11));
  const auto inner = readFileBytes(root() + "src/sub/a.png");
  const Outcome r = run(autoCrop + Args{"--files-from", "-", "--format", "png", "--overwrite",
                                        "all", "--jobs", "2", "src", "src/sub"},
                        "a.png\nsub/a.png\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "would replace src/sub/a.png, a source of this run")) << r.output;
  EXPECT_EQ(readFileBytes(root() + "src/sub/a.png"), inner);
}

// Results of this run are not sources of it: the same run made again over
// its own folder gives the same files, not a_c_c.jpg or out/out/a.jpg.
TEST_F(Clashes, RunsOverTheirOwnResultsDoNotProcessThemAgain) {
  for (const char* tree : {"src", "two"}) {
    writeImage(std::string(tree) + "/a.bmp", page(60, 40, 10, 5, 20, 15));
    writeImage(std::string(tree) + "/sub/b.bmp", page(60, 40, 10, 5, 20, 15));
  }
  for (int round = 0; round < 3; ++round) {
    const Outcome postfix = run(
        autoCrop + Args{"-r", "--postfix", "_c", "--overwrite", "all", "--format", "bmp", "src"});
    ASSERT_EQ(postfix.status, 0) << postfix.output;
    EXPECT_TRUE(has(postfix, "2 processed, 2 written")) << postfix.output;
    if (round > 0) {
      EXPECT_TRUE(has(postfix, "2 results of this run were not taken")) << postfix.output;
    }
    const Outcome inside = run(autoCrop + Args{"-r", "--overwrite", "all", "two", "two/out"});
    ASSERT_EQ(inside.status, 0) << inside.output;
    EXPECT_TRUE(has(inside, "2 processed, 2 written")) << inside.output;
  }
  EXPECT_EQ(filesBelow(root() + "src"),
            (std::vector<std::string>{"a.bmp", "a_c.bmp", "sub/b.bmp", "sub/b_c.bmp"}));
  EXPECT_EQ(filesBelow(root() + "two"),
            (std::vector<std::string>{"a.bmp", "out/a.jpg", "out/sub/b.jpg", "sub/b.bmp"}));
}

}  // namespace
}  // namespace trimlet
