#include "platform/help_viewer.h"

#include <QDesktopServices>
#include <QDir>

namespace kx::platform {

QString findHelpFile(const QString& programFolder, const QString& fileName) {
    if (programFolder.isEmpty())
        return {};
    const QDir folder(programFolder);
    const QStringList names = folder.entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return {};
}

HelpViewer::HelpViewer(QString programFolder, OwnHelp ownHelp, Opener opener)
    : programFolder(std::move(programFolder)), ownHelp(std::move(ownHelp)),
      opener(opener ? std::move(opener) : Opener(&QDesktopServices::openUrl)) {}

void HelpViewer::show(const QString& fileName, int topic) {
    const QString path = findHelpFile(programFolder, fileName);
    // The system's viewer opens the file at its start page: topics of a
    // compiled help file cannot be named through it.
    if (!path.isEmpty() && opener(QUrl::fromLocalFile(path)))
        return;
    if (ownHelp)
        ownHelp(fileName, topic);
}

} // namespace kx::platform
