/*
 * Builds the small modal windows the tasks show: a feedback window that closes itself after a
 * while, a congratulation with drawn medals, and an animation window that plays a clip, plus the
 * port that opens them and the matching dialog. SmallWindow places children in twips through the
 * screen's scale, paints a white or picture background, and widens itself to its title and
 * children once they are placed. Every port call first runs the before-opening hook, picks a
 * parent, builds the window on the stack and runs it modally until it is left.
 */
#include "ui/qt_modal_windows.h"

#include "ui/matching_dialog.h"
#include "ui/media_module.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace kx::ui {
namespace {

// The core writes line breaks as CR LF; a label breaks at LF alone.
QString shown(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFont sansSerif(double pointSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

// Without a parent the primary screen sets the scale.
TwipsScale scaleOf(QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return TwipsScale::of(screen);
}

} // namespace

// --- SmallWindow --------------------------------------------------------------

SmallWindow::SmallWindow(QWidget* parent, const TwipsScale& scale, int widthTwips, int heightTwips)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), scale(scale) {
    setModal(true);
    // The design size in twips; fitContents may grow it later but never shrinks it.
    setFixedSize(scale.toPixelsX(widthTwips), scale.toPixelsY(heightTwips));
}

QLabel* SmallWindow::addLabel(int left, int top, int width, int height) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    // Labels wrap inside their given box and show plain text, so markup characters in a task's
    // text appear as they are.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(scale.toPixels({left, top, width, height}));
    return label;
}

// The largest of the design size, the title's width and the children's extent wins. Example:
// design width 221 px, title 300 px and children ending at x 210 give 300.
void SmallWindow::fitContents() {
    int width = titleWidth(windowTitle());
    // A very long title is cut rather than pushing the window off the screen.
    if (const QScreen* where = screen())
        width = std::min(width, where->availableGeometry().width());
    // The design places frmSplash's label a little below the window's bottom.
    const QRect children = childrenRect();
    // The +1 is needed because QRect's right and bottom are the last pixel inside, not the edge
    // past it.
    setFixedSize(std::max({this->width(), width, children.right() + 1}),
                 std::max(height(), children.bottom() + 1));
}

QPushButton* SmallWindow::addButton(const QString& caption, int left, int top, int width,
                                    int height) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(scale.toPixels({left, top, width, height}));
    return button;
}

void SmallWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // White goes down first, so with no picture, or a picture smaller than the window, the rest
    // stays white.
    painter.fillRect(rect(), Qt::white);
    if (!background.isNull())
        painter.drawPixmap(0, 0, background);
}

// --- frmSplash ----------------------------------------------------------------

FeedbackWindow::FeedbackWindow(const ports::FeedbackRequest& request, QWidget* parent)
    : SmallWindow(parent, scaleOf(parent), 3315, 2625) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(request.caption);
    if (!request.picturePath.isEmpty())
        background.load(request.picturePath);
    QLabel* Label1 = addLabel(120, 2280, 3135, 375);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(shown(request.label));
    setTextColour(*Label1, QColor(0, 0, 192));
    QPushButton* ok = addButton(QStringLiteral("OK"), 2760, 2160, 495, 375);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true); // Enter; Esc closes every dialog
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    fitContents();
}

// The window's top edge is moved to the middle of the screen's full geometry, not the usable area,
// keeping its x; keepOnScreen runs after that move.
void FeedbackWindow::showEvent(QShowEvent* event) {
    SmallWindow::showEvent(event);
    if (const QScreen* where = screen()) {
        const QRect area = where->geometry();
        move(x(), area.top() + area.height() / 2);
    }
    keepOnScreen(*this);
    // A one-shot accept is armed on each show; it is tied to this window, so it never fires after
    // the window is gone if OK closed it first.
    QTimer::singleShot(closeAfterMs, this, &QDialog::accept);
}

// --- frmGold ------------------------------------------------------------------

CongratulationWindow::CongratulationWindow(const ports::CongratulationRequest& request,
                                           QWidget* parent)
    : SmallWindow(parent, scaleOf(parent), 4680, 4260) {
    setObjectName(QStringLiteral("frmGold"));
    setWindowTitle(request.caption);
    QLabel* Label1 = addLabel(2040, 1200, 2535, 1935);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(shown(request.label));
    Label1->setFont(sansSerif(12, true));
    setTextColour(*Label1, QColor(192, 0, 192));
    QPushButton* ok = addButton(QStringLiteral("ОК"), 2880, 3480, 1095, 375);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    fitContents();
}

// Two gold medals on ribbons at the left, in place of a picture file.
void CongratulationWindow::paintEvent(QPaintEvent* event) {
    // The base paint comes first so the medals lie over the white background.
    SmallWindow::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ribbons[] = {QColor(200, 30, 40), QColor(30, 70, 170)};
    const int centresX[] = {700, 1500};
    const int centresY[] = {2300, 2700};
    // Each ribbon starts at 300 twips and narrows from the full radius at the top to half of it at
    // the medal's centre; radius is scaled along x only, so the discs stay round.
    for (int i = 0; i < 2; ++i) {
        const QPoint centre(scale.toPixelsX(centresX[i]), scale.toPixelsY(centresY[i]));
        const int radius = scale.toPixelsX(420);
        QPainterPath ribbon;
        ribbon.moveTo(centre.x() - radius / 2, scale.toPixelsY(300));
        ribbon.lineTo(centre.x() + radius / 2, scale.toPixelsY(300));
        ribbon.lineTo(centre.x() + radius / 4, centre.y());
        ribbon.lineTo(centre.x() - radius / 4, centre.y());
        ribbon.closeSubpath();
        painter.fillPath(ribbon, ribbons[i]);
        painter.setPen(QPen(QColor(150, 110, 0), 2));
        painter.setBrush(QColor(230, 180, 30));
        // The outer disc is drawn after the ribbon and covers its lower end; the lighter inner
        // disc has two thirds of the radius.
        painter.drawEllipse(centre, radius, radius);
        painter.setBrush(QColor(250, 215, 80));
        painter.drawEllipse(centre, radius * 2 / 3, radius * 2 / 3);
    }
}

// --- frmAvi -------------------------------------------------------------------

AnimationWindow::AnimationWindow(const ports::AnimationRequest& request, QWidget* parent)
    : SmallWindow(parent, scaleOf(parent), 6975, 4725), clipPath(request.clipPath) {
    setObjectName(QStringLiteral("frmAvi"));
    setWindowTitle(request.caption);
    const QRect picture = scale.toPixels({0, 0, 3615, 4695});
    // The media library is loaded only for a clip file that exists; otherwise, or when the library
    // cannot load, a plain empty widget takes the picture's place.
    MediaModule* media =
        !clipPath.isEmpty() && QFileInfo::exists(clipPath) ? mediaModule() : nullptr;
    if (media != nullptr) {
        clip = media->makeClip(this, clipPath);
        // The view belongs to this window, the parent the clip was made for; clip itself is kept
        // for play and stop.
        Picture1 = clip->view();
    } else {
        Picture1 = new QWidget(this);
    }
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(picture);

    auto* Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(sansSerif(8.25, true));
    setTextColour(*Label1, QColor(0, 0, 128));
    Label1->setText(shown(request.label));
    // Placed by its top-left corner only; adjustSize then fits it to its text, which does not wrap
    // since word wrap stays off.
    Label1->move(scale.toPixelsX(3720), scale.toPixelsY(1620));
    Label1->adjustSize();

    okButton = addButton(QStringLiteral("OK"), 5040, 4200, 615, 375);
    okButton->setObjectName(QStringLiteral("Command1"));
    // Enter does not press OK even while tick gives it focus; a click or Space does.
    okButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    Timer1->setInterval(tickMs);
    connect(Timer1, &QTimer::timeout, this, &AnimationWindow::tick);
    fitContents();
}

AnimationWindow::~AnimationWindow() {
    // Stops the clip before it and its view are torn down with the window.
    stopClip();
}

void AnimationWindow::showEvent(QShowEvent* event) {
    SmallWindow::showEvent(event);
    if (const QScreen* where = screen()) {
        const QRect area = where->availableGeometry();
        // Centred in the usable area, unlike the feedback window, which uses the full geometry.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // The timer restarts on each show; its first tick, one interval later, starts the clip.
    Timer1->start();
}

// ticks stops counting at 5, so ticks == 1 holds on the first tick only and the clip plays once.
// Each tick, the fifth included, moves focus to OK, and the fifth stops the timer.
void AnimationWindow::tick() {
    if (ticks < 5)
        ++ticks;
    okButton->setFocus();
    // The clip is played once, from the first tick.
    if (ticks == 1 && clip)
        clip->play();
    if (ticks >= 5)
        Timer1->stop();
}

void AnimationWindow::stopClip() {
    if (clip)
        clip->stop();
}

void AnimationWindow::done(int result) {
    // Every way of leaving the window, OK or Esc alike, passes through done, so ticking and
    // playback end before exec returns.
    Timer1->stop();
    stopClip();
    SmallWindow::done(result);
}

// --- The port -----------------------------------------------------------------

QtModalWindows::QtModalWindows(ports::Random& random, std::function<void(float)> onTimeLeft)
    : random(random), onTimeLeft(std::move(onTimeLeft)) {}

QWidget* QtModalWindows::parentOfWindows() const {
    // The hook runs on every open, before the parent is picked.
    if (beforeOpening)
        beforeOpening();
    // A set parentWindow wins; otherwise the active window, which may be null, gives a top-level
    // window scaled to the primary screen.
    return parentWindow != nullptr ? parentWindow : QApplication::activeWindow();
}

void QtModalWindows::showFeedback(const ports::FeedbackRequest& request) {
    // The window lives only for this one exec, so its timers and clip end when the call returns.
    FeedbackWindow window(request, parentOfWindows());
    window.exec();
}

void QtModalWindows::showCongratulation(const ports::CongratulationRequest& request) {
    CongratulationWindow window(request, parentOfWindows());
    window.exec();
}

void QtModalWindows::showAnimation(const ports::AnimationRequest& request) {
    AnimationWindow window(request, parentOfWindows());
    window.exec();
}

ports::MatchingOutcome QtModalWindows::runMatching(const ports::MatchingInput& input) {
    // The random source and time callback this port was made with go to every matching task.
    return MatchingDialog::ask(input, random, parentOfWindows(), onTimeLeft);
}

} // namespace kx::ui
