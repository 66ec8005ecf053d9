// The program's four panes (see frame_panes.h).
#include "app/frame_panes.h"

#include "browser/form_left.h"
#include "browser/form_rupper.h"
#include "preview/form_rlower.h"
#include "settings/panel/form_rmiddle.h"

namespace trimlet {

// Each maker captures nothing, so the set can be copied freely; the crop session arrives as a
// reference on each call, so each pane is handed the session of the frame that calls it rather
// than one bound here.
PaneMakers defaultPaneMakers() {
  PaneMakers makers;
  makers.tree = [](QWidget* parent) -> QWidget* { return new CFormLeft(parent); };
  makers.list = [](QWidget* parent, CropSession& session) -> QWidget* {
    return new CFormRUpper(parent, session);
  };
  makers.settings = [](QWidget* parent, CropSession& session) -> QWidget* {
    return new CFormRMiddle(parent, session);
  };
  makers.preview = [](QWidget* parent, CropSession& session) -> QWidget* {
    return new CFormRLower(parent, session);
  };
  return makers;
}

}  // namespace trimlet
