// The thumbnail worker: what each entry gives, one build at a time in order,
// and the cooperative stop when the list goes to another folder.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/model/thumbnail_builder.h"
#include "browser/model/thumbnail_scale.h"
#include "imagefile/image_format.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using namespace std::chrono_literals;

// Everything the worker reports, as lines "item <generation> <index> <kind>"
// and "end <generation> complete|stopped", in the order it reported them.
class Recorder {
 public:
  // Each callback runs on the builder's worker thread, so each one locks mutex_ before touching
  // the records the test thread reads. Each one then wakes changed_ so that a waiter in
  // waitForEnds checks its count again.
  ThumbnailBuilder::Callbacks callbacks() {
    return {[this](uint64_t g, ThumbnailItem item) {
              std::lock_guard<std::mutex> lock(mutex_);
              // Any kind other than picture or folder is written as "placeholder".
              const char* kind = item.kind == ThumbnailKind::kPicture  ? "picture"
                                 : item.kind == ThumbnailKind::kFolder ? "folder"
                                                                       : "placeholder";
              lines_.push_back("item " + std::to_string(g) + " " + std::to_string(item.index) +
                               " " + kind);
              // The item is moved only after its index and kind have been copied into the line.
              items_.push_back(std::move(item));
              changed_.notify_all();
            },
            [this](uint64_t g, bool complete) {
              std::lock_guard<std::mutex> lock(mutex_);
              lines_.push_back("end " + std::to_string(g) + (complete ? " complete" : " stopped"));
              // ends_ counts stopped and complete builds alike, because both arrive through this
              // callback.
              ++ends_;
              changed_.notify_all();
            }};
  }
  // This waits up to 20 seconds for at least `count` end reports. The predicate is checked under
  // the lock first, so an end that came before the call still counts. On timeout it returns false,
  // so the caller's ASSERT fails instead of hanging.
  bool waitForEnds(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return ends_ >= count; });
  }
  // This returns a copy taken under the lock, so the caller can compare it while the worker may
  // still be appending.
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  std::vector<ThumbnailItem> items() {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::vector<ThumbnailItem> items_;
  int ends_ = 0;
};

// A gate the worker waits at before entry `index` of `generation`.
class Gate {
 public:
  // The Gate's hook captures `this`, so the Gate has to outlive every call the builder makes to
  // the hook.
  Gate(uint64_t generation, int index) : generation_(generation), index_(index) {}
  std::function<void(uint64_t, int)> hook() {
    // Calls for any other generation or index pass at once. The matching call marks reached_,
    // wakes waitReached, and then holds the calling worker thread until open(). After open() it
    // passes straight through, including on any later match.
    return [this](uint64_t g, int k) {
      if (g != generation_ || k != index_) return;
      std::unique_lock<std::mutex> lock(mutex_);
      reached_ = true;
      changed_.notify_all();
      changed_.wait(lock, [&] { return open_; });
    };
  }
  // This waits up to 20 seconds for the worker to arrive, and returns false on timeout.
  bool waitReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return reached_; });
  }
  // The gate stays open for good once this is called, so the worker is never held here again.
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  const uint64_t generation_;
  const int index_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

// This writes a solid image of colour (10, 20, 30) as a PNG. The ASSERT inside this void helper
// only leaves the helper, and gtest still records the failure.
void writePng(const std::string& path, int width, int height) {
  const ImageBuffer image = test::solidImage(width, height, {10, 20, 30});
  ASSERT_TRUE(writeImageFile(SourceFormat::kPng, path, image, WriteOptions{}).ok());
}

// Callers pass the folder with a trailing "/".
ThumbnailJob job(uint64_t generation, const std::string& folder,
                 std::vector<ThumbnailEntry> entries) {
  return ThumbnailJob{generation, folder, std::move(entries)};
}

// Five entries of different sorts give exactly one item each, in entry order, each with its own
// index. One picture decodes, one folder is a directory, and the truncated JPEG, the 100 x 1 strip
// and the missing file each become a placeholder. The single end report comes last.
TEST(ThumbnailBuilder, everyEntryKeepsItsIndex) {
  test::TempDir dir;
  writePng(dir.file("a.png"), 20, 10);
  // These three bytes are not a decodable JPEG.
  test::writeFileBytes(dir.file("broken.jpg"), {0xFF, 0xD8, 0x00});
  std::filesystem::create_directory(dir.file("sub"));
  writePng(dir.file("strip.png"), 100, 1);  // too narrow for a thumbnail

  Recorder recorder;
  ThumbnailBuilder builder(recorder.callbacks());
  // The job's generation has to equal the current one, or the build ends stopped at once (see
  // queuedBuildsOfAnOldFolderEndAtOnce).
  builder.setCurrentGeneration(1);
  builder.start(job(1, dir.path() + "/",
                    {{"a.png", false},
                     {"broken.jpg", false},
                     {"sub", true},
                     {"strip.png", false},
                     {"vanished.png", false}}));
  ASSERT_TRUE(recorder.waitForEnds(1));
  EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"item 1 0 picture", "item 1 1 placeholder",
                                                        "item 1 2 folder", "item 1 3 placeholder",
                                                        "item 1 4 placeholder", "end 1 complete"}));
  const std::vector<ThumbnailItem> items = recorder.items();
  ASSERT_EQ(items[0].pixels.size(), static_cast<size_t>(kThumbnailBytes));
  // The 20 x 10 picture sits centred: its first pixel at (14, 19), blue first.
  const size_t at = (19 * 48 + 14) * 3;
  EXPECT_EQ(
      (std::vector<int>{items[0].pixels[at], items[0].pixels[at + 1], items[0].pixels[at + 2]}),
      (std::vector<int>{30, 20, 10}));
  // A placeholder for a file that failed to decode carries a reason.
  EXPECT_FALSE(items[1].reason.empty());
}

// The gate holds generation 1 before entry 1, after entry 0 has been delivered. Moving the current
// generation to 2 while it waits makes the worker end build 1 as stopped, without entries 1 or 2.
// It then runs build 2 in full.
TEST(ThumbnailBuilder, anotherFolderStopsTheBuildAndTheNextStartsAfresh) {
  test::TempDir dir;
  for (const char* name : {"a.png", "b.png", "c.png"}) writePng(dir.file(name), 8, 8);
  const std::vector<ThumbnailEntry> entries{{"a.png", false}, {"b.png", false}, {"c.png", false}};

  Recorder recorder;
  ThumbnailBuilder builder(recorder.callbacks());
  Gate gate(1, 1);
  builder.setEntryHook(gate.hook());
  builder.setCurrentGeneration(1);
  builder.start(job(1, dir.path() + "/", entries));
  ASSERT_TRUE(gate.waitReached());
  // The list fills another folder while the worker is at entry 1.
  builder.setCurrentGeneration(2);
  builder.start(job(2, dir.path() + "/", {{"c.png", false}, {"a.png", false}}));
  gate.open();
  ASSERT_TRUE(recorder.waitForEnds(2));
  EXPECT_EQ(recorder.lines(),
            (std::vector<std::string>{"item 1 0 picture", "end 1 stopped", "item 2 0 picture",
                                      "item 2 1 picture", "end 2 complete"}));
}

// Both jobs share generation 5, so the second one does not stop the first and has to wait for it.
// Gate(5, 0) also matches the second build's entry 0, but the gate is open by then, so it passes.
TEST(ThumbnailBuilder, aLaterBuildWaitsForTheEarlierOne) {
  test::TempDir dir;
  writePng(dir.file("a.png"), 8, 8);
  Recorder recorder;
  ThumbnailBuilder builder(recorder.callbacks());
  Gate gate(5, 0);
  // When the second build reaches its first entry, the first must have
  // ended: noted at that moment, on the worker.
  auto hold = gate.hook();
  // Build 1 reaches index 0 once, so the second call at index 0 is build 2's first entry. The
  // lines are copied at that moment, on the worker.
  int firstEntries = 0;
  std::vector<std::string> seenAtSecondStart;
  builder.setEntryHook([&](uint64_t g, int k) {
    if (k == 0 && ++firstEntries == 2) seenAtSecondStart = recorder.lines();
    hold(g, k);
  });
  builder.setCurrentGeneration(5);
  builder.start(job(5, dir.path() + "/", {{"a.png", false}, {"a.png", false}}));
  ASSERT_TRUE(gate.waitReached());
  // This start queues the job and returns while the worker is still held at the gate.
  builder.start(job(5, dir.path() + "/", {{"a.png", false}}));  // returns at once
  // The first build is held at its first entry and has delivered nothing.
  EXPECT_TRUE(recorder.lines().empty());
  gate.open();
  ASSERT_TRUE(recorder.waitForEnds(2));
  // If the two builds overlapped, the copy would lack "end 5 complete" or hold fewer items.
  EXPECT_EQ(seenAtSecondStart,
            (std::vector<std::string>{"item 5 0 picture", "item 5 1 picture", "end 5 complete"}))
      << "the second build began before the first ended";
  EXPECT_EQ(recorder.lines(),
            (std::vector<std::string>{"item 5 0 picture", "item 5 1 picture", "end 5 complete",
                                      "item 5 0 picture", "end 5 complete"}));
}

// Both jobs are older than current generation 3. Each one gives only a stopped end and no items at
// all, not even placeholders for the missing folder.
TEST(ThumbnailBuilder, queuedBuildsOfAnOldFolderEndAtOnce) {
  Recorder recorder;
  ThumbnailBuilder builder(recorder.callbacks());
  builder.setCurrentGeneration(3);
  builder.start(job(1, "/nowhere/", {{"x.png", false}}));
  builder.start(job(2, "/nowhere/", {{"y.png", false}}));
  ASSERT_TRUE(recorder.waitForEnds(2));
  EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"end 1 stopped", "end 2 stopped"}));
}

TEST(ThumbnailBuilder, destructionStopsARunningBuild) {
  test::TempDir dir;
  writePng(dir.file("a.png"), 400, 300);
  Recorder recorder;
  // Two builds of 500 copies of a 400 x 300 picture are sure to be running when the builder goes
  // out of scope.
  std::vector<ThumbnailEntry> many(500, ThumbnailEntry{"a.png", false});
  {
    ThumbnailBuilder builder(recorder.callbacks());
    builder.setCurrentGeneration(1);
    builder.start(job(1, dir.path() + "/", many));
    builder.start(job(1, dir.path() + "/", many));
  }
  // Not all 1000 entries were built, and the second build never started.
  const std::vector<std::string> lines = recorder.lines();
  // A full run would give 1000 item lines and two ends, so fewer lines shows that destruction cut
  // the work short.
  EXPECT_LT(lines.size(), 1000u);
  // Neither build may report complete: the first is stopped mid-way and the second never runs.
  for (const std::string& line : lines) EXPECT_NE(line, "end 1 complete");
}

}  // namespace
}  // namespace trimlet

namespace trimlet {
namespace {

// The thumbnails kept between builds: a file unchanged is not decoded again,
// one rewritten (another size or time) is, and one that gives none is not kept.
TEST(ThumbnailCache, keepsWhatIsUnchangedAndMakesTheChangedAgain) {
  test::TempDir dir;
  const std::string a = dir.file("a.png");
  writePng(a, 20, 10);
  ThumbnailCache cache;
  // The result converts to bool and carries reason() on failure. made() counts every thumbnail
  // attempted, so it stays at 1 when the second call reuses the first.
  auto first = cache.cachedThumbnail(a);
  ASSERT_TRUE(first) << first.reason();
  auto again = cache.cachedThumbnail(a);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *first);
  EXPECT_EQ(cache.made(), 1u);

  // Rewritten in place, its time set back to the old one: the size tells.
  const auto when = std::filesystem::last_write_time(a);
  // The 30 x 10 picture gives a different thumbnail, so EXPECT_NE below shows that it was made
  // again rather than served from the cache.
  writePng(a, 30, 10);
  std::filesystem::last_write_time(a, when);
  auto wider = cache.cachedThumbnail(a);
  ASSERT_TRUE(wider);
  EXPECT_NE(*wider, *first);
  EXPECT_EQ(cache.made(), 2u);

  // A file that cannot be decoded is tried again each time.
  test::writeFileBytes(dir.file("broken.jpg"), {0xFF, 0xD8, 0x00});
  EXPECT_FALSE(cache.cachedThumbnail(dir.file("broken.jpg")));
  EXPECT_FALSE(cache.cachedThumbnail(dir.file("broken.jpg")));
  // Two failed attempts raise made() from 2 to 4. size() stays at 1 because failures are not kept
  // and the rewritten a.png replaced its old entry.
  EXPECT_EQ(cache.made(), 4u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(ThumbnailCache, theOldestGoesWhenFull) {
  test::TempDir dir;
  // The capacity is 2 entries, so the third insert evicts a.png, the oldest.
  ThumbnailCache cache(2);
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    writePng(dir.file(name), 20, 10);
    ASSERT_TRUE(cache.cachedThumbnail(dir.file(name)));
  }
  EXPECT_EQ(cache.size(), 2u);
  // c.png is still held, so made() stays at 3.
  ASSERT_TRUE(cache.cachedThumbnail(dir.file("c.png")));
  EXPECT_EQ(cache.made(), 3u);
  ASSERT_TRUE(cache.cachedThumbnail(dir.file("a.png")));  // gone: made again
  EXPECT_EQ(cache.made(), 4u);
}

// The builder's own cache lives across builds. The second build of the same two files makes
// nothing new (made() stays at 2), and its items repeat the first build's pixels.
TEST(ThumbnailBuilder, aSecondBuildOfTheSameFolderDecodesNothing) {
  test::TempDir dir;
  writePng(dir.file("a.png"), 20, 10);
  writePng(dir.file("b.png"), 10, 20);
  Recorder recorder;
  ThumbnailBuilder builder(recorder.callbacks());
  builder.setCurrentGeneration(1);
  builder.start(job(1, dir.path() + "/", {{"a.png", false}, {"b.png", false}}));
  ASSERT_TRUE(recorder.waitForEnds(1));
  builder.setCurrentGeneration(2);
  builder.start(job(2, dir.path() + "/", {{"a.png", false}, {"b.png", false}}));
  ASSERT_TRUE(recorder.waitForEnds(2));
  EXPECT_EQ(builder.cache().made(), 2u);
  const std::vector<ThumbnailItem> items = recorder.items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2].pixels, items[0].pixels);
  EXPECT_EQ(items[3].pixels, items[1].pixels);
}

}  // namespace
}  // namespace trimlet
