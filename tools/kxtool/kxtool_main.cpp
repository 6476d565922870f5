// kxtool: pack, unpack, check and show. See docs/authoring.md.
#include "commands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kx::kxtool::runCommand(QCoreApplication::arguments().mid(1));
}
