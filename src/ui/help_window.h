#pragma once
// The program's own help: pages in Russian and Ukrainian in a window of their
// own, shown when the help file is not in the program's folder. The window
// stays open beside the test and does not block it.
#include "core/ports/help.h"
#include "platform/help_viewer.h"

#include <QWidget>
#include <memory>

class QTextBrowser;

namespace kx::ui {

class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    // Topics as the status bar's help panel numbers them: 0 start page,
    // 1 single choice, 2 multiple choice, 3 free text, 4 picture click,
    // 5 picture points, 6 ordering. Others show the start page.
    static constexpr int topicCount = 7;
    // The page a help file's topic stands for: "Help.chm", which the test
    // information screen opens, has the page about that screen.
    static QString pageOf(const QString& fileName, int topic, bool ukrainian);

    explicit HelpWindow(bool ukrainian, QWidget* parent = nullptr);
    void showPage(const QString& fileName, int topic);
    int topic() const { return currentTopic; }
    QUrl page() const;

private:
    QTextBrowser* browser = nullptr;
    bool ukrainian = false;
    int currentTopic = -1;
};

// The help port of the program: the named file by the system's viewer, else
// the program's own help window (made on first use).
class ProgramHelp final : public ports::Help {
public:
    ProgramHelp(const QString& programFolder, bool ukrainian);
    ~ProgramHelp() override;
    ProgramHelp(const ProgramHelp&) = delete;
    ProgramHelp& operator=(const ProgramHelp&) = delete;

    void show(const QString& fileName, int topic) override;
    // The own help window, nullptr until it was needed.
    HelpWindow* window() const { return ownWindow.get(); }

private:
    void showOwnHelp(const QString& fileName, int topic);

    std::unique_ptr<HelpWindow> ownWindow;
    bool ukrainian = false;
    platform::HelpViewer viewer;
};

} // namespace kx::ui
