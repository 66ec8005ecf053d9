#pragma once
// The undo step of a crop settings edit: its name from the stored values
// that changed, read through the settings table (setting_table.h).
//
// A step is named after the value the user changed, as the panel calls it:
// the table's name ("Tolerance", "Split Photos"), or for the values the
// table names otherwise the control's ("Manual Rectangle" for CropX, CropY,
// CropWidth and CropHeight; "Rotation" for the three parts of the rotation;
// "Crop Colour", "Frame Colour", "Fill Colour" for the colours). An edit
// that changed values of more than one name (a choice that also lowered the
// edge amounts) is "Settings"; one that changed no stored value has no name
// and makes no step.

#include <string>

#include "engine/settings/crop_settings.h"

namespace trimlet {

std::string settingsEditName(const CropSettings& before, const CropSettings& after);

}  // namespace trimlet
