#pragma once
// The spelling window: the misspelt word in its sentence, the suggestions,
// and the buttons that hand the person's choice to the core's walk. Enter
// takes the default button, Escape closes, Tab reaches everything.
#include "core/ports/spelling.h"
#include "core/spelling/spelling_texts.h"
#include "core/spelling/spelling_walk.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::ui {

class SpellingDialog final : public QDialog {
    Q_OBJECT

public:
    SpellingDialog(spelling::SpellingWalk& walk, const spelling::SpellingTexts& texts,
                   QWidget* parent = nullptr);

    void reject() override; // Escape and the title bar's close: the walk ends

private:
    void showStop();
    void act(const std::function<void(spelling::SpellingWalk&, const QString&)>& step);

    spelling::SpellingWalk& walk;
    spelling::SpellingTexts texts;
    QLabel* sentence = nullptr;
    QLineEdit* replacement = nullptr;
    QListWidget* suggestions = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    QPushButton* skipButton = nullptr;
    QPushButton* skipAllButton = nullptr;
    QPushButton* closeButton = nullptr;
};

// The spelling window port: a modal SpellingDialog over the given window.
// beforeShow lets the main window draw its checking caption first.
class QtSpellingWindow final : public ports::SpellingWindow {
public:
    explicit QtSpellingWindow(std::function<void()> beforeShow = {});
    void setParentWindow(QWidget* parent) { parentWindow = parent; }
    void run(spelling::SpellingWalk& walk, const spelling::SpellingTexts& texts) override;

private:
    std::function<void()> beforeShow;
    QWidget* parentWindow = nullptr;
};

} // namespace kx::ui
