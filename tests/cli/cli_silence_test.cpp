// trimlet-batch says why a file is not processed, and keeps within its
// memory.
#include <gtest/gtest.h>

#include "tests/cli/no_loss_support.h"

namespace trimlet {
namespace {

using namespace test;

using Silence = BatchProgram;

// photo.jpeg and notes.txt are both counted as "not image files". The .jpeg name is reported as
// not an image file name, even though its bytes begin like a JPEG.
TEST_F(Silence, FilesAndFoldersNotTakenAreNamedAndCounted) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  test::writeFileBytes(root() + "src/photo.jpeg", {0xFF, 0xD8});
  test::writeFileBytes(root() + "src/notes.txt", {'x'});
  writeImage("elsewhere/b.bmp", page(60, 40, 10, 5, 20, 15));
  // The link is relative, so it resolves from src to the sibling folder "elsewhere". The run names
  // it and does not follow it.
  fs::create_directory_symlink("../elsewhere", root() + "src/linked");
  const Outcome r = run(autoCrop + Args{"-r", "src", "out"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "src/photo.jpeg: not an image file name")) << r.output;
  EXPECT_TRUE(has(r, "src/linked: a linked folder, not followed")) << r.output;
  EXPECT_TRUE(has(r, "2 files were not image files")) << r.output;
  EXPECT_TRUE(has(r, "1 linked folder was not followed")) << r.output;
}

TEST_F(Silence, AFolderPastThePathLimitFailsByName) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  const auto bitmap = readFileBytes(root() + "src/a.bmp");
  // Folders nested deeper than a path can name, made one level at a time.
  const std::string level(240, 'd');
  int folder = open((root() + "src").c_str(), O_RDONLY | O_DIRECTORY);
  // Each level is made and opened relative to the previous one, so no single call names the long
  // path.
  for (int depth = 0; depth < 20 && folder >= 0; ++depth) {
    mkdirat(folder, level.c_str(), 0777);
    const int inner = openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    folder = inner;
  }
  ASSERT_GE(folder, 0);
  const int deep = openat(folder, "deep.bmp", O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(write(deep, bitmap.data(), bitmap.size()), ssize_t(bitmap.size()));
  close(deep);
  close(folder);
  // Only the deep file fails, with the system's "File name too long" message, and a.bmp is still
  // written.
  const Outcome r = run(autoCrop + Args{"-r", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "File name too long")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 1 failed")) << r.output;
  // The deep tree is removed through the shell, from its top level.
  std::system(("rm -rf " + quote(root() + "src/" + level)).c_str());
}

TEST_F(Silence, LibraryMessagesComeWithTheirFile) {
  writeImage("src/bad.png", page(60, 40, 10, 5, 20, 15));
  auto png = readFileBytes(root() + "src/bad.png");
  // One byte in the middle of the PNG is changed, and the JPEG is cut to 70 % of its length.
  png[png.size() / 2] ^= 0x55;  // the picture data damaged
  test::writeFileBytes(root() + "src/bad.png", png);
  writeImage("src/odd.jpg", page(60, 40, 10, 5, 20, 15));
  auto jpeg = readFileBytes(root() + "src/odd.jpg");
  jpeg.resize(jpeg.size() * 7 / 10);  // cut short in its picture data
  test::writeFileBytes(root() + "src/odd.jpg", jpeg);
  const Outcome r = run(autoCrop + Args{"--jobs", "2", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  // Each problem is reported with the program name and the file, as "trimlet-batch: src/bad.png:
  // ...".
  EXPECT_TRUE(has(r, "trimlet-batch: src/bad.png: ")) << r.output;
  EXPECT_TRUE(has(r, "trimlet-batch: src/odd.jpg: ")) << r.output;
  EXPECT_FALSE(has(r, "libpng")) << r.output;
  // Library text must not appear on a line of its own. The rfind with position 0 checks that the
  // output does not start with it.
  EXPECT_FALSE(has(r, "\nPremature end")) << r.output;
  EXPECT_EQ(r.output.rfind("Premature end", 0), std::string::npos) << r.output;
}

TEST_F(Silence, AFullDiskSaysSo) {
  // The picture is 300 x 300 x 3 = 270000 bytes before compression, well over the 64k file system.
  writeImage("src/big.png", noise(300, 300));
  const SmallDisk disk(root() + "out", "size=64k");
  if (!disk.failure.empty()) GTEST_SKIP() << disk.failure;
  // For every output format, a full disk ends in status 1 and the system message, with no
  // temporary file and no target left behind.
  for (const char* format : {"png", "jpg", "bmp", "tga"}) {
    const Outcome r = run(Args{"--quality", "100", "--format", format, "src", "out"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(has(r, "No space left on device")) << format << ": " << r.output;
    EXPECT_FALSE(hasTemporary(root() + "out")) << format;
    EXPECT_FALSE(fs::exists(root() + "out/big." + std::string(format))) << format;
  }
}

TEST_F(Silence, AReadOnlyFolderSaysSo) {
  writeImage("src/sub/a.bmp", page(60, 40, 10, 5, 20, 15));
  // The output folder is mounted read-only, so even creating out/sub fails.
  const SmallDisk disk(root() + "out", "size=64k,ro");
  if (!disk.failure.empty()) GTEST_SKIP() << disk.failure;
  const Outcome r = run(autoCrop + Args{"-r", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "Read-only file system")) << r.output;
  // The first error is reported, not a follow-on "No such file" from the missing subfolder.
  EXPECT_FALSE(has(r, "No such file")) << r.output;
}

using MemoryCaps = BatchProgram;

// The cap and the budget are judged from the header, before decoding.
TEST_F(MemoryCaps, APictureOverTheCapFailsWithItsSize) {
  writeImage("src/a.png", page(60, 40, 10, 5, 20, 15));
  writeImage("src/b.png", page(30, 20, 10, 5, 10, 5));
  // a.png is 60 x 40 = 2400 pixels, one over the cap of 2399, so it fails. b.png is 600 pixels and
  // is written. A cap of exactly 2400 lets a.png through.
  const Outcome capped = run(autoCrop + Args{"--max-pixels", "2399", "src", "out"});
  EXPECT_EQ(capped.status, 1) << capped.output;
  EXPECT_TRUE(has(capped, "src/a.png: the picture is 60 x 40 pixels, more than the 2399 pixels"))
      << capped.output;
  EXPECT_TRUE(has(capped, "1 processed, 1 written, 0 skipped, 1 failed")) << capped.output;
  EXPECT_EQ(run(autoCrop + Args{"--max-pixels", "2400", "src", "out2"}).status, 0);

  // At 4 bytes a pixel, a.png needs 2400 x 4 = 9600 bytes, about 9 KB, which is more than 8K =
  // 8192.
  const Outcome small = run(autoCrop + Args{"--memory-limit", "8K", "src", "out3"});
  EXPECT_EQ(small.status, 1) << small.output;
  EXPECT_TRUE(has(small, "src/a.png: the picture needs about 9 KB, more than the memory limit"))
      << small.output;
}

// Jobs whose pictures do not fit in the budget together take turns, and
// write what one job writes.
TEST_F(MemoryCaps, JobsWithinABudgetWriteWhatOneJobWrites) {
  // The pictures are 80 to 87 pixels wide and 60 high.
  for (int i = 0; i < 8; ++i)
    writeImage("src/p" + std::to_string(i) + ".png", page(80 + i, 60, 3 + i, 4, 40, 30 - i));
  const Outcome one = run(autoCrop + Args{"--jobs", "1", "src", "one"});
  ASSERT_EQ(one.status, 0) << one.output;
  // Room for one picture (87 x 60 x 4 bytes) at a time.
  const Outcome four =
      run(autoCrop + Args{"--jobs", "4", "--memory-limit", "21K", "--straighten", "src", "four"});
  ASSERT_EQ(four.status, 1) << four.output;  // straightened pictures need twice as much
  // The same "four" folder is used again after the failed run. Both the messages and the bytes
  // must then match the single-job run.
  const Outcome plain = run(autoCrop + Args{"--jobs", "4", "--memory-limit", "21K", "src", "four"});
  ASSERT_EQ(plain.status, 0) << plain.output;
  EXPECT_EQ(plain.output, one.output);
  for (int i = 0; i < 8; ++i) {
    const std::string name = "/p" + std::to_string(i) + ".jpg";
    EXPECT_EQ(readFileBytes(root() + "four" + name), readFileBytes(root() + "one" + name)) << name;
  }
}

TEST_F(MemoryCaps, ImpossibleLimitsAreBadUsage) {
  writeImage("src/a.png", page(60, 40, 10, 5, 20, 15));
  // Each limit is refused as bad usage: a cap of 0, a cap too large, a size that is not a number,
  // a size of 0, and a size of 5T. None of these runs creates the output folder.
  for (const Args& args : {Args{"--max-pixels", "0"}, Args{"--max-pixels", "999999999999"},
                           Args{"--memory-limit", "lots"}, Args{"--memory-limit", "0"},
                           Args{"--memory-limit", "5T"}}) {
    const Outcome r = run(args + Args{"src", "out"});
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1] << ": " << r.output;
    EXPECT_FALSE(fs::exists(root() + "out"));
  }
}

}  // namespace
}  // namespace trimlet
