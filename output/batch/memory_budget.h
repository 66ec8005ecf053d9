#pragma once
// How much memory the jobs of a batch may take together, and the largest
// picture a batch takes at all.
//
// Before a file is decoded its size is read from its header
// (imagefile/image_size.h):
//   - a picture of more pixels than the run's cap fails at once, with its
//     size and the cap, before a pixel is decoded;
//   - otherwise it needs about kBudgetBytesPerPixel bytes a pixel (the
//     decoded picture), twice that when pictures are turned or split (a
//     working copy beside it). A header that cannot be read reserves
//     nothing: the reader then fails the file with its own reason.
// MemoryBudget hands memory to the files in their order: file n waits until
// every file before it has had its share and the memory the files still at
// work hold leaves room for its own. A file that alone needs more than the
// whole limit fails. Because shares go out in file order, a file that waits
// never holds anything a file before it waits for, so jobs that keep the
// files' order elsewhere (the overwrite checks, the messages) cannot stall.
// Every file number must be either reserved or passed exactly once.
// Threads: MemoryBudget is shared by the jobs; the rest is per call.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "imagefile/image_format.h"
#include "output/batch/batch_walk.h"

namespace trimlet {

constexpr int64_t kBudgetBytesPerPixel = 4;

// The built-in cap: the most pixels any picture may have.
int64_t builtInMaxPixels();
// Half of the machine's memory (1 GiB when it cannot be told).
int64_t defaultMemoryLimit();

struct FileNeed {
  int64_t bytes = 0;    // to reserve before decoding
  std::string problem;  // the picture is over the cap: the file fails
};

// Reads the header of `item`'s file. `workingCopy`: pictures are turned or
// split, so a second buffer of the picture's size is counted.
FileNeed memoryNeed(const BatchItem& item, int64_t maxPixels, bool workingCopy);

class MemoryBudget {
 public:
  explicit MemoryBudget(int64_t limit) : limit_(limit) {}
  // Waits for file `number`'s turn and room for `bytes`; false (at once,
  // when its turn comes) when `bytes` is more than the whole limit.
  bool reserve(int number, int64_t bytes);
  // File `number` needs nothing; its turn is passed on.
  void pass(int number) { reserve(number, 0); }
  void release(int64_t bytes);
  int64_t limit() const { return limit_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const int64_t limit_;
  int64_t used_ = 0;
  int next_ = 1;
};

// "about 3.2 GB" for messages.
std::string memoryText(int64_t bytes);

}  // namespace trimlet
