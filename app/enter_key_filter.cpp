// The frame's Enter rule (see enter_key_filter.h).
#include "app/enter_key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "pipeline/crop_session.h"

namespace trimlet {

EnterKeyFilter::EnterKeyFilter(QWidget* frame, CropSession& session)
    : QObject(frame), frame_(frame), session_(session) {
  // Installed on the whole application, so the filter also sees key events sent to the frame's
  // QWindow, not only those sent to widgets.
  qApp->installEventFilter(this);
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // While a popup such as a menu or a combo list is open, Enter belongs to the popup, so the panel
  // is not applied.
  if (watched != frame_->windowHandle() || QApplication::activePopupWidget() != nullptr) {
    return false;
  }
  // Both the press and the release reach this point, so one keystroke applies the panel twice.
  session_.applyPanel();
  return false;
}

}  // namespace trimlet
