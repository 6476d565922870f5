// The focus mark under the application's style: every kind of control that
// takes the keyboard focus shows a frame that stands out from its own
// background, light or dark, and shows none without the focus.
#include "core/view/focus_mark.h"
#include "ui/answer_buttons.h"
#include "ui/app_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kx;

namespace {

using Maker = std::function<QWidget*(QWidget*)>;

view::Rgb rgbOf(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// Pixels that differ between the two images and stand out from the
// background by the mark's least contrast.
int markPixels(const QImage& focused, const QImage& unfocused, const QColor& background) {
    const view::Rgb back{background.red(), background.green(), background.blue()};
    int count = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QRgb pixel = focused.pixel(x, y);
            if (pixel != unfocused.pixel(x, y) &&
                view::contrastRatio(rgbOf(pixel), back) >= view::focusMarkContrast)
                ++count;
        }
    }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Maker)

class TestFocusMark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::installAppStyle(); }
    void everyControlShowsAMarkThatStandsOut_data();
    void everyControlShowsAMarkThatStandsOut();
};

void TestFocusMark::everyControlShowsAMarkThatStandsOut_data() {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QColor>("background");
    const std::pair<const char*, Maker> makers[] = {
        {"push button", [](QWidget* p) { return new QPushButton(QStringLiteral("Отмена"), p); }},
        {"option button",
         [](QWidget* p) { return new ui::OptionButton(QStringLiteral("Париж"), p); }},
        {"option box", [](QWidget* p) { return new ui::OptionBox(QStringLiteral("Берлин"), p); }},
        {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Рим"), p); }},
        {"radio button", [](QWidget* p) { return new QRadioButton(QStringLiteral("Мадрид"), p); }},
        {"text field", [](QWidget* p) { return new QLineEdit(QStringLiteral("Лондон"), p); }},
        {"list item",
         [](QWidget* p) {
             auto* list = new QListWidget(p);
             list->addItems({QStringLiteral("Вена"), QStringLiteral("Прага")});
             list->setCurrentRow(1, QItemSelectionModel::NoUpdate);
             return list;
         }},
    };
    for (const auto& [name, make] : makers) {
        QTest::addRow("%s on light grey", name) << make << QColor(192, 192, 192);
        QTest::addRow("%s on navy", name) << make << QColor(0, 0, 128);
    }
}

void TestFocusMark::everyControlShowsAMarkThatStandsOut() {
    QFETCH(Maker, make);
    QFETCH(QColor, background);
    QWidget window;
    auto* layout = new QVBoxLayout(&window); // owned by the window
    auto* other = new QPushButton(QStringLiteral("другая"), &window);
    QWidget* control = make(&window);
    layout->addWidget(other);
    layout->addWidget(control);
    QPalette palette = control->palette();
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, background);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, background.lightness() > 128 ? Qt::black : Qt::white);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    window.resize(240, 160);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The text field's cursor blinks; without it only the mark differs.
    QApplication::setCursorFlashTime(0);

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const QImage unfocused = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();
    // A frame around the control, or at least around its text: more than
    // one line across it.
    const int found = markPixels(focused, unfocused, background);
    const int least = 2 * std::min(control->width(), 60);
    QVERIFY2(found >= least, qPrintable(QStringLiteral("%1 of %2").arg(found).arg(least)));
}

QTEST_MAIN(TestFocusMark)
#include "tst_focus_mark.moc"
