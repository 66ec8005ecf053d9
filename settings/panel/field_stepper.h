#pragma once
// CFieldStepper: the Up, Down, Page Up and Page Down keys and the mouse
// wheel on the number fields it watches (an event filter on each), handed
// to the panel as steps: +1 / -1 a key or a wheel notch, +10 / -10 a page
// key. A fine wheel (a touchpad) adds its movement up until it makes a
// notch. The keys and the wheel do nothing else there, so the panel does
// not scroll under a field the wheel is stepping.

#include <QObject>

#include <functional>

namespace trimlet {

class CFieldStepper : public QObject {
 public:
  // `stepped(id, steps)`, id being the field's object name as a number.
  CFieldStepper(QObject* parent, std::function<void(int id, int steps)> stepped);

  void watch(QObject* field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int, int)> stepped_;
  int wheelRest_ = 0;  // the part of a notch a fine wheel has turned
};

}  // namespace trimlet
