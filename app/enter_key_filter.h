#pragma once
// The frame's Enter rule: every press and every release of Enter (either
// Return or the keypad's Enter) anywhere in the frame gathers the settings
// panel and applies the snapshot to the session's pipeline, so a setting
// typed into the panel takes effect at once.
// The key is not consumed: it goes on to the widget that has the focus.
//
// The filter watches the frame's own window, where every key of the frame
// arrives once before it reaches a widget; keys of other windows (dialogs,
// an open menu) are not the frame's.

#include <QObject>

class QWidget;

namespace trimlet {

class CropSession;

class EnterKeyFilter : public QObject {
 public:
  // Installs itself on the application; `frame` is its parent.
  EnterKeyFilter(QWidget* frame, CropSession& session);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* frame_;
  CropSession& session_;
};

}  // namespace trimlet
