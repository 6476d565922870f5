/*
 * Shows the program's own help pages. pageOf maps a help file name and topic to a resource URL in
 * the "uk" or "ru" folder. HelpWindow shows that page in a text browser and brings itself to the
 * front. ProgramHelp sends each request to the platform viewer and gives it a callback that
 * creates the window on first use and reuses it afterwards.
 */
#include "ui/help_window.h"

#include "ui/screen_fit.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kx::ui {

// "Help.chm" ignores the topic. Any other name uses the topic, and one out of range (-1 or 9)
// gives topic0.html.
QString HelpWindow::pageOf(const QString& fileName, int topic, bool ukrainian) {
    const QString folder = ukrainian ? QStringLiteral("uk") : QStringLiteral("ru");
    if (fileName == u"Help.chm")
        return QStringLiteral("qrc:/help/%1/info.html").arg(folder);
    if (topic < 0 || topic >= topicCount)
        topic = 0;
    return QStringLiteral("qrc:/help/%1/topic%2.html").arg(folder).arg(topic);
}

HelpWindow::HelpWindow(bool ukrainian, QWidget* parent)
    : QWidget(parent, Qt::Window), ukrainian(ukrainian) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(ukrainian ? QStringLiteral("Довідка Контролікс")
                             : QStringLiteral("Справка Контроликс"));
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Large enough for a whole page: while a message box is open the window
    // shows but does not scroll.
    resizeToFit(*this, QSize(640, 600));
}

void HelpWindow::showPage(const QString& fileName, int topic) {
    // Clamped the same way as in pageOf, so topic() names the topic page that was asked for; for
    // "Help.chm" it still records that topic while the info page shows.
    currentTopic = (topic < 0 || topic >= topicCount) ? 0 : topic;
    // The page is set before show(), so the window never appears with the previous page.
    browser->setSource(QUrl(pageOf(fileName, topic, ukrainian)));
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::page() const {
    return browser->source();
}

// The callback reads ukrainian and ownWindow, both declared before viewer and so initialised
// before it is built.
ProgramHelp::ProgramHelp(const QString& programFolder, bool ukrainian)
    : ukrainian(ukrainian), viewer(programFolder, [this](const QString& fileName, int topic) {
          showOwnHelp(fileName, topic);
      }) {}

ProgramHelp::~ProgramHelp() = default;

void ProgramHelp::show(const QString& fileName, int topic) {
    viewer.show(fileName, topic);
}

void ProgramHelp::showOwnHelp(const QString& fileName, int topic) {
    // Made without a parent: a top-level window owned by ownWindow and destroyed with this object.
    if (!ownWindow)
        ownWindow = std::make_unique<HelpWindow>(ukrainian);
    ownWindow->showPage(fileName, topic);
}

} // namespace kx::ui
