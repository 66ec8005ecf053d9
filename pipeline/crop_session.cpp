// The window's settings record and pipeline (see crop_session.h).
#include "pipeline/crop_session.h"

namespace trimlet {

CropSession::CropSession() : pipeline_(*this) {}

CropSettings CropSession::gather() {
  return panel_ != nullptr ? panel_->gather() : gatherSettings(settings_);
}

void CropSession::setInwardCutLimit(int limit) {
  if (panel_ != nullptr) {
    panel_->setInwardCutLimit(limit);
  } else {
    settings_.inwardCutLimit = normaliseInwardCutLimit(limit);
  }
}

void CropSession::setImageSeen() {
  if (panel_ != nullptr) {
    panel_->setImageSeen();
  } else {
    settings_.imageSeen = 1;
  }
}

void CropSession::showFields() {
  if (panel_ != nullptr) panel_->showFields();
}

void CropSession::disableAll() {
  if (panel_ != nullptr) panel_->disableAll();
}

}  // namespace trimlet
