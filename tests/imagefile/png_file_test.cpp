// The PNG reader on known answers (files built byte by byte), its refusals,
// the writer's file layout and round trips, and two reads at once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "imagefile/png_file.h"
#include "tests/imagefile/png_bytes.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using test::be16;
using test::be32;
using test::hasChunk;
using test::imageFromTopRows;
using test::pngChunks;
using test::pngFile;
using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

using Bytes = std::vector<uint8_t>;

// readPng takes a path, so the bytes are first written to a file in a fresh temporary folder that
// lives until the read has returned.
Result<ImageBuffer> readBytes(const Bytes& bytes) {
  TempDir dir;
  writeFileBytes(dir.file("in.png"), bytes);
  return readPng(dir.file("in.png"));
}

// One known-answer read: the file's bytes, the channel count the reader must produce (3 or 4) and
// the expected image given as rows, top row first.
struct ReadCase {
  const char* name;
  Bytes file;
  int channels;
  std::vector<Bytes> expectedTopRows;
};
// gtest finds this by argument lookup and prints a failing case by its name rather than as a dump
// of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PngRead : public ::testing::TestWithParam<ReadCase> {};

// Worked answers for alpha: be16(77) in tRNS makes only grey 77 transparent, so its pixels come
// back with alpha 255 then 0. In RgbaWithBackground the pixel with alpha 128 mixes red 200 with
// background 0 as 200*128/255 = 100.4, rounded to 100, and gets background blue 255 at weight
// 127/255, giving 127. Every case with bKGD comes back with three channels, alpha resolved.
TEST_P(PngRead, NormalisesToEightBitRgbOrRgba) {
  const ReadCase& c = GetParam();
  auto image = readBytes(c.file);
  ASSERT_TRUE(image.ok()) << image.reason();
  // The width comes from the first expected row: for PaletteWithTransparency, 8 values over 4
  // channels give 2 pixels.
  const int width = static_cast<int>(c.expectedTopRows[0].size() / c.channels);
  EXPECT_TRUE(test::SameImage(imageFromTopRows(width, c.channels, c.expectedTopRows), *image));
}

// Two RGB palette entries: index 0 is (10, 20, 30) and index 1 is (200, 100, 50).
const Bytes kPalette{10, 20, 30, 200, 100, 50};

// The pngFile arguments are width, height, bit depth, PNG colour type, the raw rows and any extra
// chunks. In FourBitPalette the byte 0x01 holds indices 0 then 1, and 0x10 holds 1 then 0. In
// OneBitGrey, 0xA0 gives the bits 1, 0, 1 for three pixels. In TwoBitGrey, 0x1B holds 0, 1, 2, 3,
// each times 85. In SixteenBitGreyWithAlpha, 0xC801 gives 0xC8 = 200: the high byte is kept, where
// dividing by 257 would give 199.
INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, PngRead,
    ::testing::Values(
        ReadCase{"PaletteWithoutTransparency",
                 pngFile(2, 1, 8, 3, {{0, 1}}, {{"PLTE", kPalette}}),
                 3,
                 {{10, 20, 30, 200, 100, 50}}},
        ReadCase{"PaletteWithTransparency",
                 pngFile(2, 1, 8, 3, {{0, 1}}, {{"PLTE", kPalette}, {"tRNS", {255, 128}}}),
                 4,
                 {{10, 20, 30, 255, 200, 100, 50, 128}}},
        ReadCase{"FourBitPalette",
                 pngFile(2, 2, 4, 3, {{0x01}, {0x10}}, {{"PLTE", kPalette}}),
                 3,
                 {{10, 20, 30, 200, 100, 50}, {200, 100, 50, 10, 20, 30}}},
        ReadCase{
            "SixteenBitRgb",
            pngFile(2, 1, 16, 2,
                    {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x01}}),
            3,
            {{0x12, 0x56, 0x9A, 255, 0, 128}}},
        ReadCase{"SixteenBitRgba",
                 pngFile(1, 1, 16, 6, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x7F, 0xFF}}),
                 4,
                 {{0x12, 0x56, 0x9A, 0x7F}}},
        ReadCase{"Grey", pngFile(2, 1, 8, 0, {{0, 77}}), 3, {{0, 0, 0, 77, 77, 77}}},
        ReadCase{"OneBitGrey",
                 pngFile(3, 1, 1, 0, {{0xA0}}),
                 3,
                 {{255, 255, 255, 0, 0, 0, 255, 255, 255}}},
        ReadCase{"TwoBitGrey",
                 pngFile(4, 1, 2, 0, {{0x1B}}),
                 3,
                 {{0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}}},
        ReadCase{"GreyWithAlpha",
                 pngFile(2, 1, 8, 4, {{50, 255, 60, 0}}),
                 4,
                 {{50, 50, 50, 255, 60, 60, 60, 0}}},
        ReadCase{"SixteenBitGreyWithAlpha",
                 pngFile(1, 1, 16, 4, {{0xC8, 0x01, 0x40, 0xFF}}),
                 4,
                 {{0xC8, 0xC8, 0xC8, 0x40}}},
        ReadCase{"RgbWithTransparentColour",
                 pngFile(2, 1, 8, 2, {{1, 2, 3, 4, 5, 6}}, {{"tRNS", {0, 1, 0, 2, 0, 3}}}),
                 4,
                 {{1, 2, 3, 0, 4, 5, 6, 255}}},
        ReadCase{"GreyWithTransparentValue",
                 pngFile(2, 1, 8, 0, {{0, 77}}, {{"tRNS", be16(77)}}),
                 4,
                 {{0, 0, 0, 255, 77, 77, 77, 0}}},
        // Composited onto the background: opaque keeps the colour,
        // transparent gives the background, half way rounds like libpng.
        ReadCase{"RgbaWithBackground",
                 pngFile(3, 1, 8, 6, {{200, 100, 0, 255, 200, 100, 0, 0, 200, 100, 0, 128}},
                         {{"bKGD", {0, 0, 0, 0, 0, 255}}}),
                 3,
                 {{200, 100, 0, 0, 0, 255, 100, 50, 127}}},
        ReadCase{"GreyAlphaWithBackground",
                 pngFile(2, 1, 8, 4, {{0, 255, 0, 0}}, {{"bKGD", be16(200)}}),
                 3,
                 {{0, 0, 0, 200, 200, 200}}},
        ReadCase{"PaletteTransparencyWithBackground",
                 pngFile(2, 1, 8, 3, {{0, 1}}, {{"PLTE", kPalette}, {"tRNS", {0}}, {"bKGD", {1}}}),
                 3,
                 {{200, 100, 50, 200, 100, 50}}},
        ReadCase{"BackgroundWithoutAlphaChangesNothing",
                 pngFile(1, 1, 8, 2, {{9, 8, 7}}, {{"bKGD", {0, 1, 0, 1, 0, 1}}}),
                 3,
                 {{9, 8, 7}}},
        // A file gamma of 1/2.2 matches the screen gamma: nothing changes.
        ReadCase{"GammaOfTheScreen",
                 pngFile(3, 1, 8, 2, {{0, 64, 128, 200, 255, 1, 2, 3, 4}}, {{"gAMA", be32(45455)}}),
                 3,
                 {{0, 64, 128, 200, 255, 1, 2, 3, 4}}},
        // A linear file (gamma 1.0) is brightened for the 2.2 screen:
        // 255 * (v / 255)^(1 / 2.2), rounded.
        ReadCase{"LinearGamma",
                 pngFile(2, 1, 8, 2, {{0, 64, 128, 200, 255, 255}}, {{"gAMA", be32(100000)}}),
                 3,
                 {{0, 136, 186, 228, 255, 255}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A file the reader must refuse and a piece its reason must contain. An empty piece matches any
// reason, since find of an empty string returns 0.
struct RefusedCase {
  const char* name;
  Bytes file;
  const char* reasonPart;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Keeps the first keep bytes of a copy. 7 cuts into the 8-byte signature, and 8 keeps only the
// signature. 33 keeps the signature plus the whole 25-byte header chunk (4 length, 4 type, 13
// data, 4 CRC), so no image data follows.
Bytes truncated(Bytes file, size_t keep) {
  file.resize(keep);
  return file;
}

// Inverts every bit of one byte of a copy. At 29 (8 signature bytes, 8 of the header's length and
// type, 13 of its data), the flipped byte is the first of the header's CRC.
Bytes flipByte(Bytes file, size_t at) {
  file[at] ^= 0xFF;
  return file;
}

// A valid 2 by 2 RGB file at 8 bits; the truncated and flipped cases are cut from it.
const Bytes kGoodRgb = pngFile(2, 2, 8, 2, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});

class PngRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PngRefused, GivesNoImageAndAReason) {
  auto image = readBytes(GetParam().file);
  ASSERT_FALSE(image.ok());
  EXPECT_NE(image.reason().find(GetParam().reasonPart), std::string::npos) << image.reason();
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, PngRefused,
    ::testing::Values(
        RefusedCase{
            "JpegNamedPng", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1}, "not a PNG"},
        RefusedCase{"Empty", {}, "not a PNG"},
        RefusedCase{"ShortSignature", truncated(kGoodRgb, 7), "not a PNG"},
        RefusedCase{"SignatureOnly", truncated(kGoodRgb, 8), "Read Error"},
        RefusedCase{"HeaderCrc", flipByte(kGoodRgb, 29), "CRC"},
        RefusedCase{"TruncatedImageData", truncated(kGoodRgb, kGoodRgb.size() - 20), ""},
        RefusedCase{"ZeroWidth", pngFile(0, 1, 8, 2, {{}}), "IHDR"},
        RefusedCase{"BadColourType", pngFile(1, 1, 8, 5, {{0}}), "IHDR"},
        RefusedCase{"BadDepth", pngFile(1, 1, 3, 2, {{0}}), "IHDR"},
        // Tiny file, huge claim: refused before anything is allocated.
        RefusedCase{"HugeClaimedSize", pngFile(100000, 100000, 8, 2, {{0}}), "too large"},
        RefusedCase{"PaletteMissing", pngFile(1, 1, 8, 3, {{0}}), ""},
        RefusedCase{"NoImageData", truncated(kGoodRgb, 33), ""}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The open fails on a folder that does not exist, and a non-empty reason is still required.
TEST(PngRefused, MissingFileGivesAReason) {
  auto image = readPng("/nonexistent/folder/shot.png");
  EXPECT_FALSE(image.ok());
  EXPECT_FALSE(image.reason().empty());
}

// A library error is the reason of the failure, never a line on standard
// error that names no file (several files may be read at once).
TEST(PngRefused, LibraryErrorsAreTheReasonAndNothingIsPrinted) {
  ::testing::internal::CaptureStderr();
  // JPEG-like bytes make the library fail, and the captured standard error must stay empty.
  EXPECT_FALSE(readBytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0}).ok());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  // The damaged header CRC must come back as the failure's reason, while nothing is printed.
  auto damaged = readBytes(flipByte(kGoodRgb, 29));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_FALSE(damaged.ok());
  EXPECT_FALSE(damaged.reason().empty());
}

// The header fields of a written file: width, height, depth, colour type,
// interlace method.
struct Header {
  uint32_t width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
};
// Reads the first chunk as the 13-byte header: big-endian width and height, then depth and colour
// type. It skips the two bytes at offsets 10 and 11 and reads interlace at offset 12. Any other
// first chunk, or a header of another size, leaves every field at 0.
Header headerOf(const Bytes& file) {
  Header h;
  const auto chunks = pngChunks(file);
  if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].data.size() != 13) return h;
  const Bytes& d = chunks[0].data;
  h.width = (uint32_t(d[0]) << 24) | (uint32_t(d[1]) << 16) | (uint32_t(d[2]) << 8) | d[3];
  h.height = (uint32_t(d[4]) << 24) | (uint32_t(d[5]) << 16) | (uint32_t(d[6]) << 8) | d[7];
  h.depth = d[8];
  h.colourType = d[9];
  h.interlace = d[12];
  return h;
}

class PngWrite : public ::testing::TestWithParam<int> {};

// Runs for 3 and 4 channels. The top row holds 10, 11, … and the bottom row holds 200, 201, …, so
// swapped rows would not compare equal.
TEST_P(PngWrite, ThreeByTwoComesBackIdenticalRowOrderIncluded) {
  const int channels = GetParam();
  TempDir dir;
  Bytes top, bottom;
  for (int i = 0; i < 3 * channels; ++i) {
    top.push_back(static_cast<uint8_t>(10 + i));
    bottom.push_back(static_cast<uint8_t>(200 + i));
  }
  ImageBuffer image = imageFromTopRows(3, channels, {top, bottom});
  // The copy taken before writing lets the test check that writing leaves the caller's buffer
  // unchanged.
  auto before = image.clone();
  ASSERT_TRUE(writePng(dir.file("out.png"), image).ok());
  EXPECT_TRUE(test::SameImage(*before, image)) << "the caller's buffer changed";

  const Bytes file = readFileBytes(dir.file("out.png"));
  const Header h = headerOf(file);
  EXPECT_EQ(h.width, 3u);
  EXPECT_EQ(h.height, 2u);
  EXPECT_EQ(h.depth, 8);
  // PNG colour type 6 is RGBA and 2 is RGB.
  EXPECT_EQ(h.colourType, channels == 4 ? 6 : 2);
  EXPECT_EQ(h.interlace, 0);
  // The default gamma adds no gAMA chunk.
  EXPECT_FALSE(hasChunk(file, "gAMA"));

  auto back = readPng(dir.file("out.png"));
  ASSERT_TRUE(back.ok()) << back.reason();
  EXPECT_TRUE(test::SameImage(image, *back));
  // The top row of the picture is the first row of the file.
  EXPECT_EQ(test::pixelAt(*back, 0, 1)[0], 10);
}

TEST_P(PngWrite, InterlacedOnRequestAndStillIdentical) {
  TempDir dir;
  // 13 by 11 is not a multiple of the 8 by 8 interlace grid, so the passes end in partial blocks
  // at the right and bottom edges.
  ImageBuffer image = test::patternImage(13, 11, GetParam());
  // The third argument asks for interlacing; the header's interlace byte must then be 1.
  ASSERT_TRUE(writePng(dir.file("i.png"), image, true).ok());
  EXPECT_EQ(headerOf(readFileBytes(dir.file("i.png"))).interlace, 1);
  auto back = readPng(dir.file("i.png"));
  ASSERT_TRUE(back.ok()) << back.reason();
  EXPECT_TRUE(test::SameImage(image, *back));
}

INSTANTIATE_TEST_SUITE_P(Channels, PngWrite, ::testing::Values(3, 4));

// Gamma 0.5 is stored in gAMA's fixed-point form as 0.5 × 100000 = 50000; gamma 1.0 writes no
// chunk at all.
TEST(PngWriteGamma, ChunkOnlyWhenGammaDiffersFromOne) {
  TempDir dir;
  ImageBuffer image = test::solidImage(2, 2, {1, 2, 3});
  ASSERT_TRUE(writePng(dir.file("g.png"), image, false, 0.5).ok());
  bool found = false;
  for (const auto& chunk : pngChunks(readFileBytes(dir.file("g.png"))))
    if (chunk.type == "gAMA") {
      found = true;
      EXPECT_EQ(chunk.data, be32(50000));
    }
  EXPECT_TRUE(found);
  ASSERT_TRUE(writePng(dir.file("g1.png"), image, false, 1.0).ok());
  EXPECT_FALSE(hasChunk(readFileBytes(dir.file("g1.png")), "gAMA"));
}

// Four refusals: a one-channel image, an empty buffer, gamma 0 and gamma NaN. The folder must stay
// empty afterwards, so a refused write leaves no file behind.
TEST(PngWriteRefused, ImpossibleInputWritesNothing) {
  TempDir dir;
  EXPECT_FALSE(writePng(dir.file("a.png"), test::solidImage(2, 2, {7})).ok());
  EXPECT_FALSE(writePng(dir.file("b.png"), ImageBuffer()).ok());
  EXPECT_FALSE(writePng(dir.file("c.png"), test::solidImage(2, 2, {1, 2, 3}), false, 0.0).ok());
  EXPECT_FALSE(writePng(dir.file("d.png"), test::solidImage(2, 2, {1, 2, 3}), false, NAN).ok());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Two reads at once, one of a corrupt file: each keeps its own library
// state and jump point, so both give their own right answer every time.
TEST(PngThreads, TwoReadsAtOnceBothGiveTheRightResult) {
  TempDir dir;
  ImageBuffer image = test::patternImage(300, 200, 4);
  ASSERT_TRUE(writePng(dir.file("good.png"), image).ok());
  Bytes corrupt = readFileBytes(dir.file("good.png"));
  corrupt[corrupt.size() / 2] ^= 0x5A;  // a CRC error in the middle of the image data
  writeFileBytes(dir.file("bad.png"), corrupt);

  // 25 rounds each make an overlap of the two reads likely. Each counter is changed by one thread
  // only.
  constexpr int kRounds = 25;
  int goodRight = 0, badRefused = 0;
  ::testing::internal::CaptureStderr();
  std::thread goodReader([&] {
    for (int i = 0; i < kRounds; ++i) {
      auto read = readPng(dir.file("good.png"));
      if (read.ok() && test::SameImage(image, *read)) ++goodRight;
    }
  });
  std::thread badReader([&] {
    for (int i = 0; i < kRounds; ++i)
      if (!readPng(dir.file("bad.png")).ok()) ++badRefused;
  });
  // Both threads are joined before the counters are read, so their final values are seen here.
  goodReader.join();
  badReader.join();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(goodRight, kRounds);
  EXPECT_EQ(badRefused, kRounds);
}

}  // namespace
}  // namespace trimlet
