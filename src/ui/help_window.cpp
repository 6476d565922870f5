#include "ui/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kx::ui {

QString HelpWindow::pageOf(int topic) {
    if (topic < 0 || topic >= topicCount)
        topic = 0;
    return QStringLiteral("qrc:/help/topic%1.html").arg(topic);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Справка Контроликс"));
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Large enough for a whole page: while a message box is open the window
    // shows but does not scroll.
    resize(640, 600);
}

void HelpWindow::showTopic(int topic) {
    currentTopic = (topic < 0 || topic >= topicCount) ? 0 : topic;
    browser->setSource(QUrl(pageOf(currentTopic)));
    show();
    raise();
    activateWindow();
}

ProgramHelp::ProgramHelp(const QString& programFolder)
    : viewer(programFolder, [this](int topic) { showOwnHelp(topic); }) {}

ProgramHelp::~ProgramHelp() = default;

void ProgramHelp::show(const QString& fileName, int topic) {
    viewer.show(fileName, topic);
}

void ProgramHelp::showOwnHelp(int topic) {
    if (!ownWindow)
        ownWindow = std::make_unique<HelpWindow>();
    ownWindow->showTopic(topic);
}

} // namespace kx::ui
