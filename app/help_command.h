#pragma once
// The help command: the page "kivo.htm" in the folder "help", opened with
// the desktop's handler for local files (F1, Help > Contents).
//
// The page is looked for where app/model/help_lookup.h says: under the
// folder the program was started from, beside the program (which is also
// where the build puts it), in an install tree relative to the program, in
// the build tree and under the install prefix the program was built for.
// When no page exists the user is told so; when the desktop has no handler
// that opens it, the user is told where the page is, so it can be opened by
// hand.

#include <QString>
#include <QStringList>

#include <functional>

#include "app/model/help_lookup.h"

class QUrl;

namespace trimlet {

// The places of this program: its start-up folder, its own folder, and the
// build and install locations it was built with.
HelpPlaces programHelpPlaces();

// The candidates in the order they are tried, with this program's build and
// install locations.
QStringList helpPageCandidates(const QString& startupFolder, const QString& programFolder);
// The first candidate that is a file, or "" when none is.
QString findHelpPage(const QString& startupFolder, const QString& programFolder);

// Opens the help page of these places with `open` (the desktop's handler
// when not given), which says whether it opened it.
using UrlOpener = std::function<bool(const QUrl&)>;
void OpenHelpPage(const HelpPlaces& places, const UrlOpener& open = {});
// Opens the help page of this program.
void OpenHelpContents();

// Shown when there is no help page to open.
extern const char* const kHelpMissingMessage;
// Shown when no handler opened the page; "%1" is its path.
extern const char* const kHelpNotOpenedMessage;

}  // namespace trimlet
