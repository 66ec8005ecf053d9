/*
 * Implements the window-less panel over a stored CropSettings record. With limitUnknown_, gather
 * lifts inwardCutLimit to INT_MAX for gatherSettings only and then restores the stored value.
 */
#include "pipeline/stored_settings_panel.h"

#include <climits>

namespace trimlet {

CropSettings StoredSettingsPanel::gather() {
  if (!limitUnknown_) return gatherSettings(settings_);
  const int limit = settings_.inwardCutLimit;
  settings_.inwardCutLimit = INT_MAX;
  CropSettings gathered = gatherSettings(settings_);
  settings_.inwardCutLimit = limit;
  return gathered;
}

void StoredSettingsPanel::setInwardCutLimit(int limit) {
  settings_.inwardCutLimit = normaliseInwardCutLimit(limit);
}

}  // namespace trimlet
