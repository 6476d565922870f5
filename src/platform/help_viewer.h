#pragma once
// The help files of the program's folder opened by the system's viewer; when
// the file is missing or no viewer takes it, the program's own help.
#include "core/ports/help.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace kx::platform {

// The help file of that name in the program's folder, or an empty string.
// Letter case does not count: the program asks for "help.chm" and
// "Help.chm", which are one file where the help files were made.
QString findHelpFile(const QString& programFolder, const QString& fileName);

class HelpViewer final : public ports::Help {
public:
    using OwnHelp = std::function<void(const QString& fileName, int topic)>;
    using Opener = std::function<bool(const QUrl&)>;

    // opener: QDesktopServices::openUrl unless given.
    HelpViewer(QString programFolder, OwnHelp ownHelp, Opener opener = {});

    void show(const QString& fileName, int topic) override;

private:
    QString programFolder;
    OwnHelp ownHelp;
    Opener opener;
};

} // namespace kx::platform
