// The help command (see help_command.h).
#include "app/help_command.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/base/kivo_app.h"
#include "app/base/message_box.h"

#ifndef TRIMLET_INSTALL_DATADIR
// These are defaults for a build that sets no locations: the install data folder falls back to the
// /usr/local prefix, and an empty build help page makes helpPageCandidates skip that candidate.
#define TRIMLET_INSTALL_DATADIR "/usr/local/share/trimlet"
#endif
#ifndef TRIMLET_BUILD_HELP_PAGE
#define TRIMLET_BUILD_HELP_PAGE ""
#endif

namespace trimlet {

const char* const kHelpMissingMessage = "The help file help/kivo.htm could not be found.";
const char* const kHelpNotOpenedMessage =
    "No web browser could open the help page. You can open it yourself; it is at:\n\n%1";

namespace {

// This is the existence test handed to findHelpPage. Only a regular file counts, so a folder named
// kivo.htm is passed over.
bool isFile(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }

HelpPlaces placesOf(const QString& startupFolder, const QString& programFolder) {
  HelpPlaces places;
  places.startupFolder = startupFolder.toStdString();
  places.programFolder = programFolder.toStdString();
  places.buildHelpPage = TRIMLET_BUILD_HELP_PAGE;
  places.installDataDir = TRIMLET_INSTALL_DATADIR;
  return places;
}

}  // namespace

HelpPlaces programHelpPlaces() {
  // StartupFolder is the working directory that InitInstance records before it calls
  // QDir::setCurrent, so a later change of the current folder does not move this candidate.
  return placesOf(theApp().StartupFolder, QCoreApplication::applicationDirPath());
}

QStringList helpPageCandidates(const QString& startupFolder, const QString& programFolder) {
  QStringList candidates;
  for (const std::string& path : helpPageCandidates(placesOf(startupFolder, programFolder)))
    candidates << QString::fromStdString(path);
  return candidates;
}

QString findHelpPage(const QString& startupFolder, const QString& programFolder) {
  return QString::fromStdString(findHelpPage(placesOf(startupFolder, programFolder), isFile));
}

void OpenHelpPage(const HelpPlaces& places, const UrlOpener& open) {
  const QString page = QString::fromStdString(findHelpPage(places, isFile));
  if (page.isEmpty()) {
    ShowMessage(QString::fromLatin1(kHelpMissingMessage));
    return;
  }
  // The page is made absolute before it becomes a file URL, so a relative candidate still names
  // the right file, and the message below shows that same absolute path.
  const QString absolute = QFileInfo(page).absoluteFilePath();
  const QUrl url = QUrl::fromLocalFile(absolute);
  // An empty opener falls back to the desktop's handler. A test can pass its own opener to see the
  // URL and choose whether opening succeeds.
  const bool opened = open ? open(url) : QDesktopServices::openUrl(url);
  if (!opened) {
    ShowMessage(QString::fromLatin1(kHelpNotOpenedMessage).arg(QDir::toNativeSeparators(absolute)));
  }
}

void OpenHelpContents() { OpenHelpPage(programHelpPlaces()); }

}  // namespace trimlet
