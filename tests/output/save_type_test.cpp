// Save's name by file type: a name typed without an extension takes the
// chosen type's, a typed extension decides, and the chosen quality and
// run-length switch reach the writer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "output/model/save_image.h"

namespace trimlet {
namespace {

struct SaveCase {
  std::string typed;
  int filterIndex;  // 1 JPEG, 2 Targa, 3 bitmap, 4 PNG
  std::string path;
  std::optional<SourceFormat> writer;
};
void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << "'" << c.typed << "' with file type " << c.filterIndex;
}

class SaveByType : public ::testing::TestWithParam<SaveCase> {};
TEST_P(SaveByType, NamesThePathAndTheWriter) {
  const SaveCase& c = GetParam();
  const SavePlan plan = planSave(c.typed, c.filterIndex, 40, false);
  EXPECT_EQ(plan.path, c.path);
  EXPECT_EQ(plan.writer, c.writer);
  // The rule is the dialog's default suffix: applying it twice adds nothing.
  EXPECT_EQ(savePathForType(plan.path, c.filterIndex), plan.path);
}

constexpr auto kJpeg = SourceFormat::kJpeg;
constexpr auto kTarga = SourceFormat::kTarga;
constexpr auto kBitmap = SourceFormat::kBitmap;
constexpr auto kPng = SourceFormat::kPng;
INSTANTIATE_TEST_SUITE_P(Names, SaveByType,
                         ::testing::Values(
                             // No extension typed: the chosen type's.
                             SaveCase{"/t/holiday", 1, "/t/holiday.jpg", kJpeg},
                             SaveCase{"/t/holiday", 2, "/t/holiday.tga", kTarga},
                             SaveCase{"/t/holiday", 3, "/t/holiday.bmp", kBitmap},
                             SaveCase{"/t/holiday", 4, "/t/holiday.png", kPng},
                             SaveCase{"holiday", 4, "holiday.png", kPng},
                             // A dot in a folder's name is not the file's extension.
                             SaveCase{"/t.d/holiday", 1, "/t.d/holiday.jpg", kJpeg},
                             // A typed extension of a known type decides, whatever type is chosen.
                             SaveCase{"/t/holiday.png", 1, "/t/holiday.png", kPng},
                             SaveCase{"/t/holiday.jpg", 2, "/t/holiday.jpg", kJpeg},
                             SaveCase{"/t/holiday.bmp", 4, "/t/holiday.bmp", kBitmap},
                             // Any other typed extension is kept and writes nothing, as before.
                             SaveCase{"/t/holiday.JPG", 1, "/t/holiday.JPG", std::nullopt},
                             SaveCase{"/t/scan.", 1, "/t/scan.", std::nullopt},
                             SaveCase{"/t/holiday.2024", 4, "/t/holiday.2024", std::nullopt},
                             // No type known, or no name: nothing is added.
                             SaveCase{"/t/holiday", 0, "/t/holiday", std::nullopt},
                             SaveCase{"/t/holiday", 5, "/t/holiday", std::nullopt},
                             SaveCase{"/t/", 1, "/t/", std::nullopt}));

TEST(SaveByType, TheTypesExtensionsFollowTheListsOrder) {
  ASSERT_EQ(saveFileTypes().size(), 4u);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ("*." + saveTypeExtension(i), saveFileTypes()[i - 1].pattern) << "type " << i;
  EXPECT_EQ(saveTypeExtension(0), "");
  EXPECT_EQ(saveTypeExtension(5), "");
}

TEST(SaveByType, KeepsTheChosenQualityAndRunLength) {
  const SavePlan jpeg = planSave("/t/a", 1, 40, false);
  EXPECT_EQ(jpeg.options.jpegQuality, 40);
  EXPECT_FALSE(jpeg.options.targaRle);
  const SavePlan targa = planSave("/t/a", 2, 100, true);
  EXPECT_EQ(targa.options.jpegQuality, 100);
  EXPECT_TRUE(targa.options.targaRle);
}

}  // namespace
}  // namespace trimlet
