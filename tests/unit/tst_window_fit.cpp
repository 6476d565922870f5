// Windows fitted to small and scaled screens, and the focus mark's colours.
#include "core/view/focus_mark.h"
#include "core/view/screen_fit.h"

#include <QtTest>

using namespace kx::view;

Q_DECLARE_METATYPE(kx::view::TwipSize)
Q_DECLARE_METATYPE(kx::view::WindowFrame)
Q_DECLARE_METATYPE(kx::view::Rect)

namespace {

// 1024 x 768 pixels at 96 dots per inch, and at scale factor 2.
constexpr TwipSize screen1x{15360, 11520};
constexpr TwipSize screen2x{7680, 5760};
constexpr WindowFrame frame{60, 450};

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private slots:
    void fitFactorShrinksByTheTighterSide_data();
    void fitFactorShrinksByTheTighterSide();
    void fittedSizeKeepsTheFrameOnScreen();
    void keptInsideMovesTheLeast();
    void framedWindowLiesInsideTheArea_data();
    void framedWindowLiesInsideTheArea();
    void contrastOfKnownPairs();
    void focusMarkStandsOutOnEveryBackground();
};

void TestWindowFit::fitFactorShrinksByTheTighterSide_data() {
    QTest::addColumn<TwipSize>("inside");
    QTest::addColumn<TwipSize>("area");
    QTest::addColumn<WindowFrame>("frame");
    QTest::addColumn<double>("factor");
    QTest::newRow("fits") << TwipSize{9000, 6000} << screen1x << frame << 1.0;
    // Exactly the room the frame leaves: still whole.
    QTest::newRow("fits exactly") << TwipSize{15240, 10950} << screen1x << frame << 1.0;
    QTest::newRow("too wide") << TwipSize{15120, 3000} << screen2x << frame << 7560.0 / 15120;
    QTest::newRow("too tall, title bar counted")
        << TwipSize{6000, 10380} << screen2x << frame << 5190.0 / 10380;
    QTest::newRow("both, the tighter wins") << TwipSize{15120, 6000} << screen2x << frame << 0.5;
    QTest::newRow("nothing known of the screen")
        << TwipSize{90000, 90000} << TwipSize{} << frame << 1.0;
    QTest::newRow("frame larger than the screen")
        << TwipSize{100, 100} << TwipSize{100, 100} << WindowFrame{80, 0} << 0.0;
}

void TestWindowFit::fitFactorShrinksByTheTighterSide() {
    QFETCH(TwipSize, inside);
    QFETCH(TwipSize, area);
    QFETCH(WindowFrame, frame);
    QFETCH(double, factor);
    const double got = fitFactor(inside, area, frame);
    QVERIFY2(qAbs(got - factor) < 1e-9, qPrintable(QString::number(got)));
    if (factor > 0) {
        // What the factor leaves fits, frame included.
        QVERIFY(inside.width * got + 2 * frame.border <= area.width || area.width == 0);
        QVERIFY(inside.height * got + 2 * frame.border + frame.titleBar <= area.height ||
                area.height == 0);
    }
}

void TestWindowFit::fittedSizeKeepsTheFrameOnScreen() {
    // A help window of 640 x 600 pixels on 1024 x 768 at scale factor 2.
    QCOMPARE(fittedSize({9600, 9000}, {3000, 3000}, screen2x, frame), (TwipSize{7560, 5190}));
    QCOMPARE(fittedSize({9600, 9000}, {3000, 3000}, screen1x, frame), (TwipSize{9600, 9000}));
    // Never below the least size a window needs, even when that cannot fit.
    QCOMPARE(fittedSize({9600, 9000}, {8000, 6000}, screen2x, frame), (TwipSize{8000, 6000}));
    QCOMPARE(fittedSize({9600, 9000}, {3000, 3000}, {}, frame), (TwipSize{9600, 9000}));
}

void TestWindowFit::keptInsideMovesTheLeast() {
    const Rect area{0, 0, 7680, 5760};
    QCOMPARE(keptInside({100, 200, 3000, 2000}, area), (Rect{100, 200, 3000, 2000}));
    QCOMPARE(keptInside({6000, 5000, 3000, 2000}, area), (Rect{4680, 3760, 3000, 2000}));
    QCOMPARE(keptInside({-400, -10, 3000, 2000}, area), (Rect{0, 0, 3000, 2000}));
    QCOMPARE(keptInside({500, 500, 9000, 6000}, area), (Rect{0, 0, 9000, 6000}));
    // An area that does not start at the screen's corner (a panel on the left).
    QCOMPARE(keptInside({0, 0, 3000, 2000}, {600, 0, 7080, 5760}), (Rect{600, 0, 3000, 2000}));
    QCOMPARE(keptInside({300, 400, 3000, 2000}, {}), (Rect{300, 400, 3000, 2000}));
}

// In pixels: a 1024 x 740 free area below a 28-pixel panel, and a window
// manager's frame of 4 on the sides and bottom with a 24-pixel title bar.
void TestWindowFit::framedWindowLiesInsideTheArea_data() {
    QTest::addColumn<Rect>("inside");
    QTest::addColumn<Rect>("fitted");
    QTest::newRow("fits: left alone") << Rect{100, 100, 600, 400} << Rect{100, 100, 600, 400};
    QTest::newRow("below and right: moved up and left")
        << Rect{700, 500, 400, 300} << Rect{620, 464, 400, 300};
    QTest::newRow("at the screen's corner: title bar below the panel")
        << Rect{0, 0, 600, 400} << Rect{4, 52, 600, 400};
    QTest::newRow("the whole area wide and high: cut by the frame")
        << Rect{0, 28, 1024, 740} << Rect{4, 52, 1016, 712};
}

void TestWindowFit::framedWindowLiesInsideTheArea() {
    QFETCH(Rect, inside);
    QFETCH(Rect, fitted);
    const FrameMargins margins{4, 24, 4, 4};
    const Rect area{0, 28, 1024, 740};
    QCOMPARE(fittedInside(inside, margins, area), fitted);
    QCOMPARE(fittedInside(inside, margins, {}), inside); // nothing known of the screen
}

void TestWindowFit::contrastOfKnownPairs() {
    QCOMPARE(contrastRatio(black, white), 21.0);
    QCOMPARE(contrastRatio(white, white), 1.0);
    QCOMPARE(contrastRatio(white, black), contrastRatio(black, white));
    // The window's light grey against black text.
    QVERIFY(qAbs(contrastRatio(lightGrey, black) - 11.54) < 0.01);
}

void TestWindowFit::focusMarkStandsOutOnEveryBackground() {
    QCOMPARE(focusMarkColour(lightGrey), black);
    QCOMPARE(focusMarkColour(Rgb{0, 0, 128}), white);
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 15) {
            for (int b = 0; b <= 255; b += 15) {
                const Rgb back{r, g, b};
                QVERIFY2(contrastRatio(focusMarkColour(back), back) >= focusMarkContrast,
                         qPrintable(QStringLiteral("%1,%2,%3").arg(r).arg(g).arg(b)));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
