// kxtool: pack, unpack, check and show. See docs/authoring.md.
#include "commands.h"
#include "texts.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv) {
    // Past a file size limit a write then fails with its error, which is
    // reported, instead of the signal ending the tool with no word.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    kx::kxtool::installTranslation(app);
    return kx::kxtool::runCommand(QCoreApplication::arguments().mid(1));
}
