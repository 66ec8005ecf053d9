// The number fields' keys and wheel (see field_stepper.h).
#include "settings/panel/field_stepper.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace trimlet {

namespace {

constexpr int kNotch = 120;  // a wheel notch in eighths of a degree
constexpr int kPageSteps = 10;

int keySteps(int key) {
  switch (key) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Down: return -1;
    case Qt::Key_PageUp: return kPageSteps;
    case Qt::Key_PageDown: return -kPageSteps;
    default: return 0;
  }
}

}  // namespace

CFieldStepper::CFieldStepper(QObject* parent, std::function<void(int, int)> stepped)
    : QObject(parent), stepped_(std::move(stepped)) {}

void CFieldStepper::watch(QObject* field) { field->installEventFilter(this); }

bool CFieldStepper::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QWidget*>(watched);
  // A disabled field or a watched object that is not a widget gets its events untouched, so keys
  // and wheel act as usual there.
  if (field == nullptr || !field->isEnabled()) return QObject::eventFilter(watched, event);
  // A field whose object name is not a number steps as id 0.
  const int id = field->objectName().toInt();
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier but the keypad's cancels the step, so Shift+Up and the like reach the field,
    // while the keypad's arrows still step.
    const int steps = key->modifiers() & ~Qt::KeypadModifier ? 0 : keySteps(key->key());
    if (steps == 0) return QObject::eventFilter(watched, event);
    stepped_(id, steps);
    return true;
  }
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    // A horizontal turn counts only when there is no vertical one.
    wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
    // Division truncates toward zero, so the rest keeps its sign: a rest of 200 gives one step and
    // leaves 80, -200 gives -1 and leaves -80.
    const int steps = wheelRest_ / kNotch;
    wheelRest_ -= steps * kNotch;
    if (steps != 0) stepped_(id, steps);
    // The wheel event is consumed even below a notch.
    wheel->accept();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace trimlet
