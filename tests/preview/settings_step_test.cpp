// The names of crop settings edits in the undo menu.
#include "preview/model/settings_step.h"

#include <gtest/gtest.h>

#include <functional>

namespace trimlet {
namespace {

// The name expected in the undo menu, and an edit applied to a copy of the default settings.
struct NameCase {
  const char* expected;
  std::function<void(CropSettings&)> edit;
};

class SettingsStepName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SettingsStepName, NamesTheControl) {
  const CropSettings before;
  CropSettings after = before;
  // Only the copy changes, so the step is judged from defaults against one edit.
  GetParam().edit(after);
  EXPECT_EQ(settingsEditName(before, after), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SettingsStepName,
    ::testing::Values(NameCase{"Tolerance", [](CropSettings& s) { s.tolerance += 5; }},
                      NameCase{"Split Photos", [](CropSettings& s) { s.splitPhotos = 1; }},
                      NameCase{"Manual Rectangle",
                               [](CropSettings& s) {
                                 // Two fields of the same rectangle changed together still give
                                 // that control's name.
                                 s.cropX += 3;
                                 s.cropWidth += 7;
                               }},
                      NameCase{"Rotation", [](CropSettings& s) { s.rotationDegree = -2.5f; }},
                      NameCase{"Crop Colour", [](CropSettings& s) { s.backgroundColor.red = 3; }},
                      NameCase{"Frame Colour", [](CropSettings& s) { s.frameColor.blue = 9; }},
                      NameCase{"Settings",
                               [](CropSettings& s) {
                                 // Two different controls changed at once give the general name
                                 // "Settings".
                                 s.tolerance += 1;
                                 s.cutValue += 1;
                               }},
                      // Nothing stored changed: no step.
                      NameCase{"", [](CropSettings&) {}}));

}  // namespace
}  // namespace trimlet
