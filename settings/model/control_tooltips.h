#pragma once
// The tooltip of each control of the settings panel: what the control does,
// in the words of the settings table's help for the stored value it edits
// (engine/settings/setting_table.h), begun with a capital and ended with a
// full stop ("how far a colour may differ ..." reads "How far a colour may
// differ ....").
//
//   controlSetting   the section and value name a control edits (a colour
//                    button its colour's section, value name empty); nothing
//                    for a control that edits no stored value (Noise
//                    Filtering, Additive: they open or act, and keep their
//                    own words) or an unknown id.
//   controlToolTip   the tooltip text; empty when controlSetting has none.
// Both radios of a choice (Auto / Manual Crop, Outward / Inward, the two size
// modes) and an edit with its spin arrows share their value's text.

#include <optional>
#include <string>

namespace trimlet {

struct ControlSetting {
  const char* section;
  const char* name;  // "" for a colour
};

std::optional<ControlSetting> controlSetting(int controlId);
std::string controlToolTip(int controlId);

}  // namespace trimlet
