// Naming a crop settings edit by the stored values it changed.
#include "preview/model/settings_step.h"

#include <cstring>
#include <map>

#include "engine/settings/setting_table.h"

namespace trimlet {
namespace {

// The control's name for a row whose stored name is not what the panel shows.
std::string controlName(const SettingRow& row) {
  // Several stored rows map to one control, so editing CropX and CropWidth together still names a
  // single control, "Manual Rectangle".
  static const std::map<std::string, std::string> names = {
      {"CropX", "Manual Rectangle"},
      {"CropY", "Manual Rectangle"},
      {"CropWidth", "Manual Rectangle"},
      {"CropHeight", "Manual Rectangle"},
      {"Rotation Degree", "Rotation"},
      {"Sign of Rotation Degree", "Rotation"},
      {"Decimal Point", "Rotation"},
      {"FixedRatio Height", "Fixed Ratio"},
      {"FixedRatio Width", "Fixed Ratio"},
      {"Decimal Point of Ratio Width", "Fixed Ratio"},
      {"Decimal Point of Ratio Height", "Fixed Ratio"},
      {"FlipHorizontal", "Flip Horizontal"},
      {"FlipVertical", "Flip Vertical"},
      {"FillColor Check", "Fill Colour"},
      {"Sel Side", "Side"},
      {"Jpeg quality", "JPEG Quality"},
  };
  // Colour rows are named by their section rather than their stored name; a colour row in any
  // other section reads "Fill Colour".
  if (row.kind == SettingKind::kColour) {
    if (std::strcmp(row.section, "Background Option") == 0) return "Crop Colour";
    if (std::strcmp(row.section, "Fill Option") == 0) return "Frame Colour";
    return "Fill Colour";
  }
  const auto found = names.find(row.name);
  return found != names.end() ? found->second : std::string(row.name);
}

bool rowDiffers(const SettingRow& row, const CropSettings& a, const CropSettings& b) {
  // Colours compare channel by channel, the real kinds compare through getReal, and every other
  // kind compares through getInt.
  switch (row.kind) {
    case SettingKind::kColour: {
      const Rgb x = row.getColour(a), y = row.getColour(b);
      return x.red != y.red || x.green != y.green || x.blue != y.blue;
    }
    case SettingKind::kRealDigits:
    case SettingKind::kRealPoint:
    case SettingKind::kRealSign: return row.getReal(a) != row.getReal(b);
    default: return row.getInt(a) != row.getInt(b);
  }
}

}  // namespace

std::string settingsEditName(const CropSettings& before, const CropSettings& after) {
  std::string name;
  for (const SettingRow& row : settingTable()) {
    if (!rowDiffers(row, before, after)) continue;
    const std::string n = controlName(row);
    // The first changed control names the edit, and further rows mapping to the same control keep
    // that name. Changing Rotation Degree and its sign gives "Rotation"; changing Rotation Degree
    // and FlipVertical gives "Settings".
    if (name.empty()) {
      name = n;
    } else if (name != n) {
      return "Settings";
    }
  }
  // Empty when no row differs.
  return name;
}

}  // namespace trimlet
