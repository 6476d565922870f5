#pragma once
// Form1 on the screen: draws the session's MainWindowView and forwards every
// click, the 300 ms clock and resizes to the session. It decides nothing.
#include "core/shell/main_window_session.h"
#include "core/view/accessible_texts.h"
#include "core/view/picture_crosshair.h"
#include "ui/twips.h"

#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QProgressBar;
class QFrame;

namespace kx::ui {

class ShapeWidget;
class CrosshairOverlay;

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(shell::MainWindowSession& session, TwipsScale scale);

    // Draws the whole current view; every forwarded event ends with it, so
    // a widget the person changed shows the session's state again.
    void render();
    // Timer1: the session's tick, then only the controls whose view changed.
    void clockTick();
    // The open matching window's timer: the session takes the time it has
    // counted down to, then only what changed is drawn, as at a clock tick.
    void matchingTimeLeft(float seconds);

    // The running copy's answer to a later copy: comes to the front while it
    // shows its start caption.
    bool comeToFrontIfIdle();

    // Where the media port plays video: over Picture1, at its size.
    QWidget* videoHost();

    static constexpr int clockIntervalMs = 300;
    static constexpr int countUpIntervalMs = 70;

signals:
    // A rule of the session has ended the program.
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTaskPanel();
    void buildWindowControls();
    void buildStatusBar();
    void connectButtons();
    void connectAnswerControls();
    // Events of the answer controls that Qt gives no signal for; true when
    // the event is used up.
    bool forwardStatusPanelClick(QObject* watched, QEvent* event);
    bool forwardOptionEvent(QObject* watched, QEvent* event);
    bool forwardPictureEvent(QObject* watched, QEvent* event);
    bool forwardTextBoxEvent(QObject* watched, QEvent* event);
    // Arrow keys and Space on the picture of a points or click task.
    bool forwardCrosshairKey(QObject* watched, QEvent* event);
    // Screen-reader names, descriptions and values from the view.
    // Only the texts whose view data differs from `before`, or all of them.
    void renderAccessibility(const view::MainWindowView* before);
    void renderCrosshair(const view::AccessibleText& picture);
    void applyFocus();
    void orderTabs();
    // Draws the controls that differ from `before`, or all of them when
    // there is no `before`.
    void draw(const view::MainWindowView* before);
    void drawChanges();
    void renderWindow(const view::MainWindowView* before);
    void renderTaskPanel(const view::MainWindowView* before);
    void renderOptions(const view::MainWindowView* before);
    void renderWindowControls(const view::MainWindowView* before);
    void renderStatusBar();
    // Sizes the inside and places the frame there, the frame the window
    // manager has put around the window kept inside the screen's free area.
    void placeFramed(QPoint frameTopLeft, QSize inside);
    // Fits the window again once the window manager has framed it anew.
    void refitWhenFramed();
    // Timer2 runs only while the mark counts up.
    void runCountUpWhileCounting();

    shell::MainWindowSession& session;
    TwipsScale scale;
    QWidget* surface = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Picture1 = nullptr;
    ShapeWidget* Shape1 = nullptr;
    std::array<QRadioButton*, view::optionCount> Opt{};
    std::array<QCheckBox*, view::optionCount> Ch{};
    std::array<QLabel*, view::optionCount> L{};
    QLineEdit* Text1 = nullptr;
    std::array<QLabel*, view::optionCount> Picture2{};
    std::array<QLabel*, view::greenMarkerCount> Picture3{};
    std::array<QLabel*, view::optionCount> Picture4{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* ComPrev = nullptr;
    QPushButton* ComNext = nullptr;
    QPushButton* Command23 = nullptr;
    QWidget* MMControlCDPlayer = nullptr;
    std::array<QLabel*, view::statusPanelCount> panels{};
    QProgressBar* ProgressBar1 = nullptr;
    std::array<ShapeWidget*, view::resultBarParts> Shape{};
    QLabel* Label2 = nullptr;
    CrosshairOverlay* crosshair = nullptr;
    view::PictureCrosshair crosshairPlace;
    QString renderedText1;
    int renderedFocusRequests = 0;
    // The Tab order last set: the controls in the order they are shown.
    std::vector<QWidget*> tabOrder;
    // A double click ends with a second release, which is no click.
    QObject* releaseEndingDoubleClick = nullptr;
    std::optional<view::Rect> renderedPlace;
    std::optional<view::Rect> renderedStatusPlace;
    QMargins fittedFrame;         // the frame margins the window was last fitted with
    bool busyCursorShown = false; // the wait cursor is set for the view's busy flag
    bool endAnnounced = false;
    // The view as last drawn; empty until the first drawing.
    std::optional<view::MainWindowView> drawn;
    QTimer Timer1;
    QTimer Timer2;
};

} // namespace kx::ui
