/*
 * Opens a path for reading only when it names a regular file, and loads either the whole file,
 * capped at a byte limit, or just its first bytes into a vector. Both loaders get their stream
 * from openRegularFile and close it through FileCloser on every return. They report through
 * WholeFileStatus: kCannotOpen for open, stat, seek or read failures, and kOutOfMemory when the
 * buffer cannot be allocated. Each clears the vector first, so a failure leaves it empty.
 */
#include "imagefile/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace trimlet {

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

FILE* openRegularFile(const std::string& path, std::string* reason) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer before fstat rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (reason) *reason = "Cannot open the file " + path + ": " + std::strerror(errno) + ".";
    return nullptr;
  }
  struct stat file;
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(fd);
    if (reason) *reason = "The file " + path + " is not a regular file.";
    // errno is set so that callers who read errno instead of reason still see a cause.
    errno = EINVAL;
    return nullptr;
  }
  // Reads of a regular file do not block anyway; the flag goes for clarity.
  (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* stream = fdopen(fd, "rb");
  // On success the stream owns the descriptor; on failure it is closed here.
  if (!stream) {
    if (reason) *reason = "Cannot open the file " + path + ": " + std::strerror(errno) + ".";
    ::close(fd);
  }
  return stream;
}

WholeFileStatus readWholeFile(const std::string& path, std::vector<uint8_t>* bytes, size_t limit) {
  bytes->clear();
  std::unique_ptr<FILE, FileCloser> file(openRegularFile(path));
  if (!file) return WholeFileStatus::kCannotOpen;
  // Read in chunks rather than trusting the size alone: the file may shrink
  // while it is read; it is never read past the size it had.
  try {
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) return WholeFileStatus::kCannotOpen;
    // The cap means a limit of 1000 on a 5000-byte file reads 1000 bytes.
    const size_t size = std::min(limit, static_cast<size_t>(info.st_size));
    bytes->reserve(size);
    uint8_t chunk[65536];
    size_t n;
    // A file that shrinks makes fread return 0 early; the shorter vector is still kRead unless
    // ferror is set.
    while (bytes->size() < size &&
           (n = std::fread(chunk, 1, std::min(sizeof chunk, size - bytes->size()), file.get())) > 0)
      bytes->insert(bytes->end(), chunk, chunk + n);
  } catch (const std::bad_alloc&) {
    // Swapping with an empty vector releases the partial buffer's memory.
    std::vector<uint8_t>().swap(*bytes);
    return WholeFileStatus::kOutOfMemory;
  } catch (const std::length_error&) {
    std::vector<uint8_t>().swap(*bytes);
    return WholeFileStatus::kOutOfMemory;
  }
  if (std::ferror(file.get())) {
    std::vector<uint8_t>().swap(*bytes);
    return WholeFileStatus::kCannotOpen;
  }
  return WholeFileStatus::kRead;
}

WholeFileStatus readFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* bytes,
                              size_t* length) {
  bytes->clear();
  *length = 0;
  std::unique_ptr<FILE, FileCloser> file(openRegularFile(path));
  if (!file) return WholeFileStatus::kCannotOpen;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return WholeFileStatus::kCannotOpen;
  const long size = std::ftell(file.get());
  if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return WholeFileStatus::kCannotOpen;
  // The buffer is no larger than the limit, whatever the file claims to be.
  const size_t wanted = std::min(limit, static_cast<size_t>(size));
  try {
    bytes->resize(wanted);
  } catch (const std::bad_alloc&) {
    return WholeFileStatus::kOutOfMemory;
  }
  if (std::fread(bytes->data(), 1, wanted, file.get()) != wanted) {
    std::vector<uint8_t>().swap(*bytes);
    return WholeFileStatus::kCannotOpen;
  }
  *length = static_cast<size_t>(size);
  return WholeFileStatus::kRead;
}

}  // namespace trimlet
