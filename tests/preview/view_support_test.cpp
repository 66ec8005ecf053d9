// The view's stored flags and the rows it paints from.
#include <gtest/gtest.h>

#include <cstring>

#include <vector>

#include "engine/settings/profile_store.h"
#include "preview/model/display_rows.h"
#include "preview/model/view_controls_store.h"

namespace trimlet {
namespace {

// A fresh MemoryProfileStore holds nothing, so both flags read false. They are written as 1 and 0
// under "Controls".
TEST(ViewControls, DefaultToOffAndRoundTrip) {
  MemoryProfileStore store;
  const ViewControlFlags none = readViewControls(store);
  EXPECT_FALSE(none.keyControll);
  EXPECT_FALSE(none.wholeSelect);
  writeViewControls(store, {true, false});
  EXPECT_EQ(store.intValue("Controls", "KeyControll"), 1);
  EXPECT_EQ(store.intValue("Controls", "WholeSelect"), 0);
  // Written straight into the store, so the next read must come from the store and not from the
  // flags last written.
  store.writeInt("Controls", "WholeSelect", 1);
  const ViewControlFlags read = readViewControls(store);
  EXPECT_TRUE(read.keyControll);
  EXPECT_TRUE(read.wholeSelect);
}

// Each pixel's three bytes are reversed, and each row is padded with zeros to a multiple of 4: 2 x
// 3 = 6 becomes 8. The rows keep their given order.
TEST(DisplayRows, SwapToBlueFirstAndPadEachRow) {
  // 2 x 2, red-first, bottom row first: 6 bytes per row become 8.
  const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Result<DisplayRows> rows = makeDisplayRows(rgb.data(), 2, 2, 3);
  ASSERT_TRUE(rows.ok()) << rows.reason();
  EXPECT_EQ(rows->stride, 8u);
  EXPECT_EQ(rows->bytes, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}));
}

// Every fourth byte is 255, so it is dropped: the rows match the three-byte case, with stride 8
// and no alpha.
TEST(DisplayRows, DropAnOpaqueFourthByte) {
  const std::vector<uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 255};
  Result<DisplayRows> rows = makeDisplayRows(rgba.data(), 2, 1, 4);
  ASSERT_TRUE(rows.ok()) << rows.reason();
  EXPECT_FALSE(rows->alpha);
  EXPECT_EQ(rows->bytes, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 0, 0}));
}

// With alpha kept, each pixel takes 4 bytes, so 3 pixels give stride 12 with no padding.
TEST(DisplayRows, KeepTranslucencyPremultiplied) {
  // One translucent pixel keeps alpha for all: 0xAARRGGBB per pixel.
  const std::vector<uint8_t> rgba = {255, 100, 0, 128, 4, 5, 6, 255, 9, 9, 9, 0};
  Result<DisplayRows> rows = makeDisplayRows(rgba.data(), 3, 1, 4);
  ASSERT_TRUE(rows.ok()) << rows.reason();
  EXPECT_TRUE(rows->alpha);
  EXPECT_EQ(rows->stride, 12u);
  std::vector<uint32_t> pixels(3);
  // The rows are copied into 32-bit words to compare whole pixels. The expected values assume a
  // little-endian host.
  std::memcpy(pixels.data(), rows->bytes.data(), 12);
  EXPECT_EQ(pixels[0], 0x80803200u);  // 255 x 128 / 255 = 128, 100 x 128 / 255 = 50
  EXPECT_EQ(pixels[1], 0xff040506u);
  EXPECT_EQ(pixels[2], 0x00000000u);  // transparent: no colour left
}

// Refused: one channel, a zero width and null data. The last call asks for 100000 x 100000 x 3,
// about 3e10 bytes, and must fail with a reason.
TEST(DisplayRows, RefuseWhatCannotBeShown) {
  const std::vector<uint8_t> grey = {1, 2, 3, 4};
  EXPECT_FALSE(makeDisplayRows(grey.data(), 2, 2, 1).ok());
  EXPECT_FALSE(makeDisplayRows(grey.data(), 0, 2, 3).ok());
  EXPECT_FALSE(makeDisplayRows(nullptr, 1, 1, 3).ok());
  Result<DisplayRows> huge = makeDisplayRows(grey.data(), 100000, 100000, 3);
  ASSERT_FALSE(huge.ok());
  EXPECT_FALSE(huge.reason().empty());
}

}  // namespace
}  // namespace trimlet
