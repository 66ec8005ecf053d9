// The batch's memory budget and picture size cap (see memory_budget.h).
#include "output/batch/memory_budget.h"

#include <unistd.h>

#include <cstdio>

#include "engine/image/checked_size.h"
#include "imagefile/image_size.h"

namespace trimlet {

// The four bytes a pixel match kBudgetBytesPerPixel; subtracting one keeps pixels × 4 strictly
// below kImageByteLimit.
int64_t builtInMaxPixels() { return (kImageByteLimit - 1) / 4; }

int64_t defaultMemoryLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot tell.
  if (pages <= 0 || pageSize <= 0) return int64_t(1) << 30;
  return int64_t(pages) * int64_t(pageSize) / 2;
}

FileNeed memoryNeed(const BatchItem& item, int64_t maxPixels, bool workingCopy) {
  FileNeed need;
  const SourceFormat format = sourceFormatOf(item.name);
  // An unknown format or an unreadable header reserves nothing and reports no problem, so the
  // reader fails the file later.
  if (format == SourceFormat::kNone) return need;
  ReadOptions options;
  options.applyOrientation = false;  // the number of pixels is the same
  auto size = readImageSize(format, item.folder + item.name, options);
  if (!size) return need;
  // The product is taken in 64 bits; 20000 × 15000 = 300,000,000 pixels, which is 1.2e9 bytes, or
  // 2.4e9 with a working copy.
  const int64_t pixels = int64_t(size->width) * int64_t(size->height);
  if (pixels > maxPixels) {
    need.problem = "the picture is " + std::to_string(size->width) + " x " +
                   std::to_string(size->height) + " pixels, more than the " +
                   std::to_string(maxPixels) + " pixels --max-pixels allows; not read";
    return need;
  }
  need.bytes = pixels * kBudgetBytesPerPixel * (workingCopy ? 2 : 1);
  return need;
}

bool MemoryBudget::reserve(int number, int64_t bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Turns go strictly by number. A file too large for the whole limit skips the wait for room but
  // still advances next_, so the files after it are not held up.
  changed_.wait(lock, [&] { return next_ == number; });
  const bool fits = bytes <= limit_;
  if (fits) changed_.wait(lock, [&] { return used_ + bytes <= limit_; });
  if (fits) used_ += bytes;
  ++next_;
  lock.unlock();
  // Notifying after unlocking wakes both the file whose turn is next and any that wait for room.
  changed_.notify_all();
  return fits;
}

void MemoryBudget::release(int64_t bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The bytes must be those the file reserved; freeing them can wake a file waiting for room.
    used_ -= bytes;
  }
  changed_.notify_all();
}

// Units are binary; for example, 3,435,973,837 bytes gives "3.2 GB" and 5 MiB gives "5 MB".
std::string memoryText(int64_t bytes) {
  char text[48];
  const double gib = double(bytes) / double(int64_t(1) << 30);
  if (gib >= 1)
    std::snprintf(text, sizeof text, "%.1f GB", gib);
  else if (bytes >= (int64_t(1) << 20))
    std::snprintf(text, sizeof text, "%.0f MB", double(bytes) / double(1 << 20));
  else
    std::snprintf(text, sizeof text, "%.0f KB", double(bytes) / 1024.0);
  return text;
}

}  // namespace trimlet
