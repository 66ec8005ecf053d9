#pragma once
// The program's message boxes, through one replaceable function so that the
// tests can record and answer them.
//
//   ShowMessage(text)   caption "Trimlet", OK, exclamation icon.
//   ShowError(text)     caption "Error" (the bitmap reader's failures).
//   AskYesNo(text)      caption "Trimlet", Yes and No, exclamation icon.
//   AskOkCancel(text)   caption "Trimlet", OK and Cancel, exclamation icon.
//   ShowReport(kind, text, details)  caption "Trimlet", OK, the information
//                       or warning icon (kInformation, kWarning), and the
//                       details in an area that can be shown and copied
//                       (none when empty).

#include <QString>

#include <functional>

namespace trimlet {

enum class MessageKind { kMessage, kError, kYesNo, kOkCancel, kInformation, kWarning };

// Returns true for "Yes" (and for OK).
using MessageHandler =
    std::function<bool(MessageKind kind, const QString& caption, const QString& text)>;
// The same with the details of a report (empty for the other kinds).
using DetailedMessageHandler = std::function<bool(MessageKind kind, const QString& caption,
                                                  const QString& text, const QString& details)>;

void ShowMessage(const QString& text);
void ShowError(const QString& text);
bool AskYesNo(const QString& text);
bool AskOkCancel(const QString& text);
void ShowReport(MessageKind kind, const QString& text, const QString& details);

// Replaces the message boxes (tests); an empty handler restores them.
void SetMessageHandler(MessageHandler handler);
void SetDetailedMessageHandler(DetailedMessageHandler handler);

}  // namespace trimlet
