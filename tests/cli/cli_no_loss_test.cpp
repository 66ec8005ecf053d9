// trimlet-batch never loses a file: targets that clash, its own results,
// links out of the tree, special files.
#include <gtest/gtest.h>

#include "tests/cli/no_loss_support.h"

namespace trimlet {
namespace {

using namespace test;

using Clashes = BatchProgram;

// With --format png and no output folder, results go beside their sources, so a.jpg and a.png both
// target src/a.png while b.bmp alone targets src/b.png. Both clashing sources fail and only b is
// written, giving 1 processed, 1 written and 2 failed.
TEST_F(Clashes, TwoSourcesOfOneTargetFailAndNeitherIsWritten) {
  writeImage("src/a.jpg", page(60, 40, 10, 5, 20, 15));
  writeImage("src/a.png", page(60, 40, 3, 4, 30, 11));
  writeImage("src/b.bmp", page(60, 40, 3, 4, 30, 11));
  // Taken before the run so the check below proves that src/a.png, a source and also the contested
  // target, was left byte for byte.
  const auto png = readFileBytes(root() + "src/a.png");
  const Outcome r = run(autoCrop + Args{"--format", "png", "--overwrite", "all", "src"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "a.jpg and a.png both make src/a.png")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 2 failed")) << r.output;
  EXPECT_EQ(readFileBytes(root() + "src/a.png"), png);
  EXPECT_EQ(read("src/b.png").width(), 30);
}

// All five names target src/g.png under --format png. g.jpg and g.JPG differ only in the case of
// the extension, yet they still count in the clash, so all five fail and none is processed.
TEST_F(Clashes, NamesThatDifferOnlyInTheCaseOfTheirExtensionClash) {
  const char* names[] = {"g.jpg", "g.JPG", "g.png", "g.tga", "g.bmp"};
  // Each source's bytes are kept in the order of names, so the loop after the run can compare
  // every file with its own copy.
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
  // The upper-case file was cropped to its 10-wide block, so it was processed as a file of its own
  // rather than dropped as a duplicate of g.jpg.
  EXPECT_EQ(read("src/g.JPG").width(), 10);
}

// Without --overwrite the second source of out/a.png could mistake the first one's result for an
// existing file. The run must report the clash instead, and write neither result.
TEST_F(Clashes, WithoutOverwriteAFileTheRunWroteIsNotReportedAsExisting) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  writeImage("src/a.tga", page(60, 40, 3, 4, 30, 11));
  const Outcome r = run(autoCrop + Args{"--format", "png", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_FALSE(has(r, "already exists")) << r.output;
  EXPECT_TRUE(has(r, "a.bmp and a.tga both make out/a.png")) << r.output;
  EXPECT_FALSE(fs::exists(root() + "out/a.png"));
}

// The listed a.png, written to folder src/sub, would land on src/sub/a.png, which is the other
// listed source. With two jobs the order of the work is not fixed, so the refusal cannot depend on
// which file goes first; the inner file's bytes must stay.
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
  // Both trees get the same two pages, one of them below sub/, so that -r has a subfolder to walk.
  for (const char* tree : {"src", "two"}) {
    writeImage(std::string(tree) + "/a.bmp", page(60, 40, 10, 5, 20, 15));
    writeImage(std::string(tree) + "/sub/b.bmp", page(60, 40, 10, 5, 20, 15));
  }
  // From round 1 on, src holds the a_c.bmp and sub/b_c.bmp written by the previous round, and two
  // holds two/out. Each round must still process only the two originals.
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

using Links = BatchProgram;

// out/a.jpg is a link to a file outside the tree. With --overwrite all the link itself must give
// way to a regular file of width 20, while the file it named keeps its bytes.
TEST_F(Links, ALinkInTheOutputFolderIsReplacedNotWrittenThrough) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  writeImage("outside/victim.jpg", page(30, 30, 1, 1, 5, 5));
  const auto victim = readFileBytes(root() + "outside/victim.jpg");
  fs::create_directories(root() + "out");
  fs::create_symlink("../outside/victim.jpg", root() + "out/a.jpg");
  const Outcome r = run(autoCrop + Args{"--overwrite", "all", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFileBytes(root() + "outside/victim.jpg"), victim);
  EXPECT_FALSE(fs::is_symlink(root() + "out/a.jpg"));
  EXPECT_EQ(read("out/a.jpg").width(), 20);
}

// out/sub is a link to a folder outside out/, so the result for src/sub/a.bmp is refused and
// outside stays empty. b.bmp, whose target lies directly in out/, is still written, and the one
// failure makes the status 1.
TEST_F(Links, ALinkedFolderInTheOutputTreeIsNotWrittenInto) {
  writeImage("src/sub/a.bmp", page(60, 40, 10, 5, 20, 15));
  writeImage("src/b.bmp", page(60, 40, 10, 5, 20, 15));
  fs::create_directories(root() + "outside");
  fs::create_directories(root() + "out");
  fs::create_directory_symlink("../outside", root() + "out/sub");
  const Outcome r = run(autoCrop + Args{"-r", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "src/sub/a.bmp: its output folder out/sub/ leads out of out/ through a link"))
      << r.output;
  EXPECT_TRUE(fs::is_empty(root() + "outside"));
  EXPECT_TRUE(fs::exists(root() + "out/b.jpg"));
}

// src/a.bmp is only a link, so replacing the source in place must swap the link for the result and
// leave outside/a.bmp as it was.
TEST_F(Links, ALinkedSourceReplacedByItsResultLeavesTheFileItNamed) {
  writeImage("outside/a.bmp", page(60, 40, 10, 5, 20, 15));
  const auto original = readFileBytes(root() + "outside/a.bmp");
  fs::create_symlink("../outside/a.bmp", root() + "src/a.bmp");
  const Outcome r = run(autoCrop + Args{"--format", "same", "--overwrite", "all", "src"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFileBytes(root() + "outside/a.bmp"), original);
  EXPECT_EQ(read("src/a.bmp").width(), 20);
}

// The list leads out of src in two ways, through a linked folder and through a linked file. Both
// entries fail, and in.bmp alone is processed, giving 1 processed, 1 written and 2 failed.
TEST_F(Links, AListedNameThatLeadsOutOfTheSourceFails) {
  writeImage("outside/x.bmp", page(60, 40, 10, 5, 20, 15));
  writeImage("src/in.bmp", page(60, 40, 10, 5, 20, 15));
  const auto original = readFileBytes(root() + "outside/x.bmp");
  fs::create_directory_symlink("../outside", root() + "src/linkdir");
  fs::create_symlink("../outside/x.bmp", root() + "src/y.bmp");
  const Outcome r =
      run(autoCrop + Args{"--files-from", "-", "--format", "same", "--overwrite", "all", "src"},
          "linkdir/x.bmp\ny.bmp\nin.bmp\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "src/linkdir/x.bmp: lies outside the source folder")) << r.output;
  EXPECT_TRUE(has(r, "src/y.bmp: lies outside the source folder")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 2 failed")) << r.output;
  EXPECT_EQ(readFileBytes(root() + "outside/x.bmp"), original);
}

using SpecialFiles = BatchProgram;

// A named pipe would block a reader for ever, a device would be read
// without end: only regular files are opened.
TEST_F(SpecialFiles, PipesAndDevicesAreNamedAndNeverRead) {
  // When the folder is scanned, the pipe and the link to /dev/zero are named and counted apart,
  // but they do not fail the run: the status stays 0 with 0 failed.
  writeImage("src/good.bmp", page(60, 40, 10, 5, 20, 15));
  ASSERT_EQ(mkfifo((root() + "src/pipe.jpg").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", root() + "src/zero.bmp");
  const Outcome r = run(autoCrop + Args{"src", "out"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "src/pipe.jpg: not a regular file (a named pipe)")) << r.output;
  EXPECT_TRUE(has(r, "src/zero.bmp: not a regular file (a device)")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 0 failed")) << r.output;
  EXPECT_TRUE(has(r, "2 image names were not regular files")) << r.output;

  // When a pipe is named explicitly in a list, it counts as a failed entry, so the status becomes
  // 1.
  const Outcome listed = run(autoCrop + Args{"--files-from", "-", "src", "out2"}, "pipe.jpg\n");
  EXPECT_EQ(listed.status, 1) << listed.output;
  EXPECT_TRUE(has(listed, "src/pipe.jpg: not a regular file (a named pipe)")) << listed.output;
}

// No process opens these pipes for writing, so a reader that opened them blocking would hang. Each
// format's reader, chosen by extension, must return an error that names the path.
TEST_F(SpecialFiles, EveryReaderRefusesAPipeWithoutWaiting) {
  for (const char* name : {"p.jpg", "p.png", "p.tga", "p.bmp"}) {
    const std::string path = root() + name;
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    auto image = readImageFile(sourceFormatOf(name), path);
    ASSERT_FALSE(image.ok()) << name;
    EXPECT_NE(image.reason().find(path), std::string::npos) << image.reason();
  }
}

}  // namespace
}  // namespace trimlet
