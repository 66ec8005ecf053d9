/*
 * Builds small synthetic images, compares images byte for byte, owns a temporary folder, and reads
 * the environment and files for the tests. The image builders report a failed creation as a test
 * failure, then return an empty ImageBuffer so the test goes on without crashing. Rows counted
 * from the picture's top are written from the last buffer row upward, because buffers are stored
 * bottom-up.
 */
#include "tests/support/test_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace trimlet::test {

ImageBuffer solidImage(int width, int height, std::initializer_list<uint8_t> pixel) {
  // The pixel's byte count sets the channel count, so {255, 0, 0} gives a three-channel image.
  std::vector<uint8_t> bytes(pixel);
  auto image = ImageBuffer::filled(width, height, static_cast<int>(bytes.size()), bytes.data());
  EXPECT_TRUE(image.ok()) << image.reason();
  return image.ok() ? image.take() : ImageBuffer();
}

ImageBuffer patternImage(int width, int height, int channels, uint32_t seed) {
  auto image = ImageBuffer::create(width, height, channels);
  EXPECT_TRUE(image.ok()) << image.reason();
  if (!image) return ImageBuffer();
  // The seed is first spread by a multiplicative hash so that neighbouring seeds start far apart.
  // Each byte then takes the top eight bits of a linear congruential step, because the low bits of
  // such a generator repeat quickly.
  uint32_t state = seed * 2654435761u + 12345u;
  for (size_t i = 0; i < image->byteCount(); ++i) {
    state = state * 1664525u + 1013904223u;
    image->data()[i] = static_cast<uint8_t>(state >> 24);
  }
  return image.take();
}

ImageBuffer imageFromTopRows(int width, int channels,
                             const std::vector<std::vector<uint8_t>>& topRows) {
  const int height = static_cast<int>(topRows.size());
  auto image = ImageBuffer::create(width, height, channels);
  EXPECT_TRUE(image.ok()) << image.reason();
  if (!image) return ImageBuffer();
  // Top row i goes to buffer row height - 1 - i: with three rows, the first lands in buffer row 2.
  // The copy is clamped to the stride, so a row of the wrong length is reported without reading or
  // writing past either buffer.
  for (int i = 0; i < height; ++i) {
    EXPECT_EQ(topRows[i].size(), image->stride()) << "row " << i << " has the wrong length";
    std::memcpy(image->row(height - 1 - i), topRows[i].data(),
                std::min(topRows[i].size(), image->stride()));
  }
  return image.take();
}

std::vector<uint8_t> pixelAt(const ImageBuffer& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return std::vector<uint8_t>(p, p + image.channels());
}

namespace {
std::string describePixel(const ImageBuffer& image, int x, int y) {
  std::ostringstream out;
  out << "(";
  const uint8_t* p = image.at(x, y);
  for (int c = 0; c < image.channels(); ++c) out << (c ? ", " : "") << int(p[c]);
  out << ")";
  return out.str();
}
}  // namespace

::testing::AssertionResult SameImage(const ImageBuffer& expected, const ImageBuffer& actual) {
  // Sizes and channels are checked first, so the per-pixel memcmp below compares pixels of equal
  // length at matching positions.
  if (expected.width() != actual.width() || expected.height() != actual.height() ||
      expected.channels() != actual.channels()) {
    return ::testing::AssertionFailure()
           << "expected " << expected.width() << " x " << expected.height() << " x "
           << expected.channels() << ", got " << actual.width() << " x " << actual.height() << " x "
           << actual.channels();
  }
  // Buffer rows are scanned from 0, so the first difference reported is the one nearest the
  // picture's bottom.
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (std::memcmp(expected.at(x, y), actual.at(x, y), expected.channels()) != 0) {
        return ::testing::AssertionFailure()
               << "first difference at column " << x << ", buffer row " << y << ": expected "
               << describePixel(expected, x, y) << ", got " << describePixel(actual, x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX and creates the folder. It edits its argument in place,
  // so the pattern is copied into a writable, NUL-terminated buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "trimlet-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  EXPECT_NE(made, nullptr) << "cannot create a temporary folder";
  // When creation fails, path_ stays empty, and the destructor then removes nothing.
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool runningUnderCi() {
  const char* ci = std::getenv("CI");
  // Only the exact text "true" counts; "1" or "TRUE" does not.
  return ci && std::strcmp(ci, "true") == 0;
}

std::string corporaDir() {
  const char* override = std::getenv("TRIMLET_CORPORA_DIR");
  // The environment variable overrides the built-in default. A path that is missing or is not a
  // folder yields "".
  std::string dir = override ? override : TRIMLET_CORPORA_DIR;
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) ? dir : std::string();
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, the same as an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string textOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    ADD_FAILURE() << "cannot write " << path;
    return;
  }
  out << text;
  // Flushing here reports write errors that would otherwise surface only when the stream closes,
  // unchecked.
  if (!out.flush()) ADD_FAILURE() << "cannot write " << path;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

ImageBuffer pageWithBlock(int width, int height, int x, int y, int blockWidth, int blockHeight,
                          int channels) {
  // Both colours hold four bytes, so channels must be at most 4.
  const uint8_t white[4] = {255, 255, 255, 255};
  auto image = ImageBuffer::filled(width, height, channels, white);
  EXPECT_TRUE(image.ok());
  const uint8_t dark[4] = {20, 40, 60, 255};
  // y counts from the picture's top, so each row maps to buffer row height - 1 - row. On a page 10
  // high, a block at y = 0 that is 2 high fills buffer rows 9 and 8.
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col)
      std::memcpy(image->at(col, height - 1 - row), dark, channels);
  return image.take();
}

}  // namespace trimlet::test
