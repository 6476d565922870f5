// kxtool: pack, unpack, check and show. See docs/authoring.md.
#include "commands.h"
#include "texts.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    kx::kxtool::installTranslation(app);
    return kx::kxtool::runCommand(QCoreApplication::arguments().mid(1));
}
