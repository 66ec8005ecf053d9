// trimlet-batch never loses a file: targets that clash, links, special files,
// signals, checks made before any work, and its own results.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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

using Links = BatchProgram;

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

TEST_F(Links, ALinkedSourceReplacedByItsResultLeavesTheFileItNamed) {
  writeImage("outside/a.bmp", page(60, 40, 10, 5, 20, 15));
  const auto original = readFileBytes(root() + "outside/a.bmp");
  fs::create_symlink("../outside/a.bmp", root() + "src/a.bmp");
  const Outcome r = run(autoCrop + Args{"--format", "same", "--overwrite", "all", "src"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFileBytes(root() + "outside/a.bmp"), original);
  EXPECT_EQ(read("src/a.bmp").width(), 20);
}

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
  writeImage("src/good.bmp", page(60, 40, 10, 5, 20, 15));
  ASSERT_EQ(mkfifo((root() + "src/pipe.jpg").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", root() + "src/zero.bmp");
  const Outcome r = run(autoCrop + Args{"src", "out"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "src/pipe.jpg: not a regular file (a named pipe)")) << r.output;
  EXPECT_TRUE(has(r, "src/zero.bmp: not a regular file (a device)")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 0 failed")) << r.output;
  EXPECT_TRUE(has(r, "2 image names were not regular files")) << r.output;

  const Outcome listed = run(autoCrop + Args{"--files-from", "-", "src", "out2"}, "pipe.jpg\n");
  EXPECT_EQ(listed.status, 1) << listed.output;
  EXPECT_TRUE(has(listed, "src/pipe.jpg: not a regular file (a named pipe)")) << listed.output;
}

TEST_F(SpecialFiles, EveryReaderRefusesAPipeWithoutWaiting) {
  for (const char* name : {"p.jpg", "p.png", "p.tga", "p.bmp"}) {
    const std::string path = root() + name;
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    auto image = readImageFile(sourceFormatOf(name), path);
    ASSERT_FALSE(image.ok()) << name;
    EXPECT_NE(image.reason().find(path), std::string::npos) << image.reason();
  }
}

// trimlet-batch started in the background, its output read through a pipe.
struct Started {
  pid_t pid = -1;
  int output = -1;

  Started(const std::string& root, const Args& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      dup2(pipeEnds[1], STDERR_FILENO);
      close(pipeEnds[0]);
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      if (chdir(root.c_str()) != 0) _exit(127);
      setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
      std::vector<char*> argv{const_cast<char*>("trimlet-batch")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(TRIMLET_BATCH_PROGRAM, argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
  }
  // Waits for the end: the exit status (-1 for a death by signal) and all output.
  Outcome finish() {
    Outcome r;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(output, chunk, sizeof chunk)) > 0) r.output.append(chunk, size_t(n));
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
};

bool hasTemporary(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().find(".trimlet-") != std::string::npos) return true;
  return false;
}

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

// A small file system of its own at `folder` (a tmpfs of `options`), or the
// reason the machine cannot make one. Unmounted when it goes.
struct SmallDisk {
  std::string folder;
  std::string failure;
  SmallDisk(const std::string& where, const std::string& options) : folder(where) {
    fs::create_directories(folder);
    const std::string line =
        "mount -t tmpfs -o " + options + " trimlet-test " + quote(folder) + " 2>/dev/null";
    if (std::system(line.c_str()) != 0) failure = "cannot mount a small file system here";
  }
  ~SmallDisk() {
    if (failure.empty()) std::system(("umount " + quote(folder)).c_str());
  }
};

// A picture that compresses badly: a full disk is reached while it is written.
ImageBuffer noise(int width, int height) {
  auto image = ImageBuffer::create(width, height, 3);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image->at(x, y);
      for (int c = 0; c < 3; ++c) {
        state = state * 1664525u + 1013904223u;
        p[c] = uint8_t(state >> 24);
      }
    }
  return image.take();
}

using Silence = BatchProgram;

TEST_F(Silence, FilesAndFoldersNotTakenAreNamedAndCounted) {
  writeImage("src/a.bmp", page(60, 40, 10, 5, 20, 15));
  test::writeFileBytes(root() + "src/photo.jpeg", {0xFF, 0xD8});
  test::writeFileBytes(root() + "src/notes.txt", {'x'});
  writeImage("elsewhere/b.bmp", page(60, 40, 10, 5, 20, 15));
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
  const Outcome r = run(autoCrop + Args{"-r", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "File name too long")) << r.output;
  EXPECT_TRUE(has(r, "1 processed, 1 written, 0 skipped, 1 failed")) << r.output;
  std::system(("rm -rf " + quote(root() + "src/" + level)).c_str());
}

TEST_F(Silence, LibraryMessagesComeWithTheirFile) {
  writeImage("src/bad.png", page(60, 40, 10, 5, 20, 15));
  auto png = readFileBytes(root() + "src/bad.png");
  png[png.size() / 2] ^= 0x55;  // the picture data damaged
  test::writeFileBytes(root() + "src/bad.png", png);
  writeImage("src/odd.jpg", page(60, 40, 10, 5, 20, 15));
  auto jpeg = readFileBytes(root() + "src/odd.jpg");
  jpeg.resize(jpeg.size() * 7 / 10);  // cut short in its picture data
  test::writeFileBytes(root() + "src/odd.jpg", jpeg);
  const Outcome r = run(autoCrop + Args{"--jobs", "2", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "trimlet-batch: src/bad.png: ")) << r.output;
  EXPECT_TRUE(has(r, "trimlet-batch: src/odd.jpg: ")) << r.output;
  EXPECT_FALSE(has(r, "libpng")) << r.output;
  EXPECT_FALSE(has(r, "\nPremature end")) << r.output;
  EXPECT_EQ(r.output.rfind("Premature end", 0), std::string::npos) << r.output;
}

TEST_F(Silence, AFullDiskSaysSo) {
  writeImage("src/big.png", noise(300, 300));
  const SmallDisk disk(root() + "out", "size=64k");
  if (!disk.failure.empty()) GTEST_SKIP() << disk.failure;
  for (const char* format : {"png", "jpg", "bmp", "tga"}) {
    const Outcome r = run(Args{"--quality", "100", "--format", format, "src", "out"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(has(r, "No space left on device")) << format << ": " << r.output;
    EXPECT_FALSE(hasTemporary(root() + "out")) << format;
    EXPECT_FALSE(fs::exists(root() + "out/big." + std::string(format))) << format;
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

TEST_F(Silence, AReadOnlyFolderSaysSo) {
  writeImage("src/sub/a.bmp", page(60, 40, 10, 5, 20, 15));
  const SmallDisk disk(root() + "out", "size=64k,ro");
  if (!disk.failure.empty()) GTEST_SKIP() << disk.failure;
  const Outcome r = run(autoCrop + Args{"-r", "src", "out"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "Read-only file system")) << r.output;
  EXPECT_FALSE(has(r, "No such file")) << r.output;
}

// A leftover temporary file named after `pid`, last written two hours ago.
std::string oldLeftover(const std::string& folder, const std::string& target, pid_t pid) {
  const std::string path = folder + "/." + target + ".trimlet-" + std::to_string(pid) + "-Ab3dE9";
  test::writeFileBytes(path, {1, 2, 3});
  const struct timeval old[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
  utimes(path.c_str(), old);
  return path;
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

using MemoryCaps = BatchProgram;

// The cap and the budget are judged from the header, before decoding.
TEST_F(MemoryCaps, APictureOverTheCapFailsWithItsSize) {
  writeImage("src/a.png", page(60, 40, 10, 5, 20, 15));
  writeImage("src/b.png", page(30, 20, 10, 5, 10, 5));
  const Outcome capped = run(autoCrop + Args{"--max-pixels", "2399", "src", "out"});
  EXPECT_EQ(capped.status, 1) << capped.output;
  EXPECT_TRUE(has(capped, "src/a.png: the picture is 60 x 40 pixels, more than the 2399 pixels"))
      << capped.output;
  EXPECT_TRUE(has(capped, "1 processed, 1 written, 0 skipped, 1 failed")) << capped.output;
  EXPECT_EQ(run(autoCrop + Args{"--max-pixels", "2400", "src", "out2"}).status, 0);

  const Outcome small = run(autoCrop + Args{"--memory-limit", "8K", "src", "out3"});
  EXPECT_EQ(small.status, 1) << small.output;
  EXPECT_TRUE(has(small, "src/a.png: the picture needs about 9 KB, more than the memory limit"))
      << small.output;
}

// Jobs whose pictures do not fit in the budget together take turns, and
// write what one job writes.
TEST_F(MemoryCaps, JobsWithinABudgetWriteWhatOneJobWrites) {
  for (int i = 0; i < 8; ++i)
    writeImage("src/p" + std::to_string(i) + ".png", page(80 + i, 60, 3 + i, 4, 40, 30 - i));
  const Outcome one = run(autoCrop + Args{"--jobs", "1", "src", "one"});
  ASSERT_EQ(one.status, 0) << one.output;
  // Room for one picture (87 x 60 x 4 bytes) at a time.
  const Outcome four =
      run(autoCrop + Args{"--jobs", "4", "--memory-limit", "21K", "--straighten", "src", "four"});
  ASSERT_EQ(four.status, 1) << four.output;  // straightened pictures need twice as much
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
