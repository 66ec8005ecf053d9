/*
 * Routes every message box of the program through one function, `show`, which either passes the
 * call to a handler installed by the tests or builds a QMessageBox owned by the active window. The
 * public wrappers only fix the caption and the kind, and the kind then picks the buttons, the icon
 * and the meaning of the returned bool. The installed handler is held in one static slot that both
 * setters overwrite.
 */
#include "app/base/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace trimlet {

namespace {

// A function-local static is built on first use, so setting a handler before any other static is
// ready still works.
DetailedMessageHandler& handler() {
  static DetailedMessageHandler h;
  return h;
}

bool show(MessageKind kind, const QString& caption, const QString& text,
          const QString& details = QString()) {
  // An installed handler takes every kind, and no box is shown; its answer is returned as it
  // stands.
  if (handler()) return handler()(kind, caption, text, details);
  QWidget* owner = QApplication::activeWindow();
  if (kind == MessageKind::kYesNo)
    return QMessageBox::warning(owner, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  if (kind == MessageKind::kOkCancel)
    return QMessageBox::warning(owner, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
  // Only reports get an icon of their own and the details area; the other kinds ignore `details`.
  if (kind == MessageKind::kInformation || kind == MessageKind::kWarning) {
    QMessageBox box(kind == MessageKind::kWarning ? QMessageBox::Warning : QMessageBox::Information,
                    caption, text, QMessageBox::Ok, owner);
    box.setAccessibleName(caption);
    // The details area is read-only text: it can be selected and copied.
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
    return true;
  }
  // kMessage and kError end here, with the warning icon and OK only; they always return true.
  QMessageBox::warning(owner, caption, text, QMessageBox::Ok);
  return true;
}

}  // namespace

void ShowMessage(const QString& text) { show(MessageKind::kMessage, "Trimlet", text); }
void ShowError(const QString& text) { show(MessageKind::kError, "Error", text); }
bool AskYesNo(const QString& text) { return show(MessageKind::kYesNo, "Trimlet", text); }
bool AskOkCancel(const QString& text) { return show(MessageKind::kOkCancel, "Trimlet", text); }
void ShowReport(MessageKind kind, const QString& text, const QString& details) {
  show(kind, "Trimlet", text, details);
}
void SetDetailedMessageHandler(DetailedMessageHandler h) { handler() = std::move(h); }
void SetMessageHandler(MessageHandler h) {
  // An empty handler clears the slot, so the real boxes come back.
  if (!h) {
    handler() = nullptr;
    return;
  }
  // The three-argument handler is wrapped so the slot keeps one signature; the report's details
  // are dropped.
  handler() = [h = std::move(h)](MessageKind kind, const QString& caption, const QString& text,
                                 const QString&) { return h(kind, caption, text); };
}

}  // namespace trimlet
